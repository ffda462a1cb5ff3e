#pragma once
// Readers of the entropy-coded bits of a JPEG scan, most significant bit
// first, with the same interface: one over the bytes as stored, one over
// bytes whose stuffing was already taken out.

#include <QtEndian>
#include <QtGlobal>
#include <algorithm>

namespace pictavo::jpeg {

// The bits a reader holds: the Huffman decoder works on a copy of them, which
// the compiler can keep in registers.
struct BitWindow {
    quint64 buffer;
    int bits;
};

// The bits a reader has taken in and not yet handed out, the next one at
// the top; the readers fill it.
class BitBuffer {
public:
    BitWindow window() const { return {buffer_, bits_}; }
    void setWindow(BitWindow window) {
        buffer_ = window.buffer;
        bits_ = window.bits;
    }

    unsigned peek(int count) const { return unsigned(buffer_ >> (64 - count)); }
    void drop(int count) {
        buffer_ <<= count;
        bits_ -= count;
    }
    unsigned take(int count) {
        const unsigned value = count ? peek(count) : 0;
        drop(count);
        return value;
    }

protected:
    quint64 buffer_ = 0;
    int bits_ = 0;
};

// Bytes of made-up zeros the reader may feed past the data before the scan
// counts as truncated: the bit buffer reads up to 8 bytes ahead.
constexpr int kMaxPaddingBytes = 16;

// Reads the entropy-coded bits, removing the stuffed zero after each 0xFF
// and stopping in front of a marker; past it, it feeds zeros.
class BitReader : public BitBuffer {
public:
    BitReader(const uchar* data, const uchar* end) : p_(data), end_(end) {}

    void fill() {
        if (!atMarker_ && end_ - p_ >= 8 && fillWord()) return;
        while (bits_ <= 56) {
            unsigned byte = 0;
            if (!atMarker_ && p_ < end_) {
                byte = *p_;
                if (byte != 0xFF) {
                    ++p_;
                } else if (end_ - p_ >= 2 && p_[1] == 0x00) {
                    p_ += 2;
                } else {
                    atMarker_ = true;
                    byte = 0;
                    ++padding_;
                }
            } else {
                ++padding_;
            }
            buffer_ |= quint64(byte) << (56 - bits_);
            bits_ += 8;
        }
    }
    // Takes whole bytes from the next eight when none of them is 0xFF, the
    // common case, without looking at each byte.
    bool fillWord() {
        const quint64 word = qFromBigEndian<quint64>(p_);
        const quint64 inverted = ~word;
        if ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) return false;
        const int bytes = (64 - bits_) / 8;
        if (bytes == 0) return true;
        const int taken = bytes * 8;
        buffer_ |= (taken == 64 ? word : word >> (64 - taken)) << (64 - taken - bits_);
        p_ += bytes;
        bits_ += taken;
        return true;
    }
    void ensure(int count) {
        if (bits_ < count) fill();
    }
    bool truncated() const { return padding_ > kMaxPaddingBytes; }

    // At the end of a restart interval: drops what is left of the interval
    // and steps over the RSTn marker that must follow.
    bool restart() {
        buffer_ = 0;
        bits_ = 0;
        while (p_ < end_ && !(p_[0] == 0xFF && end_ - p_ >= 2 && p_[1] != 0x00 && p_[1] != 0xFF))
            ++p_;
        if (end_ - p_ < 2 || p_[1] < 0xD0 || p_[1] > 0xD7) return false;
        p_ += 2;
        atMarker_ = false;
        padding_ = 0;
        return true;
    }

private:
    const uchar* p_;
    const uchar* end_;
    int padding_ = 0;
    bool atMarker_ = false;
};

// Reads bits that start at any bit of data without stuffing, as the stored
// bytes' data bits in a row; past the end, it feeds zeros. Knows the position
// of the next bit it hands out, counted from `begin`.
class DestuffedBitReader : public BitBuffer {
public:
    DestuffedBitReader(const uchar* begin, const uchar* end, quint64 position)
        : begin_(begin), end_(end) {
        const quint64 byte = position / 8;
        const quint64 inside = std::min<quint64>(byte, quint64(end - begin));
        p_ = begin + inside;
        padding_ = qint64(byte - inside);
        fill();
        drop(int(position % 8));
    }

    void fill() {
        if (end_ - p_ >= 8) {
            const int bytes = (64 - bits_) / 8;
            if (bytes == 0) return;
            const int taken = bytes * 8;
            const quint64 word = qFromBigEndian<quint64>(p_);
            buffer_ |= (taken == 64 ? word : word >> (64 - taken)) << (64 - taken - bits_);
            p_ += bytes;
            bits_ += taken;
            return;
        }
        while (bits_ <= 56) {
            unsigned byte = 0;
            if (p_ < end_)
                byte = *p_++;
            else
                ++padding_;
            buffer_ |= quint64(byte) << (56 - bits_);
            bits_ += 8;
        }
    }
    void ensure(int count) {
        if (bits_ < count) fill();
    }
    quint64 position() const { return 8 * quint64((p_ - begin_) + padding_) - quint64(bits_); }

private:
    const uchar* begin_;
    const uchar* p_;
    const uchar* end_;
    qint64 padding_ = 0;
};

}  // namespace pictavo::jpeg
