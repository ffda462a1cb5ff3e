/*
 * Converts pen and brush objects into QPen and QBrush for drawing. qtPen sets a width in painter
 * units, bounded below by a pixel and above by the target. It uses dash styles only for thin pens
 * and takes cap and join from the style bits. qtBrush maps solid, hatched and pattern brushes; any
 * other style becomes no brush.
 */
#include "core/pictures/wmf/wmf_style.h"

#include <algorithm>

namespace pictavo::wmf::detail {

QPen qtPen(const PenDef& def, double unitsToPainter, double pixel, const QRectF& target,
           const QRectF& pathBounds) {
    // The low four bits of the style word choose the line style.
    const int style = def.style & 0x0F;
    if (style == PS_NULL) return Qt::NoPen;
    // A zero-width pen still draws one pixel wide.
    double w = std::max(pixel, def.width * unitsToPainter);
    // A pen wider than twice the picture covers it whatever its path.
    w = std::min(w, std::max(target.width(), target.height()) * 2 + 16);
    QPen pen(def.color, w);
    // Styled pens wider than one logical unit draw solid, as in GDI. A dash
    // pattern across a huge path would cost too much: solid too.
    const double diagonal = pathBounds.width() + pathBounds.height();
    // A dash pattern needs the pen no wider than one unit and fewer than 100000 pen widths of path
    // extent.
    if (def.width <= 1 && diagonal / w < 1e5) {
        switch (style) {
            case PS_DASH:
                pen.setStyle(Qt::DashLine);
                break;
            case PS_DOT:
                pen.setStyle(Qt::DotLine);
                break;
            case PS_DASHDOT:
                pen.setStyle(Qt::DashDotLine);
                break;
            case PS_DASHDOTDOT:
                pen.setStyle(Qt::DashDotDotLine);
                break;
            default:
                break;
        }
    }
    // These bits choose the end cap, which is round unless they say square or flat.
    switch (def.style & 0x0F00) {
        case 0x0100:
            pen.setCapStyle(Qt::SquareCap);
            break;
        case 0x0200:
            pen.setCapStyle(Qt::FlatCap);
            break;
        default:
            pen.setCapStyle(Qt::RoundCap);
            break;
    }
    // These bits choose the join, which is round unless they say bevel or miter.
    switch (def.style & 0xF000) {
        case 0x1000:
            pen.setJoinStyle(Qt::BevelJoin);
            break;
        case 0x2000:
            pen.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            pen.setJoinStyle(Qt::RoundJoin);
            break;
    }
    return pen;
}

QBrush qtBrush(const BrushDef& b) {
    switch (b.style) {
        case BS_SOLID:
            return QBrush(b.color);
        case BS_HATCHED: {
            static constexpr Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,
                                                        Qt::FDiagPattern, Qt::BDiagPattern,
                                                        Qt::CrossPattern, Qt::DiagCrossPattern};
            // A hatch index past the table paints solid.
            return QBrush(b.color, b.hatch < 6 ? kHatch[b.hatch] : Qt::SolidPattern);
        }
        case BS_PATTERN:
        case BS_DIBPATTERN:
        case BS_DIBPATTERNPT:
            // A pattern brush whose image is null paints nothing.
            return b.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(b.pattern);
        default:
            return QBrush(Qt::NoBrush);
    }
}

}  // namespace pictavo::wmf::detail
