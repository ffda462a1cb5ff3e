/*
 * Turns a DIB from a metafile record into a QImage. JPEG and PNG payloads go to Qt's reader once
 * their signature and declared size pass. Other bitmaps are checked for header kind, sides, bit
 * depth, compression, table length and, when uncompressed, bit length. They are then rebuilt as an
 * in-memory BMP file for Qt's BMP reader. The caller's pixel budget is checked before decoding and
 * reduced by each image decoded, so many small bitmaps cannot add up past the total.
 */
#include "core/pictures/wmf/wmf_dib.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_limits.h"

namespace pictavo::wmf::detail {

namespace {

constexpr quint32 BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_JPEG = 4, BI_PNG = 5;

// Little-endian, the byte order of the BMP file header.
void putU16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
void putU32(QByteArray& out, quint32 v) {
    putU16(out, quint16(v & 0xFFFF));
    putU16(out, quint16(v >> 16));
}

// decodeDib passes values read from 32-bit fields, so width * height fits in qint64.
bool sizeWithinLimits(qint64 width, qint64 height, qint64 budget) {
    return width > 0 && height > 0 && width <= limits::kMaxDibSide &&
           height <= limits::kMaxDibSide && width * height <= limits::kMaxDibPixels &&
           width * height <= budget;
}

// A JPEG or PNG stream inside a DIB: its size is read before it is decoded.
QImage decodeEmbedded(const uchar* p, qsizetype size, const char* format, qint64& budget) {
    // Only a stream that starts like one goes to the reader.
    const bool png = qstrcmp(format, "png") == 0;
    if (png ? (size < 8 || memcmp(p, "\x89PNG\r\n\x1a\n", 8) != 0)
            : (size < 3 || p[0] != 0xFF || p[1] != 0xD8 || p[2] != 0xFF)) {
        return {};
    }
    QByteArray bytes(reinterpret_cast<const char*>(p), size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The declared size is checked before read() decodes any pixel. A stream whose size cannot be
    // told gives an invalid size and is refused.
    const QSize s = reader.size();
    if (!sizeWithinLimits(s.width(), s.height(), budget)) return {};
    QImage image = reader.read();
    if (!image.isNull()) budget -= qint64(image.width()) * image.height();
    return image;
}

}  // namespace

QImage decodeDib(const uchar* p, qsizetype size, bool paletteIndexes, const QList<QRgb>& palette,
                 qint64& pixelBudget) {
    // Twelve bytes is the smallest header, the core one.
    if (p == nullptr || size < 12) return {};
    const quint32 headerSize = u32At(p);
    qint64 width = 0, height = 0;
    quint16 bitCount = 0;
    quint32 compression = BI_RGB, colorsUsed = 0;
    // A 12-byte BITMAPCOREHEADER has 16-bit sides and no compression field. Headers from 40 to 124
    // bytes have signed 32-bit sides and carry the compression and colours-used fields.
    const bool core = headerSize == 12;
    if (core) {
        width = u16At(p + 4);
        height = u16At(p + 6);
        bitCount = u16At(p + 10);
    } else if (headerSize >= 40 && headerSize <= 124 && qsizetype(headerSize) <= size) {
        width = s32At(p + 4);
        height = s32At(p + 8);
        bitCount = u16At(p + 14);
        compression = u32At(p + 16);
        colorsUsed = u32At(p + 32);
    } else {
        return {};
    }
    // A negative height marks a top-down bitmap; the row count is its magnitude.
    const qint64 rows = height < 0 ? -height : height;
    if (!sizeWithinLimits(width, rows, pixelBudget)) return {};

    // Embedded streams skip the bit-depth and table checks, and their own declared size is checked
    // again.
    if (compression == BI_JPEG || compression == BI_PNG) {
        return decodeEmbedded(p + headerSize, size - headerSize,
                              compression == BI_JPEG ? "jpeg" : "png", pixelBudget);
    }
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return {};
    }
    // RLE8 needs 8 bits, RLE4 needs 4, and bitfields need 16 or 32. Any compression past
    // BI_BITFIELDS is refused, as JPEG and PNG were handled above.
    if ((compression == BI_RLE8 && bitCount != 8) || (compression == BI_RLE4 && bitCount != 4) ||
        (compression == BI_BITFIELDS && bitCount != 16 && bitCount != 32) ||
        compression > BI_BITFIELDS) {
        return {};
    }

