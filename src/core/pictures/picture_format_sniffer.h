#pragma once

#include <QByteArray>

namespace pictavo {

// How many leading bytes sniffPictureFormat looks at.
inline constexpr int kPictureSniffBytes = 18;

// Names the format of the common pictures by their leading bytes: "jpeg",
// "png", "gif", "bmp" or "wmf"; empty for anything else. Knowing the format
// up front lets the reader open just the one decoder it needs instead of
// asking every installed decoder whether it knows the data.
QByteArray sniffPictureFormat(const QByteArray& head);

}  // namespace pictavo
