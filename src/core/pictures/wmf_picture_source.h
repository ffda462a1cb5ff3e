#pragma once
// Metafiles are played by our own WMF player instead of an image decoder.

#include <QFile>
#include <QSize>
#include <optional>

#include "core/pictures/picture.h"

namespace pictavo {

// `file` is open for reading at its start.
std::optional<QSize> readWmfNaturalSize(QFile& file, double logicalDpi);
PictureResult loadWmfPicture(QFile& file, QSize maxDecodeSize, double logicalDpi);

}  // namespace pictavo
