#include "core/pictures/jpeg/jpeg_full_decoder.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "core/pictures/decode_cores.h"
#include "core/pictures/jpeg/jpeg_decode_workers.h"
#include "core/pictures/jpeg/jpeg_full_layout.h"
#include "core/pictures/jpeg/jpeg_library_rules.h"
#include "core/pictures/jpeg/jpeg_mcu_decoder.h"
#include "core/pictures/jpeg/jpeg_resync_scan.h"
#include "core/pictures/jpeg/jpeg_upsample_colour.h"
#include "core/pictures/picture_memory_budget.h"
#include "system/read_buffer.h"

namespace pictavo::jpeg {

namespace {

// Below this a thread costs more than it saves.
constexpr int kMcusWorthAThread = 1024;
// Each thread's share of the work comes in a few parts, which any thread
// that is free takes up: a thread the system holds back then delays the
// picture less.
constexpr int kPartsPerThread = 4;
// The memory a grey picture's chunks decoded ahead may take, in bytes a
// pixel: with the picture's byte and its plane's, within the four bytes a
// pixel the memory budget counts.
constexpr qsizetype kGreyStorePerPixel = 2;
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

int threadsFor(const ScanLayout& layout, int threads) {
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

// The picture, in memory that asks for the system's huge pages: filling a
// picture of many megabytes stops on each page touched for the first time,
// which costs more than the colour conversion itself.
QImage pictureOf(QSize size, QImage::Format format) {
    const int depth = format == QImage::Format_Grayscale8 ? 1 : 4;
    const qsizetype stride = (qsizetype(size.width()) * depth + 3) / 4 * 4;
    auto* owner = new ReadBuffer(stride * size.height());
    if (!owner->data()) {
        delete owner;
        throw std::bad_alloc();
    }
    QImage image(
        owner->data(), size.width(), size.height(), stride, format,
        [](void* buffer) { delete static_cast<ReadBuffer*>(buffer); }, owner);
    if (image.isNull()) {
        delete owner;
        throw std::bad_alloc();
    }
    return image;
}

qint64 planeBytes(const FullLayout& layout) {
    qint64 bytes = 0;
    for (size_t c = 0; c < size_t(layout.components); ++c) bytes += layout.planes[c].bytes();
    return bytes;
}

// Runs of whole restart intervals, one a part.
bool decodeIntervals(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                     const uchar* scan, const uchar* dataEnd, int threads) {
    const std::optional<std::vector<const uchar*>> starts =
        restartIntervalStarts(layout.scan, scan, dataEnd);
    if (!starts) return false;
    const int intervals = int(starts->size());
    const int interval = layout.scan.restartInterval;
    const int total = layout.scan.mcuCount();
    const int parts = std::clamp(threads > 1 ? threads * kPartsPerThread : 1, 1, intervals);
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

// The share of the scan the first chunk gets: its decode transforms its
// blocks too, while the other chunks' runs only decode and store theirs,
// which takes about two thirds of the time (measured on camera-like
// photos).
double firstChunkShare(int chunks) {
    constexpr double kRunCost = 0.65;
    return kRunCost / (kRunCost + (chunks - 1));
}

// Without restart markers: the first chunk decoded from the scan's start
// while the other chunks' runs decode theirs, then the runs' blocks
// transformed in parts. On one thread from where the first chunk's decode
// stopped when the runs cannot serve.
bool decodeChunks(const FullLayout& layout, const std::array<uchar*, 3>& planes, const uchar* scan,
                  const uchar* dataEnd, int threads, uchar* store, qsizetype storeBytes) {
    const int total = layout.scan.mcuCount();
    ResyncScan chunks(layout, planes, scan, dataEnd, threads, firstChunkShare(threads), store,
                           storeBytes);
    if (chunks.chunks() < 2) return decodeMcus(layout, planes, scan, dataEnd, {}, total);
    McuStart reached{total, 0, {}};
    char firstDecoded = 0;
    runParts(chunks.chunks(), [&](int chunk) {
        if (chunk == 0)
            firstDecoded = decodeMcus(layout, planes, scan, dataEnd, {}, total,
                                      chunks.chunkStart(1), &reached);
        else
            chunks.run(chunk);
    });
    if (!firstDecoded) return false;
    if (reached.mcu >= total) return true;
    const std::optional<std::vector<StoredPart>> stored =
        chunks.join(reached, threads * kPartsPerThread);
    if (!stored) return decodeMcus(layout, planes, scan, dataEnd, reached, total);
    return allPartsSucceed(int(stored->size()), [&](int part) {
        return transformStored(layout, planes, (*stored)[size_t(part)]);
    });
}

// The whole scan into the planes. A scan without restart markers decoded
// in chunks keeps the chunks' coefficients in the picture's memory; a grey
// picture's (a byte a pixel) is too small, so it takes memory of its own.
bool decodeScan(const FullLayout& layout, const std::array<uchar*, 3>& planes, const uchar* scan,
                const uchar* dataEnd, int threads, QImage& picture) {
    if (layout.scan.restartInterval) return decodeIntervals(layout, planes, scan, dataEnd, threads);
    if (threads > 1 && layout.components == 1) {
        const qsizetype bytes = kGreyStorePerPixel * picture.width() * qsizetype(picture.height());
        const ReadBuffer store(bytes);
        if (!store.data()) throw std::bad_alloc();
        return decodeChunks(layout, planes, scan, dataEnd, threads, store.data(), bytes);
    }
    if (threads > 1)
        return decodeChunks(layout, planes, scan, dataEnd, threads, picture.bits(),
                            picture.sizeInBytes());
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
    if (decodedBytes(stored) + planeBytes(*layout) > kPictureMemoryBudgetBytes ||
        !headerAsTheLibraryReadsIt(data, stream.scanOffset) ||
        !endAsTheLibraryReadsIt(data + stream.scanOffset, data + size))
        return std::nullopt;

    threads = threadsFor(layout->scan, threads);
    QImage image = pictureOf(
        stored, layout->components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    const Planes planes(*layout);
    if (!decodeScan(*layout, planes.samples(), data + stream.scanOffset, data + size, threads,
                    image))
        return std::nullopt;

    // bits() of a shared image copies it: take the rows' start once.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int bands = std::clamp(threads > 1 ? threads * kPartsPerThread : 1, 1, stream.height);
    runParts(bands, [&](int band) {
        composeRows(*layout, planes.constSamples(), bits, stride, stream.width,
                    partStart(stream.height, band, bands),
                    partStart(stream.height, band + 1, bands));
    });
    return image;
}

}  // namespace pictavo::jpeg
