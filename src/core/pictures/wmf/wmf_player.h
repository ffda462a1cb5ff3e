#pragma once
// Windows Metafile player: plays the records of a placeable or plain WMF
// onto a QPainter. Damaged or hostile files give no picture, never a crash
// or a hang.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <optional>

class QPainter;

namespace pictavo::wmf {

// The picture's natural size in pixels at the given logical DPI, read from
// the header alone; empty when the data is not a WMF picture.
std::optional<QSize> naturalSize(const QByteArray& data, double logicalDpi = 96.0);

// Renders the picture scaled to exactly `size` pixels on a transparent
// background; empty when the data is not a WMF picture.
std::optional<QImage> render(const QByteArray& data, QSize size, double logicalDpi = 96.0);

// True when the data starts with a WMF header (placeable or plain). Reads
// the header only: a true answer does not promise that the records play.
bool looksLikeWmf(const QByteArray& data);

// Plays the picture onto `painter` (a printer, a PDF, an image), its frame
// scaled to `target` in the painter's coordinates and clipped to it, as
// vectors where the device keeps them. The painter's state is left as it
// was. False when the data is not a WMF picture or is damaged.
bool paint(const QByteArray& data, QPainter& painter, const QRectF& target);

}  // namespace pictavo::wmf
