#include "core/pictures/jpeg/jpeg_eighth_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "core/pictures/decode_cores.h"
#include "core/pictures/jpeg/jpeg_chunked_scan.h"
#include "core/pictures/jpeg/jpeg_data_bound.h"
#include "core/pictures/jpeg/jpeg_decode_workers.h"
#include "core/pictures/jpeg/jpeg_scan_layout.h"

namespace pictavo::jpeg {

namespace {

constexpr int kMaxBlocksInMcu = 10;

quint8 clampSample(int value) { return quint8(std::clamp(value, 0, 255)); }

struct Plane {
    int width = 0;  // in samples, one per block
    int height = 0;
    int h = 1;
    int v = 1;
    std::vector<quint8> samples;
};

enum class ColourModel { Grey, YCbCr, Rgb };

ColourModel colourModel(const Stream& stream) {
    if (stream.components.size() == 1) return ColourModel::Grey;
    if (stream.jfif) return ColourModel::YCbCr;
    if (stream.adobeTransform >= 0)
        return stream.adobeTransform == 0 ? ColourModel::Rgb : ColourModel::YCbCr;
    const auto& c = stream.components;
    return (c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B') ? ColourModel::Rgb
                                                                : ColourModel::YCbCr;
}

QRgb ycbcrToRgb(int y, int cb, int cr) {
    cb -= 128;
    cr -= 128;
    const int r = y + ((91881 * cr + 32768) >> 16);
    const int g = y + ((-22554 * cb - 46802 * cr + 32768) >> 16);
    const int b = y + ((116130 * cb + 32768) >> 16);
    return qRgb(clampSample(r), clampSample(g), clampSample(b));
}

// Where part `part` of `parts` about equal parts of `count` items begins.
int partStart(int count, int part, int parts) { return int(qint64(count) * part / parts); }

// Runs `part(0)` to `part(parts - 1)` at once; true when every one did.
bool allPartsSucceed(int parts, const std::function<bool(int)>& part) {
    std::vector<char> ok(size_t(parts), 0);
    runParts(parts, [&](int index) { ok[size_t(index)] = part(index); });
    return std::all_of(ok.begin(), ok.end(), [](char partOk) { return partOk != 0; });
}

// The picture from the planes' samples, its rows in `parts` runs at once.
QImage compose(const Stream& stream, const std::vector<Plane>& planes, int maxH, int maxV,
               int parts) {
    const int width = (stream.width + 7) / 8;
    const int height = (stream.height + 7) / 8;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    const ColourModel model = colourModel(stream);
    std::array<std::vector<int>, 3> columns;
    for (size_t c = 0; c < planes.size(); ++c) {
        columns[c].resize(width);
        for (int x = 0; x < width; ++x) columns[c][x] = x * planes[c].h / maxH;
    }
    // scanLine() of a shared image copies it: take the rows' start once.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    parts = std::clamp(parts, 1, height);
    runParts(parts, [&](int part) {
        std::array<const quint8*, 3> rows{};
        for (int y = partStart(height, part, parts); y < partStart(height, part + 1, parts); ++y) {
            for (size_t c = 0; c < planes.size(); ++c)
                rows[c] =
                    planes[c].samples.data() + size_t(y * planes[c].v / maxV) * planes[c].width;
            auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < width; ++x) {
                const int a = rows[0][columns[0][x]];
                if (model == ColourModel::Grey) {
                    out[x] = qRgb(a, a, a);
                    continue;
                }
                const int b = rows[1][columns[1][x]];
                const int c = rows[2][columns[2][x]];
                out[x] = model == ColourModel::Rgb ? qRgb(a, b, c) : ycbcrToRgb(a, b, c);
            }
        }
    });
    return image;
}

}  // namespace

bool canDecodeEighth(const Stream& stream) {
    const size_t count = stream.components.size();
    if (!stream.baselineHuffman || stream.precision != 8 || (count != 1 && count != 3) ||
        stream.scanOffset <= 0 || stream.scanComponents.size() != count)
        return false;
    int maxH = 1;
    int maxV = 1;
    for (const Component& c : stream.components) {
        maxH = std::max(maxH, c.h);
        maxV = std::max(maxV, c.v);
    }
    int blocks = 0;
    for (const Component& c : stream.components) {
        if (maxH % c.h || maxV % c.v || !stream.quantDefined[c.quantTable] ||
            !stream.dcTables[c.dcTable].defined || !stream.acTables[c.acTable].defined)
            return false;
        blocks += c.h * c.v;
    }
    return count == 1 || blocks <= kMaxBlocksInMcu;
}

namespace {

// Stores the DC value of one block as its sample.
void storeDc(const ScanLayout& layout, std::vector<Plane>& planes, int mcu, const Unit& unit,
             int dc) {
    const int c = unit.component;
    Plane& plane = planes[size_t(c)];
    const int x = mcu % layout.mcuColumns * (layout.interleaved ? plane.h : 1) + unit.dx;
    const int y = mcu / layout.mcuColumns * (layout.interleaved ? plane.v : 1) + unit.dy;
    plane.samples[size_t(y) * size_t(plane.width) + size_t(x)] =
        clampSample(((dc * layout.quantDc[size_t(c)] + 4) >> 3) + 128);
}

bool inDcRange(qint64 dc) { return dc >= -32768 && dc <= 32767; }

// Decodes the MCUs from `first` to before `end`, whose data begins at
// `start`: the scan's start or the byte after a restart marker, where
// `first` begins a restart interval. Each MCU writes its own samples.
bool decodeMcus(const ScanLayout& layout, std::vector<Plane>& planes, int first, int end,
                const uchar* start, const uchar* dataEnd) {
    BitReader reader(start, dataEnd);
    std::array<int, 3> predictor{};
    int untilRestart = layout.restartInterval;
    for (int mcu = first; mcu < end; ++mcu) {
        if (layout.restartInterval) {
            if (untilRestart == 0) {
                if (!reader.restart()) return false;
                predictor.fill(0);
                untilRestart = layout.restartInterval;
            }
            --untilRestart;
        }
        for (const Unit& unit : layout.units) {
            const int c = unit.component;
            int difference = 0;
            if (!decodeBlock(layout, c, reader, difference)) return false;
            predictor[c] += difference;
            if (!inDcRange(predictor[c])) return false;
            storeDc(layout, planes, mcu, unit, predictor[c]);
        }
        if (reader.truncated()) return false;
    }
    return true;
}

// Stores the DC values of a whole scan without restart markers from its
// blocks' differences in scan order, in `parts` runs of MCUs at once: each
// run starts from the predictors the differences before it add up to.
bool storeDcDifferences(const ScanLayout& layout, std::vector<Plane>& planes,
                        const std::vector<qint16>& differences, int parts) {
    const int total = layout.mcuCount();
    const size_t units = layout.units.size();
    parts = std::clamp(parts, 1, total);
    // 64 bits: hostile differences may add up past an int before a run's
    // own check finds a predictor out of range.
    std::vector<std::array<qint64, 3>> sums(size_t(parts) + 1);
    runParts(parts, [&](int part) {
        const int first = partStart(total, part, parts);
        const int end = partStart(total, part + 1, parts);
        std::array<qint64, 3> sum{};
        const qint16* difference = differences.data() + size_t(first) * units;
        for (int mcu = first; mcu < end; ++mcu)
            for (const Unit& unit : layout.units) sum[size_t(unit.component)] += *difference++;
        sums[size_t(part) + 1] = sum;
    });
    for (size_t part = 1; part <= size_t(parts); ++part)
        for (size_t c = 0; c < 3; ++c) sums[part][c] += sums[part - 1][c];

    return allPartsSucceed(parts, [&](int part) {
        const int first = partStart(total, part, parts);
        const int end = partStart(total, part + 1, parts);
        std::array<qint64, 3> predictor = sums[size_t(part)];
        const qint16* difference = differences.data() + size_t(first) * units;
        for (int mcu = first; mcu < end; ++mcu) {
            for (const Unit& unit : layout.units) {
                qint64& value = predictor[size_t(unit.component)];
                value += *difference++;
                if (!inDcRange(value)) return false;
                storeDc(layout, planes, mcu, unit, int(value));
            }
        }
        return true;
    });
}

// Where each restart interval after the first begins: the byte after each
// RST marker, found the way the bit reader steps over them. Stops at any
// other marker, so fewer than `wanted` means the scan cannot be split.
std::vector<const uchar*> intervalStarts(const uchar* p, const uchar* end, size_t wanted) {
    std::vector<const uchar*> starts;
    starts.reserve(std::min(wanted, size_t(end - p) / 2));  // a marker takes two bytes
    while (starts.size() < wanted) {
        p = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(end - p)));
        if (!p || end - p < 2) break;
        const uchar next = p[1];
        if (next == 0x00 || next == 0xFF) {
            ++p;
            continue;
        }
        if (next < 0xD0 || next > 0xD7) break;
        p += 2;
        starts.push_back(p);
    }
    return starts;
}

