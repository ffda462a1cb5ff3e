#include "core/pictures/jpeg/jpeg_full_layout.h"

#include <algorithm>

#include "core/pictures/jpeg/jpeg_full_decoder.h"

namespace pictavo::jpeg {

namespace {

// The system's library refuses larger pictures.
constexpr int kLargestSide = 65500;
// Nor does it decode an MCU of more blocks.
constexpr int kMaxBlocksInMcu = 10;

// Whether the library reads three components as YCbCr; an RGB JPEG (an
// Adobe segment without transform, or components named R, G, B) is left
// to it.
bool isYCbCr(const Stream& stream) {
    const auto& c = stream.components;
    return stream.adobeTransform != 0 && !(c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B');
}

// Whether a component is stored at full size, or at half in either
// direction, the ratios the library upsamples by interpolation.
bool upsampledByInterpolation(int max, int factor) { return max == factor || max == 2 * factor; }

// The library refuses a DC table with a symbol beyond 15.
bool dcSymbolsInRange(const HuffmanTable& table) {
    return std::all_of(table.symbols.begin(), table.symbols.end(),
                       [](quint8 symbol) { return symbol <= 15; });
}

}  // namespace

bool canDecodeFull(const Stream& stream) {
    const size_t count = stream.components.size();
    if (!stream.baselineHuffman || stream.precision != 8 || (count != 1 && count != 3) ||
        stream.scanOffset <= 0 || stream.scanComponents.size() != count ||
        stream.width > kLargestSide || stream.height > kLargestSide)
        return false;
    if (count == 3 && !isYCbCr(stream)) return false;
    // Each component once in the frame and in the scan: where names repeat
    // the library pairs them otherwise than our stream reader.
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (stream.components[i].id == stream.components[j].id ||
                stream.scanComponents[i] == stream.scanComponents[j])
                return false;
        }
    }
    int maxH = 1;
    int maxV = 1;
    int blocks = 0;
    for (const Component& c : stream.components) {
        maxH = std::max(maxH, c.h);
        maxV = std::max(maxV, c.v);
        blocks += c.h * c.v;
    }
    if (count == 3 && blocks > kMaxBlocksInMcu) return false;
    for (const Component& c : stream.components) {
        if (!stream.quantDefined[size_t(c.quantTable)] ||
            stream.quant[size_t(c.quantTable)][0] == 0 ||
            !stream.dcTables[size_t(c.dcTable)].defined ||
            !stream.acTables[size_t(c.acTable)].defined ||
            !dcSymbolsInRange(stream.dcTables[size_t(c.dcTable)]))
            return false;
        if (count == 1) continue;
        if (!upsampledByInterpolation(maxH, c.h) || !upsampledByInterpolation(maxV, c.v))
            return false;
        // Two samples or fewer across are widened by repetition.
        if (maxH == 2 * c.h && (stream.width + 1) / 2 <= 2) return false;
    }
    return true;
}

std::optional<FullLayout> fullLayoutOf(const Stream& stream) {
    if (!canDecodeFull(stream)) return std::nullopt;
    std::optional<FullLayout> layout(std::in_place);
    const int count = int(stream.components.size());
    layout->components = count;
    for (const Component& c : stream.components) {
        layout->maxH = std::max(layout->maxH, c.h);
        layout->maxV = std::max(layout->maxV, c.v);
    }
    ScanLayout& scan = layout->scan;
    // A single-component scan is not interleaved: one block per MCU, and
    // the picture is covered by whole blocks rather than whole MCUs.
    scan.interleaved = count > 1;
    scan.restartInterval = stream.restartInterval;
    const int mcuWidth = scan.interleaved ? 8 * layout->maxH : 8;
    const int mcuHeight = scan.interleaved ? 8 * layout->maxV : 8;
    scan.mcuColumns = (stream.width + mcuWidth - 1) / mcuWidth;
    scan.mcuRows = (stream.height + mcuHeight - 1) / mcuHeight;
    for (int i = 0; i < count; ++i) {
        const Component& c = stream.components[size_t(i)];
        if (!layout->dc[size_t(i)].build(stream.dcTables[size_t(c.dcTable)], true) ||
            !layout->ac[size_t(i)].build(stream.acTables[size_t(c.acTable)], false))
            return std::nullopt;
        layout->quant[size_t(i)] = zigzagQuant(stream.quant[size_t(c.quantTable)]);
        PlaneGeometry& plane = layout->planes[size_t(i)];
        plane.h = scan.interleaved ? c.h : 1;
        plane.v = scan.interleaved ? c.v : 1;
        plane.blocksWide = scan.mcuColumns * plane.h;
        plane.blocksHigh = scan.mcuRows * plane.v;
        const int h = scan.interleaved ? c.h : layout->maxH;
        const int v = scan.interleaved ? c.v : layout->maxV;
        plane.width = int((qint64(stream.width) * h + layout->maxH - 1) / layout->maxH);
        plane.height = int((qint64(stream.height) * v + layout->maxV - 1) / layout->maxV);
    }
    for (int index : stream.scanComponents) {
        const PlaneGeometry& plane = layout->planes[size_t(index)];
        for (int dy = 0; dy < plane.v; ++dy)
            for (int dx = 0; dx < plane.h; ++dx) scan.units.push_back({index, dx, dy});
    }
    return layout;
}

}  // namespace pictavo::jpeg
