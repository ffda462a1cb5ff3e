#pragma once
// Windows Metafile player: plays the records of a placeable or plain WMF
// onto a QPainter. Damaged or hostile files give no picture, never a crash
// or a hang.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace pictavo::wmf {

// The picture's natural size in pixels at the given logical DPI, read from
// the header alone; empty when the data is not a WMF picture.
std::optional<QSize> naturalSize(const QByteArray& data, double logicalDpi = 96.0);

// Renders the picture scaled to exactly `size` pixels on a transparent
// background; empty when the data is not a WMF picture.
std::optional<QImage> render(const QByteArray& data, QSize size, double logicalDpi = 96.0);

}  // namespace pictavo::wmf
