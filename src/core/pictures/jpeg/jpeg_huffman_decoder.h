#pragma once
// Decodes the Huffman-coded symbols of a JPEG scan from a bit reader.

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/pictures/jpeg/jpeg_bit_reader.h"
#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

constexpr int kLookahead = 9;
constexpr int kPairLookahead = 12;

// Canonical Huffman decoding: a table for codes up to kLookahead bits, the
// classic maxcode search for longer ones.
class HuffmanDecoder {
public:
    bool build(const HuffmanTable& table, bool ac) {
        if (!table.defined) return false;
        ac_ = ac;
        symbols_ = table.symbols;
        fast_.fill(0);
        codes_.fill(0);
        maxCode_.fill(-1);
        int code = 0;
        int index = 0;
        for (int length = 1; length <= 16; ++length) {
            offset_[length] = index - code;
            for (int i = 0; i < table.counts[length]; ++i, ++index, ++code) {
                if (code >= (1 << length)) return false;
                if (length <= kLookahead) {
                    fillFast(code, length, symbols_[index], ac);
                    fillCodes(code, length, symbols_[index]);
                }
            }
            if (table.counts[length]) maxCode_[length] = code - 1;
            code <<= 1;
        }
        if (ac) fillPairs();
        return true;
    }

    // Decodes one symbol from at least 16 buffered bits; -1 for a bad code.
    template <class Reader>
    int symbol(Reader& reader) const {
        const unsigned entry = fast_[reader.peek(kLookahead)];
        if (entry && !ac_) {
            reader.drop(entry >> 8);
            return int(entry & 0xFF);
        }
        return slowSymbol(reader);
    }

    // Steps over the 63 AC coefficients of a block. The hot loop of the
    // whole decoder: it works on a copy of the bit buffer, which the
    // compiler can keep in registers.
    template <class Reader>
    bool skipBlock(Reader& reader) const {
        BitWindow window = reader.window();
        int k = 1;
        while (k < 64) {
            if (window.bits < 32) {
                reader.setWindow(window);
                reader.fill();
                window = reader.window();
            }
            const quint32 pair = pairs_[unsigned(window.buffer >> (64 - kPairLookahead))];
            if (pair & 0xFF) {
                // Two coefficients at once, unless the first ends the block.
                const int first = k + int((pair >> 8) & 0xFF);
                const bool both = (pair >> 16) != 0 && first < 64;
                const int taken = both ? int((pair >> 16) & 0xFF) : int(pair & 0xFF);
                window.buffer <<= taken;
                window.bits -= taken;
                k = both ? first + int(pair >> 24) : first;
                continue;
            }
            const unsigned entry = fast_[unsigned(window.buffer >> (64 - kLookahead))];
            if (entry) {
                window.buffer <<= (entry & 0xFF);
                window.bits -= int(entry & 0xFF);
                k += int(entry >> 8);
                continue;
            }
            reader.setWindow(window);
            const int value = slowSymbol(reader);
            if (value < 0) return false;
            reader.drop(value & 15);
            window = reader.window();
            k += advance(value);
        }
        reader.setWindow(window);
        return true;
    }

private:
    static int advance(int value) {
        if (value & 15) return (value >> 4) + 1;
        return value == 0xF0 ? 16 : 64;  // ZRL, else end of block
    }

    void fillFast(int code, int length, quint8 value, bool ac) {
        // DC entries: length and symbol. AC entries: the bits the whole
        // coefficient takes (code and value) and how far it moves along
        // the block.
        const unsigned entry = ac ? unsigned(advance(value) << 8) | unsigned(length + (value & 15))
                                  : unsigned(length << 8) | value;
        const int shift = kLookahead - length;
        for (int i = 0; i < (1 << shift); ++i) fast_[(code << shift) | i] = quint16(entry);
    }

    void fillCodes(int code, int length, quint8 value) {
        const int shift = kLookahead - length;
        for (int i = 0; i < (1 << shift); ++i)
            codes_[(code << shift) | i] = quint16(length << 8 | value);
    }

    // The code at the top of a `count`-bit string: its length and symbol,
    // or length 0 when no whole code is there.
    std::pair<int, int> codeAt(unsigned bits, int count) const {
        // Codes up to kLookahead bits from the table; as codes are prefix
        // free, a longer one found there means none fits in `count` bits.
        const unsigned entry = count >= kLookahead ? codes_[bits >> (count - kLookahead)]
                                                   : codes_[bits << (kLookahead - count)];
        if (entry)
            return int(entry >> 8) <= count
                       ? std::pair<int, int>(int(entry >> 8), int(entry & 0xFF))
                       : std::pair<int, int>(0, 0);
        for (int length = kLookahead + 1; length <= std::min(count, 16); ++length) {
            const int code = int(bits >> (count - length));
            if (code <= maxCode_[length]) {
                const int index = offset_[length] + code;
                if (index < 0 || index >= int(symbols_.size())) return {0, 0};
                return {length, symbols_[index]};
            }
        }
        return {0, 0};
    }

    // For every kPairLookahead-bit string: the bits and advance of the
    // first coefficient in it and, when a second one follows whole, of both.
    void fillPairs() {
        for (unsigned bits = 0; bits < (1u << kPairLookahead); ++bits) {
            quint32 entry = 0;
            const auto [length, value] = codeAt(bits, kPairLookahead);
            const int first = length + (value & 15);
            if (length && first <= kPairLookahead) {
                entry = quint32(first) | quint32(advance(value)) << 8;
                const int rest = kPairLookahead - first;
                if (advance(value) < 64 && rest > 0) {
                    const auto [length2, value2] = codeAt(bits & ((1u << rest) - 1), rest);
                    const int second = length2 + (value2 & 15);
                    if (length2 && second <= rest)
                        entry |= quint32(first + second) << 16 | quint32(advance(value2)) << 24;
                }
            }
            pairs_[bits] = entry;
        }
    }

    template <class Reader>
    int slowSymbol(Reader& reader) const {
        for (int length = 1; length <= 16; ++length) {
            const int code = int(reader.peek(length));
            if (code <= maxCode_[length]) {
                const int index = offset_[length] + code;
                if (index < 0 || index >= int(symbols_.size())) return -1;
                reader.drop(length);
                return symbols_[index];
            }
        }
        return -1;
    }

    std::array<quint16, 1 << kLookahead> fast_{};
    std::array<quint16, 1 << kLookahead> codes_{};  // length and symbol of the short codes
    std::array<quint32, 1 << kPairLookahead> pairs_{};
    std::array<int, 17> maxCode_{};
    std::array<int, 17> offset_{};
    std::vector<quint8> symbols_;
    bool ac_ = false;
};

inline int extend(unsigned value, int size) {
    return value < (1u << (size - 1)) ? int(value) - (1 << size) + 1 : int(value);
}

}  // namespace pictavo::jpeg
