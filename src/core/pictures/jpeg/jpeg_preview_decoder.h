#pragma once
// Decodes a JPEG shown smaller than its natural size from a preview the
// camera embedded in it, when one is good enough to stand for the full
// image: at least the size shown, of the same aspect within 1 %, and not
// letterboxed with black bars.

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

// Whether the top and bottom rows, or the left and right columns, of `image`
// are black throughout: bars that fill a preview out to another aspect.
bool hasBlackBars(const QImage& image);

}  // namespace pictavo::jpeg
