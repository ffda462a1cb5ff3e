/*
 * Builds the transforms that take a record's logical coordinates to the painter in two stages:
 * logicalToFrame follows the current map mode, window and viewport into the frame's space, and
 * frameToTarget fits the frame's view onto the target rectangle. drawable screens the product of
 * the two before anything is drawn, and scaledExtent screens the ScaleWindowExt and
 * ScaleViewportExt ratios.
 */
#include "core/pictures/wmf/wmf_mapping.h"

#include <algorithm>
#include <cmath>

namespace pictavo::wmf::detail {

namespace {

// Zero counts as positive, so an axis with zero extent keeps its direction.
double sign(double v) { return v < 0 ? -1.0 : 1.0; }

}  // namespace

std::optional<double> fixedUnitsPerInch(int mapMode) {
    switch (mapMode) {
        case MM_LOMETRIC:
            return 254.0;
        case MM_HIMETRIC:
            return 2540.0;
        case MM_LOENGLISH:
            return 100.0;
        case MM_HIENGLISH:
            return 1000.0;
        case MM_TWIPS:
            return 1440.0;
        default:
            return std::nullopt;
    }
}

Mapping initialMapping(const Frame& frame) {
    Mapping mapping;
    mapping.winOrg = frame.window.topLeft();
    mapping.winExt = QPointF(frame.window.width(), frame.window.height());
    return mapping;
}

QTransform logicalToFrame(const Mapping& m, const QPointF& firstViewportExt, const Frame& frame) {
    const QRectF& f = frame.window;
    double sx, sy, tx, ty;
    if (const std::optional<double> fixedUnits = fixedUnitsPerInch(m.mapMode)) {
        // Example: MM_LOMETRIC (254 units an inch) in a 96-unit frame gives k = 96/254, about
        // 0.378 frame units per logical unit; sy is negated so y runs upwards.
        const double k = frame.unitsPerInch / *fixedUnits;
        const double dev = frame.unitsPerInch / 96.0;
        sx = k;
        sy = -k;
        tx = f.left() + m.vpOrg.x() * dev - m.winOrg.x() * sx;
        ty = f.top() + m.vpOrg.y() * dev - m.winOrg.y() * sy;
    } else {
        const QPointF ref = m.vpExtSet ? firstViewportExt : m.winExt;
        // Example: a 1000-wide frame and a window extent of 500 give devX 2, and with no viewport
        // extent the ratio is only the extent's sign, so sx is 2. A zero extent makes the scale
        // infinite or NaN, which drawable rejects.
        const double devX = f.width() / std::abs(ref.x());
        const double devY = f.height() / std::abs(ref.y());
        const double ratioX = m.vpExtSet ? m.vpExt.x() / m.winExt.x() : sign(m.winExt.x());
        const double ratioY = m.vpExtSet ? m.vpExt.y() / m.winExt.y() : sign(m.winExt.y());
        sx = ratioX * devX;
        sy = ratioY * devY;
        if (m.mapMode == MM_ISOTROPIC) {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = sign(sx) * s;
            sy = sign(sy) * s;
        }
        tx = f.left() + m.vpOrg.x() * devX - m.winOrg.x() * sx;
        ty = f.top() + m.vpOrg.y() * devY - m.winOrg.y() * sy;
    }
    return QTransform(sx, 0, 0, sy, tx, ty);
}

QTransform frameToTarget(const QRectF& view, const QRectF& target) {
    QTransform t;
    t.translate(target.left(), target.top());
    // Example: view (0,0,100,50) onto target (10,10,200,100) scales by 2 both ways, so the view's
    // point (50,25) lands at (110,60).
    t.scale(target.width() / view.width(), target.height() / view.height());
    t.translate(-view.left(), -view.top());
    return t;
}

bool drawable(const QTransform& t) {
    const double ax = std::abs(t.m11()), ay = std::abs(t.m22());
    return std::isfinite(t.m11()) && std::isfinite(t.m22()) && std::isfinite(t.dx()) &&
           std::isfinite(t.dy()) && ax > 1e-9 && ay > 1e-9 && ax < 1e9 && ay < 1e9;
}

std::optional<QPointF> scaledExtent(const QPointF& extent, double xNum, double xDen, double yNum,
                                    double yDen) {
    if (xDen == 0 || yDen == 0 || xNum == 0 || yNum == 0) return std::nullopt;
    const QPointF scaled(extent.x() * xNum / xDen, extent.y() * yNum / yDen);
    const double ax = std::abs(scaled.x()), ay = std::abs(scaled.y());
    if (ax < 1e-6 || ay < 1e-6 || ax > 1e9 || ay > 1e9) return std::nullopt;
    return scaled;
}

}  // namespace pictavo::wmf::detail
