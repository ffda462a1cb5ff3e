#pragma once
// Camera RAW files (DNG, CR2, CR3, NEF, ARW, ORF, RW2, RAF, PEF ...), read by
// LibRaw. For the screen, a picture shown smaller than its natural size comes
// from the JPEG preview the camera embedded when that can stand for it
// (preview_stand_in.h), decoded as a JPEG file is; else from the sensor
// data, at half size where that is still large enough. Printing decodes the
// sensor data whole. The camera's orientation is applied either way.

#include <QFile>
#include <QSize>
#include <optional>

#include "core/pictures/camera_format_readers.h"
#include "core/pictures/picture.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

// `file` is open for reading. The size the camera's processing gives,
// upright; empty when the file cannot be read as a RAW picture.
std::optional<QSize> readRawNaturalSize(QFile& file);

// `file` is open for reading. The embedded preview is decoded by `decodeJpeg`.
PictureResult loadRawPicture(QFile& file, QSize maxDecodeSize, DecodeQuality quality,
                             JpegInMemoryDecoder decodeJpeg);

}  // namespace pictavo