int partsFor(const ScanLayout& layout, int threads) {
    if (threads > 0) return threads;
    // Below this a thread costs more than it saves.
    constexpr int kMcusWorthAThread = 4096;
    if (layout.mcuCount() < 2 * kMcusWorthAThread) return 1;
    return std::min(coresForDecode(), layout.mcuCount() / kMcusWorthAThread);
}

// Decodes the whole scan in up to `parts` parts at once: runs of whole
// restart intervals, or without restart markers, chunks of its bytes.
bool decodeScan(const ScanLayout& layout, std::vector<Plane>& planes, const uchar* scan,
                const uchar* dataEnd, int parts) {
    const int total = layout.mcuCount();
    if (parts <= 1) return decodeMcus(layout, planes, 0, total, scan, dataEnd);
    if (layout.restartInterval == 0) {
        const std::optional<std::vector<qint16>> differences =
            decodeDcDifferencesInChunks(layout, scan, dataEnd, parts);
        if (!differences) return decodeMcus(layout, planes, 0, total, scan, dataEnd);
        return storeDcDifferences(layout, planes, *differences, parts);
    }
    const int intervals = (total + layout.restartInterval - 1) / layout.restartInterval;
    parts = std::min(parts, intervals);
    const std::vector<const uchar*> starts = intervalStarts(scan, dataEnd, size_t(intervals - 1));
    if (parts <= 1 || starts.size() < size_t(intervals - 1))
        return decodeMcus(layout, planes, 0, total, scan, dataEnd);

    return allPartsSucceed(parts, [&](int part) {
        const int firstInterval = partStart(intervals, part, parts);
        const int endInterval = partStart(intervals, part + 1, parts);
        const uchar* start = firstInterval == 0 ? scan : starts[size_t(firstInterval - 1)];
        return decodeMcus(layout, planes, firstInterval * layout.restartInterval,
                          std::min(total, endInterval * layout.restartInterval), start, dataEnd);
    });
}

