#pragma once
// From logical units to the picture: the map modes and their units, the
// window and viewport of the device context, and where the frame lands in
// the painter.

#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <optional>

namespace pictavo::wmf::detail {

// Map modes.
inline constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4,
                     MM_HIENGLISH = 5, MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;

// The logical units an inch of a map mode with fixed units; empty for the
// modes whose window maps onto the frame (text, isotropic, anisotropic).
std::optional<double> fixedUnitsPerInch(int mapMode);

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

// The mapping part of a device context.
struct Mapping {
    int mapMode = MM_ANISOTROPIC;
    QPointF winOrg, winExt;
    QPointF vpOrg, vpExt;
    bool vpExtSet = false;
};

// The mapping in force before the file sets its own: its window is the frame's.
Mapping initialMapping(const Frame& frame);

// Logical units to the frame's space. In a fixed map mode y runs upwards and
// device units (the viewport origin) count as pixels at 96 DPI. In the others
// the window maps onto the frame; once the file sets a viewport extent, it
// scales relative to `firstViewportExt`, the first viewport extent the file
// set (read only then). Isotropic keeps the smaller of the two scales.
QTransform logicalToFrame(const Mapping& mapping, const QPointF& firstViewportExt,
                          const Frame& frame);

// The frame's `view` onto `target`, in the painter's coordinates.
QTransform frameToTarget(const QRectF& view, const QRectF& target);

// True when logical units can be drawn with `toPainter`: finite, and neither
// collapsing a unit to nothing nor blowing it up past any picture.
bool drawable(const QTransform& toPainter);

// `extent` scaled by ScaleWindowExt or ScaleViewportExt ratios; empty when a
// ratio is zero or the result is degenerate.
std::optional<QPointF> scaledExtent(const QPointF& extent, double xNum, double xDen, double yNum,
                                    double yDen);

}  // namespace pictavo::wmf::detail