    // Colour table: palette bitmaps have 2^bits entries unless fewer are used.
    qint64 colors = colorsUsed;
    if (bitCount <= 8) {
        // An 8-bit bitmap with colorsUsed 0 has 256 entries, and one claiming 300 is refused.
        if (colors == 0) colors = 1LL << bitCount;
        if (colors > (1LL << bitCount)) return {};
    } else if (colors > 256) {
        return {};
    }
    // DIB_PAL_COLORS entries are 2-byte indexes. Otherwise a core table holds 3-byte triples and a
    // longer header's table 4-byte quads.
    const qint64 entrySize = paletteIndexes ? 2 : (core ? 3 : 4);
    // A 40-byte header with bitfields is followed by three 4-byte masks; longer headers hold the
    // masks within themselves.
    const qint64 masks = (compression == BI_BITFIELDS && headerSize == 40) ? 12 : 0;
    const qint64 bitsOffset = headerSize + masks + colors * entrySize;
    if (bitsOffset > size) return {};
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        // Rows are padded to 32 bits: 10 pixels at 24 bits is 240 bits, rounded up to 256, which
        // is 32 bytes a row. Compressed bits are not measured here.
        const qint64 stride = ((width * bitCount + 31) / 32) * 4;
        if (stride * rows > size - bitsOffset) return {};
    }

    // Rebuild as a BMP file for Qt's reader: the file header, the info header,
    // the colour table (as colours), the bits.
    QByteArray bmp;
    // The rebuilt table holds colours, so its entries take the size the header kind expects even
    // when the input held 2-byte indexes.
    const qint64 outEntry = core ? 3 : 4;
    const qint64 tableBytes = masks + colors * outEntry;
    const qint64 bitsBytes = size - bitsOffset;
    // The 14 bytes are the BMP file header: "BM", the file size, two reserved words, and the
    // offset of the bits.
    const qint64 outOffset = 14 + headerSize + tableBytes;
    bmp.reserve(outOffset + bitsBytes);
    bmp.append("BM", 2);
    putU32(bmp, quint32(outOffset + bitsBytes));
    putU32(bmp, 0);
    putU32(bmp, quint32(outOffset));
    bmp.append(reinterpret_cast<const char*>(p), headerSize);
    bmp.append(reinterpret_cast<const char*>(p + headerSize), masks);
    const uchar* table = p + headerSize + masks;
    for (qint64 i = 0; i < colors; ++i) {
        if (paletteIndexes) {
            const quint16 index = u16At(table + 2 * i);
            // An index past the palette becomes black. Colours are written blue, green, red, as a
            // BMP table stores them, with a zero fourth byte after a longer header.
            const QRgb c = index < palette.size() ? palette.at(index) : qRgb(0, 0, 0);
            bmp.append(char(qBlue(c)));
            bmp.append(char(qGreen(c)));
            bmp.append(char(qRed(c)));
            if (!core) bmp.append('\0');
        } else {
            bmp.append(reinterpret_cast<const char*>(table + i * entrySize), outEntry);
        }
    }
    bmp.append(reinterpret_cast<const char*>(p + bitsOffset), bitsBytes);

    QBuffer buffer(&bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Each decoded bitmap is charged, so the total stays within the budget across records.
    pixelBudget -= qint64(image.width()) * image.height();
    return image;
}

}  // namespace pictavo::wmf::detail
