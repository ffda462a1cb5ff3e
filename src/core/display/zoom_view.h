#pragma once
// The zoom of one picture view, without widgets: whether the picture shows
// fitted or at a scale of the ladder, which part of it shows, and how the
// gestures and keys change that. The picture's positions are in its own
// natural pixels (upright), the view's in device pixels from the top-left of
// the area a zoomed picture may fill.
//
// Fitted is the picture as the window fits it (possibly stretched out of
// proportion by the picture box); every other level keeps the proportions.
// A zoomed picture smaller than the view is centred; a larger one is panned
// no further than its edges. At 100 % and above, the picture's pixels fall
// on whole device pixels, so they are drawn sharp and without seams.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>

#include "core/display/zoom_keys.h"

namespace pictavo {

struct ZoomLayout {
    QSize picture;  // the picture's natural size
    QSize view;     // the area a zoomed picture may fill
    QRect fitted;   // where the fitted picture lies in that area
    bool operator==(const ZoomLayout&) const = default;
};

class ZoomView {
public:
    // The scales a step stops at: those between fit and 100 % that are larger
    // than the fitted picture's, then 100 % to 1600 %.
    static constexpr std::array<double, 11> kLadder = {
        1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1, 2, 4, 8, 16};
    // One notch of a mouse wheel, in eighths of a degree.
    static constexpr int kWheelNotch = 120;
    // How far a pinch spreads (the sum of its scale changes) for one step.
    static constexpr double kPinchStep = 0.25;
    // An arrow key moves the picture by this share of the view.
    static constexpr double kPanShare = 0.1;

    // Shows the picture fitted into a new layout.
    void reset(const ZoomLayout& layout);
    const ZoomLayout& layout() const { return layout_; }

    bool fitted() const { return fitted_; }
    // The scale of the fitted picture: the smaller of its two axes'.
    double fittedScale() const;
    // The scale shown: the fitted one while fitted.
    double scale() const { return fitted_ ? fittedScale() : scale_; }
    // What the level reads, for the user and assistive tools: "100 %", or
    // "Fitted, 13 %".
    QString levelText() const;

    // Each returns whether the view changed. `at` is where the pointer is:
    // the picture's point under it stays under it where the edges allow.
    bool zoomIn(QPointF at);
    bool zoomOut(QPointF at);
    // A double click: fitted to 100 % (the next step when the fitted picture
    // is already at 100 % or larger), anything else back to fitted.
    bool toggle(QPointF at);
    bool fit();
    // 100 %; fitted when the fitted picture shows at 100 % or larger.
    bool actualPixels(QPointF at);
    // A wheel's turn; a notch is one step, finer turns add up to one.
    bool wheel(int angleDelta, QPointF at);
    // A touchpad pinch's change of scale; spreads add up to a step.
    bool pinch(double scaleDelta, QPointF at);
    // Starts or ends a pinch: what was added up so far is forgotten.
    void endGesture();
    // A drag: the picture follows the pointer, within its edges.
    bool panBy(QPointF viewDelta);
    // A key's zoom command, at the view's centre.
    bool command(ZoomCommand command);

    // The picture's visible part, in whole natural pixels, and where it lies
    // in the view. Empty while fitted.
    QRect source() const;
    QRectF target() const;
    // The picture's point shown at a point of the view.
    QPointF pictureAt(QPointF viewPoint) const;

private:
    bool zoomTo(double scale, QPointF at);
    void clampOrigin();
    double stepAbove(double scale) const;
    double stepBelow(double scale) const;

    ZoomLayout layout_;
    bool fitted_ = true;
    double scale_ = 1;
    QPointF origin_;  // the picture's point at the view's top-left corner
    int wheelSum_ = 0;
    double pinchSum_ = 0;
};

}  // namespace pictavo