struct Sampling {
    int maxH = 1;
    int maxV = 1;
};

Sampling samplingOf(const Stream& stream) {
    Sampling sampling;
    for (const Component& c : stream.components) {
        sampling.maxH = std::max(sampling.maxH, c.h);
        sampling.maxV = std::max(sampling.maxV, c.v);
    }
    return sampling;
}

// The layout of the stream's scan; empty for a bad Huffman table.
std::optional<ScanLayout> layoutOf(const Stream& stream) {
    const size_t count = stream.components.size();
    const Sampling sampling = samplingOf(stream);
    // A single-component scan is not interleaved: one block per unit, and
    // the picture is covered by whole blocks rather than whole MCUs.
    std::optional<ScanLayout> layout(std::in_place);
    layout->interleaved = count > 1;
    layout->restartInterval = stream.restartInterval;
    layout->mcuColumns = layout->interleaved
                             ? (stream.width + 8 * sampling.maxH - 1) / (8 * sampling.maxH)
                             : (stream.width + 7) / 8;
    layout->mcuRows = layout->interleaved
                          ? (stream.height + 8 * sampling.maxV - 1) / (8 * sampling.maxV)
                          : (stream.height + 7) / 8;
    for (size_t i = 0; i < count; ++i) {
        const Component& c = stream.components[i];
        if (!layout->dc[i].build(stream.dcTables[c.dcTable], false) ||
            !layout->ac[i].build(stream.acTables[c.acTable], true))
            return std::nullopt;
        layout->quantDc[i] = stream.quant[c.quantTable][0];
    }
    for (int index : stream.scanComponents) {
        const Component& c = stream.components[index];
        const int h = layout->interleaved ? c.h : 1;
        const int v = layout->interleaved ? c.v : 1;
        for (int dy = 0; dy < v; ++dy)
            for (int dx = 0; dx < h; ++dx) layout->units.push_back({index, dx, dy});
    }
    return layout;
}

std::vector<Plane> planesOf(const Stream& stream, const ScanLayout& layout) {
    const Sampling sampling = samplingOf(stream);
    std::vector<Plane> planes(stream.components.size());
    for (size_t i = 0; i < planes.size(); ++i) {
        const Component& c = stream.components[i];
        Plane& plane = planes[i];
        plane.h = layout.interleaved ? c.h : sampling.maxH;
        plane.v = layout.interleaved ? c.v : sampling.maxV;
        plane.width = layout.mcuColumns * (layout.interleaved ? c.h : 1);
        plane.height = layout.mcuRows * (layout.interleaved ? c.v : 1);
        plane.samples.assign(size_t(plane.width) * size_t(plane.height), 0);
    }
    return planes;
}

}  // namespace

std::optional<QImage> decodeEighth(const Stream& stream, const uchar* data, qsizetype size,
                                   int threads) {
    if (!canDecodeEighth(stream) || stream.scanOffset >= size) return std::nullopt;
    const std::optional<ScanLayout> layout = layoutOf(stream);
    // The planes and the picture are sized by the header: only for blocks
    // that the scan's bytes can hold. A scan too short for them would fail
    // on the way.
    if (!layout || layout->blockCount() > maxSequentialBlocks(size - stream.scanOffset))
        return std::nullopt;
    std::vector<Plane> planes = planesOf(stream, *layout);
    const int parts = partsFor(*layout, threads);
    if (!decodeScan(*layout, planes, data + stream.scanOffset, data + size, parts))
        return std::nullopt;
    const Sampling sampling = samplingOf(stream);
    QImage image = compose(stream, planes, sampling.maxH, sampling.maxV, parts);
    if (image.isNull()) return std::nullopt;
    return image;
}

std::vector<qint64> chunkSynchronisation(const Stream& stream, const uchar* data, qsizetype size,
                                         int chunks) {
    if (!canDecodeEighth(stream) || stream.scanOffset >= size || stream.restartInterval) return {};
    const std::optional<ScanLayout> layout = layoutOf(stream);
    if (!layout) return {};
    ChunkSynchronisation synchronisation;
    decodeDcDifferencesInChunks(*layout, data + stream.scanOffset, data + size, chunks,
                                &synchronisation);
    return synchronisation;
}

}  // namespace pictavo::jpeg
