/*
 * Builds the lookup tables that decodeBlockCoefficients reads for one Huffman table, and pads a
 * quantization table to the overrun length. build() walks the code lengths in canonical order. For
 * the slow path in symbol() it records each length's largest code and an offset from code to
 * symbol index. For every code of up to kFastBits bits, fillFast() fills two tables indexed
 * directly by the next kFastBits bits: one holding length and symbol, the other the whole decoded
 * coefficient whenever the code and its value fit.
 */
#include "core/pictures/jpeg/jpeg_block_decoder.h"

namespace pictavo::jpeg {

const std::array<quint8, kZigzagWithOverrun> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33,
    40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36,
    29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54,
    47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63,
};

ZigzagQuant zigzagQuant(const std::array<quint16, 64>& stored) {
    // A quantization table is stored in zigzag order.
    ZigzagQuant quant{};
    // Positions 64 to 79 reuse the step at 63, the same position kNaturalOrder gives an overrun.
    for (size_t k = 0; k < quant.size(); ++k) quant[k] = stored[k < 64 ? k : 63];
    return quant;
}

bool CoefficientCodes::build(const HuffmanTable& table, bool dc) {
    if (!table.defined) return false;
    symbols_ = table.symbols;
    fast_.fill(0);
    shortCodes_.fill(0);
    // -1 marks a length with no codes; every code read is non-negative, so symbol() never matches
    // at that length.
    maxCode_.fill(-1);
    int code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        // With code lengths 1 and 2 counting 0 and 2, length 3 starts at code 4 and index 2, so
        // its offset is -2 and code 4 maps to symbol 2.
        offset_[size_t(length)] = index - code;
        for (int i = 0; i < table.counts[size_t(length)]; ++i, ++index, ++code) {
            // Rejects a table whose counts ask for more codes than the length has room for.
            if (code >= (1 << length)) return false;  // more codes than the length holds
            if (length <= kFastBits) fillFast(code, length, symbols_[size_t(index)], dc);
        }
        if (table.counts[size_t(length)]) maxCode_[size_t(length)] = code - 1;
        // The first code of the next length is the next unused code shifted left one bit.
        code <<= 1;
    }
    return true;
}

void CoefficientCodes::fillFast(int code, int length, int symbol, bool dc) {
    // Every window that begins with the code maps to it: a 3-bit code fills the 256 slots from
    // code << 8 upward.
    const int spare = kFastBits - length;
    for (int i = 0; i < (1 << spare); ++i)
        shortCodes_[size_t((code << spare) | i)] = quint16(length << 8 | symbol);
    const int run = dc ? 0 : symbol >> 4;
    const int size = dc ? symbol : symbol & 15;
    if (size == 0) {
        // A DC difference of zero; an AC run of sixteen zeros, or the end of
        // the block whatever its run says.
        const int meaning = dc || run == 15 ? run : kEndOfBlock;
        // The entry stays non-zero because length is at least 1; zero in fast_ means a miss.
        const auto entry = qint32(meaning << 8 | length);
        for (int i = 0; i < (1 << spare); ++i) fast_[size_t((code << spare) | i)] = entry;
        return;
    }
    // The value does not fit in the window, so fast_ stays zero here and decoding falls back to
    // symbol().
    if (length + size > kFastBits) return;
    const int rest = spare - size;  // bits after the value, any
    for (int bits = 0; bits < (1 << size); ++bits) {
        const int value = extend(unsigned(bits), size);
        const auto entry =
            qint32(quint32(value) << 16 | quint32(run << 8) | quint32(length + size));
        // The slot's bits are the code, then the value's bits, then rest free bits.
        const int first = (code << spare) | (bits << rest);
        for (int i = 0; i < (1 << rest); ++i) fast_[size_t(first | i)] = entry;
    }
}

}  // namespace pictavo::jpeg
