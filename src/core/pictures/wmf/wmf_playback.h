#pragma once
// Plays the records of a metafile onto a QPainter, or measures what they
// draw: the loop over the records and which part handles each.

#include <QByteArray>
#include <QRectF>
#include <optional>

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_mapping.h"

class QPainter;

namespace pictavo::wmf::detail {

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
