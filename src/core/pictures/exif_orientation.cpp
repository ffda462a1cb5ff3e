#include "core/pictures/exif_orientation.h"

#include <QTransform>
#include <QtEndian>
#include <cstring>

#include "core/pictures/tiff_reader.h"

namespace pictavo {

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;

}  // namespace

int exifOrientation(const uchar* payload, qsizetype size)
{
    if (size < 14 || std::memcmp(payload, "Exif\0\0", 6) != 0)
        return 1;
    const uchar* tiff = payload + 6;
    const qsizetype tiffSize = size - 6;
    bool bigEndian;
    if (std::memcmp(tiff, "MM", 2) == 0)
        bigEndian = true;
    else if (std::memcmp(tiff, "II", 2) == 0)
        bigEndian = false;
    else
        return 1;
    const TiffReader reader(tiff, tiffSize, bigEndian);
    if (reader.word(2) != 42)
        return 1;
    const qsizetype ifd = reader.dword(4);
    if (!reader.has(ifd, 2))
        return 1;
    const int entries = reader.word(ifd);
    for (int i = 0; i < entries; ++i) {
        const qsizetype entry = ifd + 2 + qsizetype(i) * 12;
        if (!reader.has(entry, 12))
            return 1;
        if (reader.word(entry) == kOrientationTag && reader.word(entry + 2) == kShortType) {
            const int value = reader.word(entry + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

QImage applyExifOrientation(const QImage& image, int orientation)
{
    const QTransform clockwise = QTransform().rotate(90);
    const QTransform anticlockwise = QTransform().rotate(270);
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    case 5: return image.transformed(clockwise).mirrored(true, false);
    case 6: return image.transformed(clockwise);
    case 7: return image.transformed(clockwise).mirrored(false, true);
    case 8: return image.transformed(anticlockwise);
    default: return image;
    }
}

}  // namespace pictavo
