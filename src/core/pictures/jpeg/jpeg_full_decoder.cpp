#include "core/pictures/jpeg/jpeg_full_decoder.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "core/pictures/decode_cores.h"
#include "core/pictures/jpeg/jpeg_decode_workers.h"
#include "core/pictures/jpeg/jpeg_full_layout.h"
#include "core/pictures/jpeg/jpeg_mcu_decoder.h"
#include "core/pictures/jpeg/jpeg_scan_checkpoints.h"
#include "core/pictures/jpeg/jpeg_upsample_colour.h"
#include "core/pictures/picture_memory_budget.h"
#include "system/read_buffer.h"

namespace pictavo::jpeg {

namespace {

// Below this a thread costs more than it saves.
constexpr int kMcusWorthAThread = 1024;
// Checkpoints for each part, so that the parts of a scan without restart
// markers come out about equal.
constexpr int kCheckpointsPerPart = 32;
// Every block takes two bits at least: a DC code and an end of block.
constexpr qint64 kMostBlocksPerScanByte = 4;

// Where part `part` of `parts` about equal parts of `count` items begins.
int partStart(int count, int part, int parts) { return int(qint64(count) * part / parts); }

// Runs `part(0)` to `part(parts - 1)` at once; true when every one did.
bool allPartsSucceed(int parts, const std::function<bool(int)>& part) {
    std::vector<char> ok(size_t(parts), 0);
    runParts(parts, [&](int index) { ok[size_t(index)] = part(index); });
    return std::all_of(ok.begin(), ok.end(), [](char partOk) { return partOk != 0; });
}

int partsFor(const ScanLayout& layout, int threads) {
    if (threads > 0) return std::min(threads, layout.mcuCount());
    if (layout.mcuCount() < 2 * kMcusWorthAThread) return 1;
    return std::min(coresForDecode(), layout.mcuCount() / kMcusWorthAThread);
}

// The components' planes of samples, as the inverse transform writes them.
class Planes {
public:
    explicit Planes(const FullLayout& layout) {
        for (size_t c = 0; c < size_t(layout.components); ++c) {
            buffers_[c] = ReadBuffer(layout.planes[c].bytes());
            if (!buffers_[c].data()) throw std::bad_alloc();
            samples_[c] = buffers_[c].data();
        }
    }
    const std::array<uchar*, 3>& samples() const { return samples_; }
    std::array<const uchar*, 3> constSamples() const {
        return {samples_[0], samples_[1], samples_[2]};
    }

private:
    std::array<ReadBuffer, 3> buffers_;
    std::array<uchar*, 3> samples_{};
};

qint64 planeBytes(const FullLayout& layout) {
    qint64 bytes = 0;
    for (size_t c = 0; c < size_t(layout.components); ++c) bytes += layout.planes[c].bytes();
    return bytes;
}

// Runs of whole restart intervals, one a part.
bool decodeIntervals(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                     const uchar* scan, const uchar* dataEnd, int parts) {
    const std::optional<std::vector<const uchar*>> starts =
        restartIntervalStarts(layout.scan, scan, dataEnd);
    if (!starts) return false;
    const int intervals = int(starts->size());
    const int interval = layout.scan.restartInterval;
    const int total = layout.scan.mcuCount();
    parts = std::clamp(parts, 1, intervals);
    return allPartsSucceed(parts, [&](int part) {
        const int first = partStart(intervals, part, parts);
        const int end = partStart(intervals, part + 1, parts);
        McuStart start;
        start.mcu = first * interval;
        start.bit = 8 * quint64((*starts)[size_t(first)] - scan);
        return decodeMcus(layout, planes, scan, dataEnd, start,
                          int(std::min<qint64>(total, qint64(end) * interval)));
    });
}

// Runs of MCUs from checkpoints found in chunks; one run when the chunks
// fail to give them.
bool decodeChunks(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                  const uchar* scan, const uchar* dataEnd, int parts) {
    const int total = layout.scan.mcuCount();
    const int spacing = std::max(1, total / (parts * kCheckpointsPerPart));
    const std::optional<std::vector<McuStart>> checkpoints =
        findMcuStarts(layout.scan, scan, dataEnd, parts, spacing);
    if (!checkpoints || checkpoints->empty())
        return decodeMcus(layout, planes, scan, dataEnd, McuStart{}, total);
    // The last checkpoint at or before each part's even share.
    std::vector<McuStart> starts{checkpoints->front()};
    for (int part = 1; part < parts; ++part) {
        const int wanted = partStart(total, part, parts);
        auto after = std::upper_bound(checkpoints->begin(), checkpoints->end(), wanted,
                                      [](int mcu, const McuStart& start) { return mcu < start.mcu; });
        const McuStart& chosen = *(after - 1);
        if (chosen.mcu > starts.back().mcu) starts.push_back(chosen);
    }
    return allPartsSucceed(int(starts.size()), [&](int part) {
        const int end = size_t(part) + 1 < starts.size() ? starts[size_t(part) + 1].mcu : total;
        return decodeMcus(layout, planes, scan, dataEnd, starts[size_t(part)], end);
    });
}

bool decodeScan(const FullLayout& layout, const std::array<uchar*, 3>& planes, const uchar* scan,
                const uchar* dataEnd, int parts) {
    if (layout.scan.restartInterval) return decodeIntervals(layout, planes, scan, dataEnd, parts);
    if (parts > 1) return decodeChunks(layout, planes, scan, dataEnd, parts);
    return decodeMcus(layout, planes, scan, dataEnd, McuStart{}, layout.scan.mcuCount());
}

}  // namespace

std::optional<QImage> decodeFull(const Stream& stream, const uchar* data, qsizetype size,
                                 int threads) {
    if (stream.scanOffset >= size) return std::nullopt;
    const std::optional<FullLayout> layout = fullLayoutOf(stream);
    if (!layout) return std::nullopt;
    if (layout->scan.blockCount() > kMostBlocksPerScanByte * (size - stream.scanOffset))
        return std::nullopt;
    const QSize stored(stream.width, stream.height);
    if (decodedBytes(stored) + planeBytes(*layout) > kPictureMemoryBudgetBytes) return std::nullopt;

    const int parts = partsFor(layout->scan, threads);
    const Planes planes(*layout);
    if (!decodeScan(*layout, planes.samples(), data + stream.scanOffset, data + size, parts))
        return std::nullopt;

    QImage image(stored, layout->components == 1 ? QImage::Format_Grayscale8
                                                 : QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    // bits() of a shared image copies it: take the rows' start once.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int bands = std::clamp(parts, 1, stream.height);
    runParts(bands, [&](int band) {
        composeRows(*layout, planes.constSamples(), bits, stride, stream.width,
                    partStart(stream.height, band, bands), partStart(stream.height, band + 1, bands));
    });
    return image;
}

}  // namespace pictavo::jpeg
