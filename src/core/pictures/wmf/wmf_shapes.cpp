/*
 * Draws lines and shapes. Each record handler reads its points from the record words and builds a
 * QPainterPath in logical units. drawPath maps the path through s.toPainter; when the canvas is
 * measuring it only notes the bounds. Otherwise it builds the pen and brush from the device
 * context, charges the canvas budget and fills then strokes. A path reaching past the canvas's
 * safe rectangle is first cut down with clipForFill or clipForStroke. lineTo also moves dc.pos,
 * the point the next line starts from.
 */
#include "core/pictures/wmf/wmf_shapes.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "core/pictures/wmf/wmf_clip.h"
#include "core/pictures/wmf/wmf_style.h"

namespace pictavo::wmf::detail {

namespace {

// Draws `logical` with the selected pen when `stroke` and brush when `fill`.
void drawPath(PlayState& s, QPainterPath logical, bool fill, bool stroke) {
    if (!s.mappingUsable) return;
    // The fill rule follows the polygon fill mode, which is odd-even unless WINDING is set.
    logical.setFillRule(s.dc.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    QPainterPath path = s.toPainter.map(logical);
    const QRectF bounds = path.controlPointRect();
    Canvas& canvas = s.canvas;
    if (canvas.measuring()) {
        canvas.note(bounds);
        return;
    }
    const QPen pen = stroke ? qtPen(s.dc.pen, s.scaleX(), canvas.pixel(), canvas.target(), bounds)
                            : QPen(Qt::NoPen);
    const QBrush brush = fill ? qtBrush(s.dc.brush) : QBrush(Qt::NoBrush);
    // Half the pen reaches past the path on each side; the full width is used as a generous margin
    // for bounds, cost and cutting.
    const double m = pen.style() == Qt::NoPen ? 0.0 : pen.widthF();
    // The charge counts the padded device area plus a cost per path element. A refused charge
    // draws nothing.
    if (!canvas.charge(canvas.deviceArea(bounds.adjusted(-m, -m, m, m)) +
                       path.elementCount() * kCostPerPoint)) {
        return;
    }
    if (!bounds.adjusted(-m, -m, m, m).intersects(canvas.target())) return;
    const QRectF safe = canvas.safeRect(m);
    // A path wholly inside the safe rectangle goes to Qt as it is.
    const bool cut = !safe.contains(bounds);
    QPainter* painter = canvas.painter();
    if (brush.style() != Qt::NoBrush) {
        const QPainterPath area = cut ? clipForFill(path, safe) : path;
        if (cut && !canvas.charge(area.elementCount() * kCostPerPoint)) return;
        // A hatched brush in opaque background mode first fills the gaps with the background
        // colour.
        if (s.dc.brush.style == BS_HATCHED && s.dc.bkMode == OPAQUE) {
            painter->fillPath(area, s.dc.bkColor);
        }
        painter->fillPath(area, brush);
    }
    if (pen.style() != Qt::NoPen) {
        const QPainterPath line = cut ? clipForStroke(path, safe) : path;
        // The cut path is charged again, since cutting can add elements.
        if (cut && !canvas.charge(line.elementCount() * kCostPerPoint)) return;
        painter->strokePath(line, pen);
    }
}

}  // namespace

void lineTo(PlayState& s, const Record& r) {
    if (r.words() < 2) return;
    // As elsewhere, y is stored before x.
    const QPointF to(r.s(1), r.s(0));
    QPainterPath path(s.dc.pos);
    path.lineTo(to);
    drawPath(s, path, false, true);
    // The position moves even when nothing could be drawn.
    s.dc.pos = to;
}

void polygon(PlayState& s, const Record& r) {
    const bool closed = r.function == POLYGON;
    // Word 0 holds the point count, and each point follows as x then y. For example, 3 points need
    // 7 words.
    const int n = r.s(0);
    if (n <= 0 || qsizetype(n) * 2 + 1 > r.words()) return;
    QPolygonF points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) points.append(QPointF(r.s(1 + 2 * i), r.s(2 + 2 * i)));
    QPainterPath path;
    path.addPolygon(points);
    if (closed) path.closeSubpath();
    drawPath(s, path, closed, true);
}

void polyPolygon(PlayState& s, const Record& r) {
    const int polygons = r.u(0);
    if (polygons == 0 || qsizetype(polygons) + 1 > r.words()) return;
    qsizetype total = 0;
    for (int i = 0; i < polygons; ++i) total += r.u(1 + i);
    // The point total is checked before any point is read. Summing in qsizetype means many counts
    // cannot overflow.
    if (1 + polygons + total * 2 > r.words()) return;
    QPainterPath path;
    qsizetype at = 1 + polygons;
    for (int i = 0; i < polygons; ++i) {
        const int n = r.u(1 + i);
        QPolygonF points;
        points.reserve(n);
        for (int k = 0; k < n; ++k, at += 2) points.append(QPointF(r.s(at), r.s(at + 1)));
        // A polygon with no points reads nothing and is left out of the path.
        if (n == 0) continue;
        path.addPolygon(points);
        path.closeSubpath();
    }
    drawPath(s, path, true, true);
}

void rectangle(PlayState& s, const Record& r) {
    if (r.words() < 4) return;
    QPainterPath path;
    path.addRect(rectOf(r.s(3), r.s(2), r.s(1), r.s(0)));
    drawPath(s, path, true, true);
}

void roundRect(PlayState& s, const Record& r) {
    if (r.words() < 6) return;
    const QRectF box = rectOf(r.s(5), r.s(4), r.s(3), r.s(2));
    // The record gives the corner ellipse's full width and height, so they are halved and capped
    // at half the box.
    const double rx = std::min(std::abs(r.s(1)) / 2.0, box.width() / 2);
    const double ry = std::min(std::abs(r.s(0)) / 2.0, box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, rx, ry);
    drawPath(s, path, true, true);
}

void ellipse(PlayState& s, const Record& r) {
    if (r.words() < 4) return;
    QPainterPath path;
    path.addEllipse(rectOf(r.s(3), r.s(2), r.s(1), r.s(0)));
    drawPath(s, path, true, true);
}

void arc(PlayState& s, const Record& r) {
    if (r.words() < 8) return;
    const QPointF end(r.s(1), r.s(0)), start(r.s(3), r.s(2));
    const QRectF box = rectOf(r.s(7), r.s(6), r.s(5), r.s(4));
    if (box.isEmpty()) return;
    const QPointF c = box.center();
    // The arc runs from where the ellipse meets the radial through the start
    // point to where it meets the one through the end point, counterclockwise
    // as it shows. Qt's angles are parametric.
    auto angle = [&](const QPointF& p) {
        return qRadiansToDegrees(
            std::atan2(-(p.y() - c.y()) * box.width(), (p.x() - c.x()) * box.height()));
    };
    const double a1 = angle(start);
    double sweep = angle(end) - a1;
    while (sweep <= 0) sweep += 360;
    // A mirroring mapping reverses the turning direction, so the sweep is made negative to still
    // show counterclockwise. A full ellipse is left as it is.
    if (s.toPainter.m11() * s.toPainter.m22() < 0 && sweep < 360) sweep -= 360;
    QPainterPath path;
    if (r.function == PIE) {
        path.moveTo(c);
        path.arcTo(box, a1, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a1);
        path.arcTo(box, a1, sweep);
        if (r.function == CHORD) path.closeSubpath();
    }
    // Only Arc is left unfilled; Pie and Chord are filled.
    drawPath(s, path, r.function != ARC, true);
}

void setPixel(PlayState& s, const Record& r) {
    if (r.words() < 4 || !s.mappingUsable) return;
    const QPointF p = s.toPainter.map(QPointF(r.s(3), r.s(2)));
    const double pixel = s.canvas.pixel();
    // The pixel covers at least one device pixel, or one logical unit when that is larger.
    s.canvas.fillRect(QRectF(p, QSizeF(std::max(pixel, s.scaleX()), std::max(pixel, s.scaleY()))),
                      s.dc.color(r.u32(0)));
}

}  // namespace pictavo::wmf::detail
