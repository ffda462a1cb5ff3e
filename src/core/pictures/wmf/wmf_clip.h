#pragma once
// Cutting far-reaching geometry down to the area near the picture before
// Qt rasterises it: Qt's cost grows with a path's extent even where nothing
// shows, so a hostile metafile could stall it with a few huge shapes.

#include <QPainterPath>
#include <QRectF>

namespace pictavo::wmf::detail {

// What of `path` lies inside `rect`, for filling: every subpath, curves
// flattened, clipped as a polygon. Inside `rect` it fills the same pixels
// under either fill rule.
QPainterPath clipForFill(const QPainterPath& path, const QRectF& rect);

// What of `path`'s lines lies inside `rect`, for stroking: every segment
// clipped, the pieces that stay joined kept as one subpath. A subpath that
// needs no clipping is kept whole, closed if it ends where it starts.
QPainterPath clipForStroke(const QPainterPath& path, const QRectF& rect);

}  // namespace pictavo::wmf::detail
