/*
 * Converts a decoded picture to sRGB in place, and leaves null pictures, pictures without a
 * readable profile, and pictures already in sRGB as they are.
 */
#include "core/pictures/srgb_conversion.h"

#include <QColorSpace>

namespace pictavo {

void convertToSrgb(QImage& image) {
    const QColorSpace space = image.colorSpace();
    if (image.isNull() || !space.isValid() || space == QColorSpace::SRgb) return;
    image.convertToColorSpace(QColorSpace::SRgb);
}

}  // namespace pictavo
