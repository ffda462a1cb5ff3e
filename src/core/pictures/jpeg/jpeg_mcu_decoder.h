#pragma once
// Decodes a run of MCUs of a scan at full size: each block's coefficients,
// then its inverse transform into the component's plane. Anything the
// system's JPEG library would decode differently (a bad code, data cut
// short or interrupted by a marker, a restart marker out of turn, values
// outside the exact range) stops the run: the picture is then left to the
// general route.

#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_bit_reader.h"
#include "core/pictures/jpeg/jpeg_full_layout.h"

namespace pictavo::jpeg {

// Where one run of MCUs starts: its first bit, counted in stored bits from
// the scan's first byte (BitReader::position()), and the DC predictors
// before its first MCU.
struct McuStart {
    int mcu = 0;
    quint64 bit = 0;
    std::array<int, 3> predictors{};
};

// Where a block of the scan (counted over all MCUs, in scan order) goes:
// its component, its first sample in the component's plane, the plane's
// stride.
struct BlockPlace {
    int component = 0;
    uchar* out = nullptr;
    qsizetype stride = 0;
};
inline BlockPlace placeOf(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                          qint64 block) {
    const ScanLayout& scan = layout.scan;
    const auto units = qint64(scan.units.size());
    const auto mcu = int(block / units);
    const Unit& unit = scan.units[size_t(block % units)];
    const auto c = size_t(unit.component);
    const PlaneGeometry& plane = layout.planes[c];
    const qsizetype stride = plane.stride();
    const int column = mcu % scan.mcuColumns;
    const int row = mcu / scan.mcuColumns;
    return {unit.component,
            planes[c] + qsizetype(row * plane.v + unit.dy) * 8 * stride +
                qsizetype(column * plane.h + unit.dx) * 8,
            stride};
}

// Transforms a decoded block into its place: the DC from `predictor` plus
// `dcDifference` (the predictor is moved on), the AC coefficients from
// `coefficients` (dequantized, natural order, 16-byte aligned; zero again
// after), `end` as DecodedBlock::end. False when the block is outside the
// exact range.
bool transformInto(const FullLayout& layout, const BlockPlace& place, int& predictor,
                   int dcDifference, int end, qint16* coefficients);

// Decodes one block from `reader` and transforms it into its place.
bool decodeBlockInto(const FullLayout& layout, const BlockPlace& place, BitReader& reader,
                     int& predictor, qint16* coefficients);

// Decodes MCUs `start.mcu` to `end` - 1 into `planes`. With restart
// markers, `start` lies at the beginning of a restart interval and the
// markers were checked (restartIntervalStarts()). Given `stop`, a scan
// without restart markers stops after the first MCU that ends at `stopBit`
// or later, and `stop` tells where the next MCU begins.
bool decodeMcus(const FullLayout& layout, const std::array<uchar*, 3>& planes, const uchar* scan,
                const uchar* dataEnd, const McuStart& start, int end, quint64 stopBit = 0,
                McuStart* stop = nullptr);

// Where each restart interval of the scan begins, the first at `scan`: the
// byte after each RST marker, which must come in turn (RST0 to RST7, then
// RST0 again). Empty when one is missing or out of turn.
std::optional<std::vector<const uchar*>> restartIntervalStarts(const ScanLayout& layout,
                                                               const uchar* scan,
                                                               const uchar* dataEnd);

// Whether the reader has handed out a bit that lies past the data it may
// read, where the library would stop decoding.
bool readPastData(const BitReader& reader, const uchar* origin);

}  // namespace pictavo::jpeg
