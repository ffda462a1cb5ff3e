#pragma once
// JPEG pictures. The quick route reads the header by ourselves and decodes a
// photo shown at an eighth of its size or less from its DC coefficients;
// neither needs the image plug-ins, which also saves loading them. A picture
// wanted at full quality and its natural size (printing, zooming in) takes
// the full-size route, our own decoder on every core, with the general
// route's pixels. Every other JPEG takes the general route of the image
// readers. Before either, a camera photo shown smaller than its natural size
// is decoded from its embedded preview when that is large enough.

#include <QFile>
#include <QSize>
#include <optional>

#include "core/pictures/picture.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

// `file` is open for reading. Empty when the header cannot be read here.
std::optional<QSize> readJpegNaturalSize(QFile& file);

// `file` is open for reading. A file too large to hold in memory is out of
// memory on either route, and one whose data cannot hold the picture its
// header claims is not a picture. Only for the screen may the preview or the
// quick route serve; full quality takes the full-size or the general route.
PictureResult loadJpegPicture(QFile& file, QSize maxDecodeSize, DecodeQuality quality);

}  // namespace pictavo
