#pragma once
// Decodes a JPEG shown smaller than its natural size from a preview the
// camera embedded in it, when one can stand for the full image
// (preview_stand_in.h).

#include <QFile>
#include <QImage>
#include <QSize>
#include <optional>

#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// The picture at `storedTarget` (as stored, no EXIF turn) from the first
// suitable preview of `main`, the stream read from the head of `file`;
// empty when none suits.
std::optional<QImage> decodeFromPreview(QFile& file, const Stream& main, QSize storedTarget);

}  // namespace pictavo::jpeg
