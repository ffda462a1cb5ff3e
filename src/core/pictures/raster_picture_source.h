#pragma once
// Pixel pictures, decoded by Qt's image readers and plug-ins.

#include <QByteArray>
#include <QFile>
#include <QSize>
#include <optional>

#include "core/pictures/picture.h"

namespace pictavo {

// `file` is open for reading at its start; `sniffedFormat` is the format its
// leading bytes suggest, or empty to let the installed decoders decide.
std::optional<QSize> readRasterNaturalSize(QFile& file, const QByteArray& sniffedFormat);
PictureResult loadRasterPicture(QFile& file, const QByteArray& sniffedFormat, QSize maxDecodeSize);

}  // namespace pictavo
