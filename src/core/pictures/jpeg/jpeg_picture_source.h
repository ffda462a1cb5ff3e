#pragma once
// The quick route for JPEG: header read by ourselves, and a photo shown at
// an eighth of its size or less decoded from its DC coefficients. Neither
// needs the image plug-ins, which also saves loading them.

#include <QFile>
#include <QSize>
#include <optional>

#include "core/pictures/picture.h"

namespace pictavo {

// `file` is open for reading. Empty when the header cannot be read here.
std::optional<QSize> readJpegNaturalSize(QFile& file);

// Empty when the quick route does not apply (the picture is shown larger
// than an eighth, or is progressive, damaged ...): the general route then
// decodes it.
std::optional<PictureResult> loadJpegAtEighth(QFile& file, QSize maxDecodeSize);

}  // namespace pictavo
