#pragma once
// The reader of the entropy-coded bits of a JPEG scan, most significant bit
// first.

#include <QtEndian>
#include <QtGlobal>

namespace pictavo::jpeg {

// The bits a reader holds: the Huffman decoder works on a copy of them, which
// the compiler can keep in registers.
struct BitWindow {
    quint64 buffer;
    int bits;
};

// Bytes of made-up zeros the reader may feed past the data before the scan
// counts as truncated: the bit buffer reads up to 8 bytes ahead.
constexpr int kMaxPaddingBytes = 16;

// Reads the entropy-coded bits, removing the stuffed zero after each 0xFF
// and stopping in front of a marker; past it, it feeds zeros.
class BitReader {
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
    bool truncated() const { return padding_ > kMaxPaddingBytes; }

    // A bound of position() cheaper to have: the stored bits up to the end
    // of the bytes taken in, at least position() unless pastData() and at
    // most 128 more (the buffer's 64 bits and up to 8 stuffed zeros).
    quint64 storedBitsTaken(const uchar* origin) const { return 8 * quint64(p_ - origin); }
    bool pastData() const { return padding_ > 0; }

    // Where the next bit handed out lies, counted in bits of the stored bytes
    // from `origin`: stuffed zeros take their place but hold no bit. The
    // zeros fed past the data count as bytes after its end. For a reader that
    // reads no restart markers.
    quint64 position(const uchar* origin) const {
        const int held = (bits_ + 7) / 8;  // bytes with bits not handed out
        const int inTop = 8 - (bits_ - 8 * (held - 1));
        if (held == 0) return 8 * quint64((p_ - origin) + padding_);
        if (held <= padding_) return 8 * quint64((p_ - origin) + padding_ - held) + quint64(inTop);
        const uchar* q = p_;
        for (int i = padding_; i < held; ++i) {
            --q;
            if (*q == 0x00 && q > origin && q[-1] == 0xFF) --q;  // a stuffed zero
        }
        return 8 * quint64(q - origin) + quint64(inTop);
    }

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
    quint64 buffer_ = 0;
    int bits_ = 0;
    int padding_ = 0;
    bool atMarker_ = false;
};

}  // namespace pictavo::jpeg
