#pragma once
// Decodes a JPEG held in memory, such as the preview a camera RAW file
// embeds, the way a JPEG file is decoded for the screen: at an eighth from
// its DC coefficients where the size shown allows, else by the image reader
// at the nearest scale it offers.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// The picture of `bytes`, whose segments `stream` was read from, at
// `storedTarget` (as stored, no EXIF turn); empty for damaged data.
std::optional<QImage> decodeInMemory(const Stream& stream, const QByteArray& bytes,
                                     QSize storedTarget);

}  // namespace pictavo::jpeg
