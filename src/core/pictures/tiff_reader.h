#pragma once
// Bounds-checked reads of the 16- and 32-bit fields of a TIFF structure (the
// EXIF and MPF segments of a JPEG are laid out as one) in its byte order.

#include <QtEndian>
#include <QtGlobal>
#include <cstring>
#include <optional>

namespace pictavo {

class TiffReader {
public:
    TiffReader(const uchar* data, qsizetype size, bool bigEndian)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    // A reader for the TIFF header at `data` ("II" or "MM", then 42); empty
    // when there is none.
    static std::optional<TiffReader> open(const uchar* data, qsizetype size) {
        if (size < 8) return std::nullopt;
        bool bigEndian;
        if (std::memcmp(data, "MM", 2) == 0)
            bigEndian = true;
        else if (std::memcmp(data, "II", 2) == 0)
            bigEndian = false;
        else
            return std::nullopt;
        const TiffReader reader(data, size, bigEndian);
        if (reader.word(2) != 42) return std::nullopt;
        return reader;
    }

    bool has(qsizetype offset, qsizetype length) const {
        return offset >= 0 && length >= 0 && offset <= size_ - length;
    }
    quint16 word(qsizetype offset) const {
        return bigEndian_ ? qFromBigEndian<quint16>(data_ + offset)
                          : qFromLittleEndian<quint16>(data_ + offset);
    }
    quint32 dword(qsizetype offset) const {
        return bigEndian_ ? qFromBigEndian<quint32>(data_ + offset)
                          : qFromLittleEndian<quint32>(data_ + offset);
    }

private:
    const uchar* data_;
    qsizetype size_;
    bool bigEndian_;
};

}  // namespace pictavo
