#pragma once
// EXIF orientation: how a camera says the stored picture must be turned
// to show upright. 1 is upright; 5 to 8 swap width and height.

#include <QImage>
#include <QtGlobal>

namespace pictavo {

// The orientation tag of an EXIF (APP1) payload that starts with "Exif\0\0";
// 1 when there is none or the payload is damaged.
int exifOrientation(const uchar* payload, qsizetype size);
// The same, of EXIF data that starts with its TIFF header ("II" or "MM").
int tiffOrientation(const uchar* tiff, qsizetype size);

inline bool orientationSwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// The picture turned upright; it keeps its colour space.
QImage applyExifOrientation(const QImage& image, int orientation);

}  // namespace pictavo
