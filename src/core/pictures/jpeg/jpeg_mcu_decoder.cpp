#include "core/pictures/jpeg/jpeg_mcu_decoder.h"

#include <cstring>

#include "core/pictures/jpeg/jpeg_idct.h"

namespace pictavo::jpeg {

namespace {

// One block: its DC from the predictor, its AC coefficients, its samples.
// `coefficients` is zero on entry and is left so.
bool decodeBlockInto(const FullLayout& layout, int component, BitReader& reader, int& predictor,
                     qint16* coefficients, uchar* out, qsizetype stride) {
    reader.ensure(32);
    const int magnitude = layout.scan.dc[size_t(component)].symbol(reader);
    if (magnitude < 0) return false;
    if (magnitude) predictor += extend(reader.take(magnitude), magnitude);
    // The DC step is at least 1, so a predictor beyond the exact range
    // gives a coefficient beyond it too; checked first, the product stays
    // far from overflowing.
    if (outsideExactRange(predictor)) return false;
    const int dc = predictor * layout.scan.quantDc[size_t(component)];
    if (outsideExactRange(dc)) return false;
    unsigned outside = 0;
    const int end = layout.ac[size_t(component)].decode(reader, layout.quant[size_t(component)],
                                                        coefficients, outside);
    if (end < 0 || outside) return false;
    if (end == 1) return inverseTransformDc(dc, out, stride);
    coefficients[0] = qint16(dc);
    const bool exact = inverseTransform(coefficients, out, stride);
    std::memset(coefficients, 0, 64 * sizeof(qint16));
    return exact;
}

}  // namespace

bool readPastData(const BitReader& reader, const uchar* origin) {
    return reader.pastData() && reader.position(origin) > reader.storedBitsTaken(origin);
}

bool decodeMcus(const FullLayout& layout, const std::array<uchar*, 3>& planes, const uchar* scan,
                const uchar* dataEnd, const McuStart& start, int end) {
    const ScanLayout& scanLayout = layout.scan;
    BitReader reader(scan + start.bit / 8, dataEnd);
    reader.fill();
    reader.drop(int(start.bit % 8));
    std::array<int, 3> predictors = start.predictors;
    alignas(16) qint16 coefficients[64] = {};
    const int interval = scanLayout.restartInterval;
    int untilRestart = interval;
    for (int mcu = start.mcu; mcu < end; ++mcu) {
        if (interval) {
            if (untilRestart == 0) {
                if (readPastData(reader, scan) || !reader.restart()) return false;
                predictors.fill(0);
                untilRestart = interval;
            }
            --untilRestart;
        }
        const int column = mcu % scanLayout.mcuColumns;
        const int row = mcu / scanLayout.mcuColumns;
        for (const Unit& unit : scanLayout.units) {
            const auto c = size_t(unit.component);
            const PlaneGeometry& plane = layout.planes[c];
            const qsizetype stride = plane.stride();
            uchar* out = planes[c] + qsizetype(row * plane.v + unit.dy) * 8 * stride +
                         qsizetype(column * plane.h + unit.dx) * 8;
            if (!decodeBlockInto(layout, unit.component, reader, predictors[c], coefficients, out,
                                 stride))
                return false;
        }
        if (reader.truncated()) return false;
    }
    return !readPastData(reader, scan);
}

std::optional<std::vector<const uchar*>> restartIntervalStarts(const ScanLayout& layout,
                                                               const uchar* scan,
                                                               const uchar* dataEnd) {
    std::vector<const uchar*> starts{scan};
    if (layout.restartInterval == 0) return starts;
    const auto intervals =
        size_t((qint64(layout.mcuCount()) + layout.restartInterval - 1) / layout.restartInterval);
    const uchar* p = scan;
    while (starts.size() < intervals) {
        p = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(dataEnd - p)));
        if (!p || dataEnd - p < 2) return std::nullopt;
        const uchar next = p[1];
        if (next == 0x00 || next == 0xFF) {  // a stuffed zero, or fill before a marker
            ++p;
            continue;
        }
        if (next != 0xD0 + (starts.size() - 1) % 8) return std::nullopt;
        p += 2;
        starts.push_back(p);
    }
    return starts;
}

}  // namespace pictavo::jpeg
