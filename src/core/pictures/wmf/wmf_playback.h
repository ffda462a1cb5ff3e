#pragma once
// Plays the records of a metafile: the device context (map modes, window
// and viewport, current objects, colours, clipping, the SaveDC stack), the
// object table, and the drawing records, onto a QPainter.

#include <QByteArray>
#include <QRectF>
#include <optional>

#include "core/pictures/wmf/wmf_format.h"

class QPainter;

namespace pictavo::wmf::detail {

// Where the picture lies in its logical space. The default window (the one
// in force until the file sets its own) covers `window`; any window the file
// sets is mapped onto that same area, like a player that sets the window and
// viewport before it plays. `view` is the part of that space that becomes
// the picture: normally `window` itself, or the measured bounds of what a
// plain file without a window draws.
struct Frame {
    QRectF window;
    QRectF view;
    double unitsPerInch = 96.0;
};

// Plays every record onto `painter`, `frame.view` scaled to `target` (in the
// painter's coordinates) and clipped to it. The painter's state is left as it
// was. False when the records are damaged or the file exhausts its work
// budget; records that are damaged on their own are skipped.
bool play(const QByteArray& data, const Header& header, const Frame& frame, QPainter& painter,
          const QRectF& target);

// The bounds, in the frame's space, of what the records draw; empty when they
// draw nothing or are damaged.
std::optional<QRectF> measure(const QByteArray& data, const Header& header, const Frame& frame);

}  // namespace pictavo::wmf::detail
