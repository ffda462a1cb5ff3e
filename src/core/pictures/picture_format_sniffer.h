#pragma once

#include <QByteArray>
#include <QString>

namespace pictavo {

// How many leading bytes sniffPictureFormat looks at.
inline constexpr int kPictureSniffBytes = 18;

// Names the format of the common pictures by their leading bytes: "jpeg",
// "png", "gif", "bmp", "wmf", "heif" (HEIC and AVIF) or "raw" (the camera
// RAW files with a signature of their own); empty for anything else. Knowing the format
// up front lets the reader open just the one decoder it needs instead of
// asking every installed decoder whether it knows the data.
QByteArray sniffPictureFormat(const QByteArray& head);

// The same for the file `fileName`, and "raw" also for the camera RAW files
// laid out as TIFF (DNG, CR2, NEF, ARW ...), which only their ending tells
// from a TIFF picture.
QByteArray pictureFormatOf(const QByteArray& head, const QString& fileName);

}  // namespace pictavo
