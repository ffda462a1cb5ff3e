#pragma once
// Decodes the Huffman-coded coefficients of one 8 x 8 block, all 64 of
// them, as the system's JPEG library decodes them: a run past the block's
// end lands on its last coefficient, and a zero-size code other than a run
// of sixteen zeros ends the block whatever its run says.

#include <QtGlobal>
#include <array>
#include <vector>

#include "core/pictures/jpeg/jpeg_bit_reader.h"
#include "core/pictures/jpeg/jpeg_huffman_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// Zigzag position k to natural position, with room for a run that goes
// past 63: those positions stand for the last coefficient.
constexpr int kZigzagWithOverrun = 80;
extern const std::array<quint8, kZigzagWithOverrun> kNaturalOrder;

// Quantization steps by zigzag position, past 63 as kNaturalOrder.
using ZigzagQuant = std::array<int, kZigzagWithOverrun>;
ZigzagQuant zigzagQuant(const std::array<quint16, 64>& stored);

// A dequantized coefficient outside -16384..16383 is one the inverse
// transform cannot take exactly (see jpeg_idct.h): such a block marks the
// picture as one to leave to the general route.
inline unsigned outsideExactRange(int dequantized) { return unsigned(dequantized + 16384) >> 15; }

// One Huffman table, for DC differences or AC coefficients.
class CoefficientCodes {
public:
    static constexpr int kFastBits = 11;
    static constexpr int kEndOfBlock = 0xFF;

    bool build(const HuffmanTable& table, bool dc);

    // For the next kFastBits bits, when they hold a whole coefficient (code
    // and value): value << 16 | run << 8 | bits taken; a DC difference has
    // the run 0, an end of block the run kEndOfBlock. Zero otherwise.
    qint32 fast(const BitWindow& window) const {
        return fast_[unsigned(window.buffer >> (64 - kFastBits))];
    }

    // The symbol of the code at the top of `window`, which holds 16 bits or
    // more, taken out of it; -1 for a bad code.
    int symbol(BitWindow& window) const;

private:
    void fillFast(int code, int length, int symbol, bool dc);

    std::array<qint32, 1 << kFastBits> fast_{};
    // For codes of up to kFastBits bits: length << 8 | symbol, else zero.
    std::array<quint16, 1 << kFastBits> shortCodes_{};
    std::array<int, 18> maxCode_{};
    std::array<int, 17> offset_{};
    std::vector<quint8> symbols_;
};

inline void takeBits(BitWindow& window, int count) {
    window.buffer <<= count;
    window.bits -= count;
}

inline int takeValue(BitWindow& window, int size) {
    const int value = extend(unsigned(window.buffer >> (64 - size)), size);
    takeBits(window, size);
    return value;
}

inline int CoefficientCodes::symbol(BitWindow& window) const {
    const unsigned entry = shortCodes_[unsigned(window.buffer >> (64 - kFastBits))];
    if (entry) {
        takeBits(window, int(entry >> 8));
        return int(entry & 0xFF);
    }
    for (int length = kFastBits + 1; length <= 16; ++length) {
        const int code = int(window.buffer >> (64 - length));
        if (code <= maxCode_[size_t(length)]) {
            const int index = offset_[size_t(length)] + code;
            if (index < 0 || index >= int(symbols_.size())) return -1;
            takeBits(window, length);
            return symbols_[size_t(index)];
        }
    }
    return -1;
}

// What one block decoded to, besides its AC coefficients.
struct DecodedBlock {
    int dcDifference = 0;
    int end = 1;  // the zigzag position after the last AC coefficient decoded; 1: none
};

// Decodes a block: its DC difference and, through `put(k, value)`, each AC
// coefficient at zigzag position k (up to 78, see kNaturalOrder), in order.
// False for a bad code. The hot loop of the full decode: it works on a copy
// of the bit buffer, which the compiler keeps in registers.
template <class Put>
bool decodeBlockCoefficients(BitReader& reader, const CoefficientCodes& dc,
                             const CoefficientCodes& ac, DecodedBlock& block, Put&& put) {
    BitWindow window = reader.window();
    const auto refill = [&] {
        if (window.bits < 32) {
            reader.setWindow(window);
            reader.fill();
            window = reader.window();
        }
    };
    refill();
    if (const qint32 entry = dc.fast(window)) {
        takeBits(window, entry & 0xFF);
        block.dcDifference = entry >> 16;
    } else {
        const int size = dc.symbol(window);
        if (size < 0) return false;
        block.dcDifference = size ? takeValue(window, size) : 0;
    }
    int k = 1;
    while (k < 64) {
        refill();
        int value = 0;
        if (const qint32 entry = ac.fast(window)) {
            takeBits(window, entry & 0xFF);
            const int run = (entry >> 8) & 0xFF;
            if (run == CoefficientCodes::kEndOfBlock) break;
            k += run;
            value = entry >> 16;
        } else {
            const int symbol = ac.symbol(window);
            if (symbol < 0) return false;
            const int size = symbol & 15;
            if (size == 0) {
                if (symbol >> 4 != 15) break;  // an end of block, whatever its run
                k += 16;                       // sixteen zeros
                continue;
            }
            k += symbol >> 4;
            value = takeValue(window, size);
        }
        put(k, value);
        ++k;
    }
    reader.setWindow(window);
    block.end = k;
    return true;
}

}  // namespace pictavo::jpeg
