#pragma once
// Decodes the Huffman-coded coefficients of one 8 x 8 block, all 64 of
// them, dequantized into natural order, as the system's JPEG library
// decodes them: a run past the block's end lands on its last coefficient,
// a trailing zero run or an end of block with a nonzero run ends the block.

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

class AcDecoder {
public:
    bool build(const HuffmanTable& table);

    // Decodes the AC coefficients of a block into `block` (zeroed before),
    // dequantized by `quant`; ORs into `outside` whether one of them was
    // out of the exact range. Returns the zigzag position after the last
    // one decoded (1: none), or -1 for a bad code.
    template <class Reader>
    int decode(Reader& reader, const ZigzagQuant& quant, qint16* block, unsigned& outside) const;

private:
    static constexpr int kFastBits = 10;
    static constexpr int kEndOfBlock = 0xFF;

    // -1 for a bad code; needs at least 16 buffered bits.
    template <class Reader>
    int symbol(Reader& reader) const;

    void fillFast(int code, int length, int symbol);

    // For the next kFastBits bits, when they hold a whole coefficient (code
    // and value): its value << 16 | run << 8 | bits taken. An end of block
    // has the run kEndOfBlock; zero for anything longer.
    std::array<qint32, 1 << kFastBits> fast_{};
    // For codes of up to kFastBits bits: length << 8 | symbol, else zero.
    std::array<quint16, 1 << kFastBits> shortCodes_{};
    std::array<int, 18> maxCode_{};
    std::array<int, 17> offset_{};
    std::vector<quint8> symbols_;
};

template <class Reader>
int AcDecoder::symbol(Reader& reader) const {
    const unsigned entry = shortCodes_[reader.peek(kFastBits)];
    if (entry) {
        reader.drop(int(entry >> 8));
        return int(entry & 0xFF);
    }
    for (int length = kFastBits + 1; length <= 16; ++length) {
        const int code = int(reader.peek(length));
        if (code <= maxCode_[length]) {
            const int index = offset_[length] + code;
            if (index < 0 || index >= int(symbols_.size())) return -1;
            reader.drop(length);
            return symbols_[size_t(index)];
        }
    }
    return -1;
}

template <class Reader>
int AcDecoder::decode(Reader& reader, const ZigzagQuant& quant, qint16* block,
                      unsigned& outside) const {
    // The hot loop of the full decode: it works on a copy of the bit buffer,
    // which the compiler keeps in registers.
    BitWindow window = reader.window();
    int k = 1;
    while (k < 64) {
        if (window.bits < 32) {
            reader.setWindow(window);
            reader.fill();
            window = reader.window();
        }
        const qint32 entry = fast_[unsigned(window.buffer >> (64 - kFastBits))];
        int value = 0;
        if (entry) {
            const int taken = entry & 0xFF;
            window.buffer <<= taken;
            window.bits -= taken;
            const int run = (entry >> 8) & 0xFF;
            if (run == kEndOfBlock) break;
            k += run;
            value = entry >> 16;
        } else {
            reader.setWindow(window);
            const int rs = symbol(reader);
            if (rs < 0) return -1;
            window = reader.window();
            const int size = rs & 15;
            if (size == 0) {
                if (rs >> 4 != 15) break;  // an end of block, whatever its run
                k += 16;                   // sixteen zeros
                continue;
            }
            k += rs >> 4;
            value = extend(unsigned(window.buffer >> (64 - size)), size);
            window.buffer <<= size;
            window.bits -= size;
        }
        const int dequantized = value * quant[size_t(k)];
        block[kNaturalOrder[size_t(k)]] = qint16(dequantized);
        outside |= outsideExactRange(dequantized);
        ++k;
    }
    reader.setWindow(window);
    return k;
}

}  // namespace pictavo::jpeg
