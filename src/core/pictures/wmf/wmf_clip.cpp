/*
 * Cuts paths down to a rectangle. For filling, each subpath, flattened to a polygon by
 * toSubpathPolygons, is clipped side by side with Sutherland-Hodgman. For stroking, each segment
 * is clipped with Liang-Barsky, and pieces that still meet stay in one subpath. Both build new
 * paths from the input's polygons.
 */
#include "core/pictures/wmf/wmf_clip.h"

#include <QPolygonF>

namespace pictavo::wmf::detail {

namespace {

// One Sutherland-Hodgman pass: keeps the side of an axis-aligned line where
// `inside` holds.
template <typename Inside, typename Cross>
QPolygonF clipEdge(const QPolygonF& in, Inside inside, Cross cross) {
    QPolygonF out;
    if (in.isEmpty()) return out;
    out.reserve(in.size() + 4);
    // Starting from the last vertex treats the polygon as closed, so the edge from the last point
    // back to the first is clipped too.
    QPointF prev = in.last();
    bool prevIn = inside(prev);
    for (const QPointF& p : in) {
        const bool pIn = inside(p);
        // An edge that crosses the line adds its crossing point, and an inside end is then kept.
        // An edge going out keeps only the crossing; one coming in keeps the crossing and its end.
        if (pIn != prevIn) out.append(cross(prev, p));
        if (pIn) out.append(p);
        prev = p;
        prevIn = pIn;
    }
    return out;
}

QPointF atX(const QPointF& a, const QPointF& b, double x) {
    // This is only called for an edge whose ends lie on opposite sides of x, so the divisor is
    // never zero. For a(0,0), b(10,20) and x 5, t is 0.5 and y is 10.
    const double t = (x - a.x()) / (b.x() - a.x());
    return QPointF(x, a.y() + t * (b.y() - a.y()));
}

QPointF atY(const QPointF& a, const QPointF& b, double y) {
    const double t = (y - a.y()) / (b.y() - a.y());
    return QPointF(a.x() + t * (b.x() - a.x()), y);
}

// Each pass feeds the next. A polygon that misses the rectangle ends with fewer than three points,
// or none.
QPolygonF clipPolygon(QPolygonF p, const QRectF& r) {
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p = clipEdge(
        p, [l](const QPointF& q) { return q.x() >= l; },
        [l](const QPointF& a, const QPointF& c) { return atX(a, c, l); });
    p = clipEdge(
        p, [rt](const QPointF& q) { return q.x() <= rt; },
        [rt](const QPointF& a, const QPointF& c) { return atX(a, c, rt); });
    p = clipEdge(
        p, [t](const QPointF& q) { return q.y() >= t; },
        [t](const QPointF& a, const QPointF& c) { return atY(a, c, t); });
    p = clipEdge(
        p, [b](const QPointF& q) { return q.y() <= b; },
        [b](const QPointF& a, const QPointF& c) { return atY(a, c, b); });
    return p;
}

// Liang-Barsky: the part of segment a-b inside r as parameters t0 <= t1.
bool clipSegment(const QPointF& a, const QPointF& b, const QRectF& r, double& t0, double& t1) {
    // Each i tests one side: p is the segment's direction across it and q is how far inside it a
    // lies. Where p is below zero the segment enters, which raises t0; where it is above zero it
    // leaves, which lowers t1. For a(-5,0), b(5,0) in 0..10, side 0 gives t0 0.5, so the piece
    // runs from 0.5 to 1.
    t0 = 0;
    t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to a side is dropped when it lies outside that side, and otherwise
        // that side sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    return true;
}

}  // namespace

QPainterPath clipForFill(const QPainterPath& path, const QRectF& rect) {
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        const QPolygonF clipped = clipPolygon(polygon, rect);
        // Fewer than three points enclose no area, so the subpath is dropped.
        if (clipped.size() < 3) continue;
        out.addPolygon(clipped);
        out.closeSubpath();
    }
    return out;
}

QPainterPath clipForStroke(const QPainterPath& path, const QRectF& rect) {
    QPainterPath out;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        if (polygon.size() < 2) continue;
        // A subpath wholly inside is kept as it is, so its joins and closing stay intact.
        if (rect.contains(polygon.boundingRect())) {
            out.addPolygon(polygon);
            if (polygon.first() == polygon.last()) out.closeSubpath();
            continue;
        }
        bool joined = false;  // the last piece ended at its segment's end
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[i + 1];
            double t0, t1;
            if (!clipSegment(a, b, rect, t0, t1)) {
                joined = false;
                continue;
            }
            const QPointF from = a + (b - a) * t0, to = a + (b - a) * t1;
            // A new subpath starts when the last piece was cut short or this one starts past its
            // segment's start, so separate pieces are never joined by a line across the cut.
            if (!joined || t0 > 0) out.moveTo(from);
            out.lineTo(to);
            // The piece reached b, which is where the next segment starts.
            joined = t1 >= 1;
        }
    }
    return out;
}

}  // namespace pictavo::wmf::detail
