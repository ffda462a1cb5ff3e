#pragma once
// What the parts of the player share while one file plays: the canvas, the
// frame and the current mapping, the device context, the object table.

#include <QPointF>
#include <QRegion>
#include <QTransform>
#include <cmath>
#include <optional>

#include "core/pictures/wmf/wmf_canvas.h"
#include "core/pictures/wmf/wmf_dc.h"
#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_mapping.h"
#include "core/pictures/wmf/wmf_object_table.h"

namespace pictavo::wmf::detail {

struct PlayState {
    // Measures instead of drawing when `painter` is null.
    PlayState(const Header& header, const Frame& frame, QPainter* painter, const QRectF& target);

    // Recomputes `toPainter` after a change of `dc.mapping`.
    void remap();
    // Sets the viewport extent and remaps.
    void setViewportExt(const QPointF& ext);
    // Replaces the device context's clip region and applies it.
    void setClip(std::optional<QRegion> clip);
    // RestoreDC (see DcStack::restore).
    void restoreDc(int which);

    // Painter units a logical unit across and down.
    double scaleX() const { return std::abs(toPainter.m11()); }
    double scaleY() const { return std::abs(toPainter.m22()); }

    const Frame frame;
    Canvas canvas;
    QTransform frameToPainter;  // identity when measuring
    Dc dc;
    DcStack saved;
    ObjectTable objects;
    // The first viewport extent the file set: later ones scale relative to it.
    // A RestoreDC does not undo it.
    std::optional<QPointF> firstViewportExt;
    QTransform toPainter;        // logical units to painter coordinates
    bool mappingUsable = false;  // false: nothing is drawn until the mapping changes
};

}  // namespace pictavo::wmf::detail
