/*
 * Reads the orientation tag from an EXIF payload or a bare TIFF block, and turns an image by it.
 * Only the first directory is searched, entry by entry, and every failure (a bad header, a short
 * directory, a tag of another type, a value outside 1 to 8) gives 1, which leaves the picture as
 * stored.
 */
#include "core/pictures/exif_orientation.h"

#include <QColorSpace>
#include <QTransform>
#include <cstring>
#include <optional>

#include "core/pictures/tiff_reader.h"

namespace pictavo {

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;

QImage turned(const QImage& image, int orientation)
{
    const QTransform clockwise = QTransform().rotate(90);
    const QTransform anticlockwise = QTransform().rotate(270);
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    // 5 and 7 are the transposes: a clockwise quarter turn, then a mirror left to right for 5 or
    // top to bottom for 7.
    case 5: return image.transformed(clockwise).mirrored(true, false);
    case 6: return image.transformed(clockwise);
    case 7: return image.transformed(clockwise).mirrored(false, true);
    case 8: return image.transformed(anticlockwise);
    default: return image;
    }
}

}  // namespace

int exifOrientation(const uchar* payload, qsizetype size)
{
    // 14 bytes are the 6-byte prefix and the 8-byte TIFF header.
    if (size < 14 || std::memcmp(payload, "Exif\0\0", 6) != 0)
        return 1;
    return tiffOrientation(payload + 6, size - 6);
}

int tiffOrientation(const uchar* tiff, qsizetype size)
{
    const std::optional<TiffReader> reader = TiffReader::open(tiff, size);
    if (!reader)
        return 1;
    // Offset 4 of the TIFF header holds the first directory's offset; that directory begins with a
    // 2-byte count of entries.
    const qsizetype ifd = reader->dword(4);
    if (!reader->has(ifd, 2))
        return 1;
    const int entries = reader->word(ifd);
    for (int i = 0; i < entries; ++i) {
        // Entries are 12 bytes: tag, type, count, then a 4-byte value field whose first 2 bytes
        // hold a short.
        const qsizetype entry = ifd + 2 + qsizetype(i) * 12;
        if (!reader->has(entry, 12))
            return 1;
        if (reader->word(entry) == kOrientationTag && reader->word(entry + 2) == kShortType) {
            const int value = reader->word(entry + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

QImage applyExifOrientation(const QImage& image, int orientation)
{
    // A turn drops the colour space; the picture's colours stay what they were.
    QImage upright = turned(image, orientation);
    upright.setColorSpace(image.colorSpace());
    return upright;
}

}  // namespace pictavo
