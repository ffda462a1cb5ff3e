#pragma once
// The Qt pen and brush that draw like a metafile's pen and brush.

#include <QBrush>
#include <QPen>
#include <QRectF>

#include "core/pictures/wmf/wmf_object_table.h"

namespace pictavo::wmf::detail {

// The pen for a path of `pathBounds` (painter coordinates) on a picture at
// `target`, `unitsToPainter` painter units a logical unit across, `pixel`
// painter units a device pixel.
QPen qtPen(const PenDef& pen, double unitsToPainter, double pixel, const QRectF& target,
           const QRectF& pathBounds);

QBrush qtBrush(const BrushDef& brush);

}  // namespace pictavo::wmf::detail
