/*
 * Decodes the Huffman-coded blocks of a sequential scan into component planes, MCU by MCU, and
 * stops at anything the system library could decode differently. decodeMcus places a BitReader at
 * a stored-bit offset and handles restart markers and predictor resets. For each unit of an MCU it
 * finds the unit's place with placeOf and calls decodeBlockInto, which dequantizes the
 * coefficients into natural order and passes the block to transformInto for the DC and the inverse
 * transform. The coefficient buffer is zeroed once in decodeMcus and reused for every block.
 * restartIntervalStarts finds where each interval begins, so a run can start there.
 */
#include "core/pictures/jpeg/jpeg_mcu_decoder.h"

#include <cstring>

#include "core/pictures/jpeg/jpeg_idct.h"

namespace pictavo::jpeg {

bool transformInto(const FullLayout& layout, const BlockPlace& place, int& predictor,
                   int dcDifference, int end, qint16* coefficients) {
    // The predictor moves on even when the block is then refused; a refused block ends the whole
    // run anyway.
    predictor += dcDifference;
    // The DC step is at least 1, so a predictor beyond the exact range
    // gives a coefficient beyond it too; checked first, the product stays
    // far from overflowing.
    if (outsideExactRange(predictor)) return false;
    const int dc = predictor * layout.quant[size_t(place.component)][0];
    if (outsideExactRange(dc)) return false;
    if (end == 1) return inverseTransformDc(dc, place.out, place.stride);
    coefficients[0] = qint16(dc);
    const bool exact = inverseTransform(coefficients, place.out, place.stride);
    // Clears all 64 entries so that the reused buffer starts the next block from zeros.
    std::memset(coefficients, 0, 64 * sizeof(qint16));
    return exact;
}

[[gnu::flatten]] bool decodeBlockInto(const FullLayout& layout, const BlockPlace& place,
                                      BitReader& reader, int& predictor, qint16* coefficients) {
    const auto c = size_t(place.component);
    const ZigzagQuant& quant = layout.quant[c];
    unsigned outside = 0;
    DecodedBlock block;
    if (!decodeBlockCoefficients(reader, layout.dc[c], layout.ac[c], block, [&](int k, int value) {
            const int dequantized = value * quant[size_t(k)];
            coefficients[kNaturalOrder[size_t(k)]] = qint16(dequantized);
            // The range flags are ORed together and checked once, after the whole block is
            // decoded.
            outside |= outsideExactRange(dequantized);
        }))
        return false;
    if (outside) return false;
    return transformInto(layout, place, predictor, block.dcDifference, block.end, coefficients);
}

bool readPastData(const BitReader& reader, const uchar* origin) {
    // Being past the data is not enough on its own: the position must also exceed the bits taken
    // from stored bytes, meaning padding bits were actually used.
    return reader.pastData() && reader.position(origin) > reader.storedBitsTaken(origin);
}

bool decodeMcus(const FullLayout& layout, const std::array<uchar*, 3>& planes, const uchar* scan,
                const uchar* dataEnd, const McuStart& start, int end, quint64 stopBit,
                McuStart* stop) {
    const ScanLayout& scanLayout = layout.scan;
    BitReader reader(scan + start.bit / 8, dataEnd);
    reader.fill();
    // start.bit counts bits from the scan's first byte, so bit 1234 begins at byte 154 with 2 bits
    // dropped.
    reader.drop(int(start.bit % 8));
    std::array<int, 3> predictors = start.predictors;
    alignas(16) qint16 coefficients[64] = {};
    const int interval = scanLayout.restartInterval;
    int untilRestart = interval;
    for (int mcu = start.mcu; mcu < end; ++mcu) {
        if (interval) {
            if (untilRestart == 0) {
                // Before each later interval, the reader must not have used padding and must take
                // the next restart marker; the predictors then start again from zero.
                if (readPastData(reader, scan) || !reader.restart()) return false;
                predictors.fill(0);
                untilRestart = interval;
            }
            --untilRestart;
        }
        // Blocks are numbered over the whole scan, so with 6 units per MCU, MCU 10 starts at block
        // 60.
        const qint64 first = qint64(mcu) * qint64(scanLayout.units.size());
        for (size_t unit = 0; unit < scanLayout.units.size(); ++unit) {
            const BlockPlace place = placeOf(layout, planes, first + qint64(unit));
            if (!decodeBlockInto(layout, place, reader, predictors[size_t(place.component)],
                                 coefficients))
                return false;
        }
        if (reader.truncated()) return false;
        // The bytes taken in bound the position: it is worked out near the
        // stop alone.
        if (stop && reader.storedBitsTaken(scan) >= stopBit && reader.position(scan) >= stopBit) {
            *stop = McuStart{mcu + 1, reader.position(scan), predictors};
            break;
        }
    }
    // Even a run that reached `end` fails if its last blocks used bits past the data.
    return !readPastData(reader, scan);
}

std::optional<std::vector<const uchar*>> restartIntervalStarts(const ScanLayout& layout,
                                                               const uchar* scan,
                                                               const uchar* dataEnd) {
    std::vector<const uchar*> starts{scan};
    if (layout.restartInterval == 0) return starts;
    // Rounds up, so 100 MCUs at an interval of 16 make 7 intervals, and 6 markers are expected.
    const auto intervals =
        size_t((qint64(layout.mcuCount()) + layout.restartInterval - 1) / layout.restartInterval);
    const uchar* p = scan;
    while (starts.size() < intervals) {
        p = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(dataEnd - p)));
        // Running out of data before every marker is found refuses the whole scan.
        if (!p || dataEnd - p < 2) return std::nullopt;
        const uchar next = p[1];
        if (next == 0x00 || next == 0xFF) {  // a stuffed zero, or fill before a marker
            ++p;
            continue;
        }
        // With k starts found, the next marker must be RST((k-1) mod 8): the first is RST0, and
        // the ninth is RST0 again.
        if (next != 0xD0 + (starts.size() - 1) % 8) return std::nullopt;
        p += 2;
        starts.push_back(p);
    }
    return starts;
}

}  // namespace pictavo::jpeg
