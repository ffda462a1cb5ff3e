#pragma once
// HEIF pictures (HEIC from phones, AVIF), decoded by libheif: the primary
// image with its rotation and mirroring applied. Shown smaller than its
// natural size, a picture is decoded from a thumbnail the file holds when one
// can stand for it, as a camera JPEG is from its preview (preview_stand_in.h).

#include <QFile>
#include <QSize>
#include <optional>

#include "core/pictures/picture.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

// `file` is open for reading. Empty when it cannot be read as a HEIF picture.
std::optional<QSize> readHeifNaturalSize(QFile& file);

// `file` is open for reading. Only for the screen may a thumbnail serve.
PictureResult loadHeifPicture(QFile& file, QSize maxDecodeSize, DecodeQuality quality);

}  // namespace pictavo
