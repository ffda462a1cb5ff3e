#pragma once
// The EXIF orientation of a WebP file. Qt's WebP reader leaves the file's
// EXIF chunk aside, so a turned photo would show on its side.

#include <QIODevice>

namespace pictavo {

// The orientation in the EXIF chunk of the WebP in `device`, 1 to 8; 1 when
// it has none or is damaged. The device's position is kept.
int webpOrientation(QIODevice& device);

}  // namespace pictavo
