/*
 * Tracks a view of one picture: either fitted into the layout's rectangle, or a scale with an
 * origin, the picture point in natural pixels at the view's top-left corner. Zoom steps come from
 * kLadder, skipping any not clearly above the fitted scale, and zoomTo keeps the picture point
 * under the pointer in place. Wheel and pinch deltas add up until they make a whole step. Each
 * zoom and pan ends in clampOrigin, so that source and target give the visible part for painting.
 */
#include "core/display/zoom_view.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace pictavo {

namespace {
// A step must be clearly larger than the fitted picture to be worth a stop.
constexpr double kFitSlack = 1.01;
// Scales that differ by less are the same level.
constexpr double kSameScale = 1e-9;

QString percentText(double scale) {
    const double percent = scale * 100;
    // Within 0.05 of a whole percent shows no decimal: 0.125 reads 12.5 %, 0.9999 reads 100 %.
    const bool whole = std::abs(percent - std::round(percent)) < 0.05;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);  // "1600 %"
    return locale.toString(percent, 'f', whole ? 0 : 1) + QStringLiteral(" %");
}

// The picture's first point shown along one axis: centred when the picture is
// no larger than the view, else kept between the picture's edges. `whole`
// puts it on a whole device pixel: the ladder's scales from 100 % up are
// whole numbers, so the edges' limits are whole too.
double clampedOrigin(double origin, double picture, double view, double scale, bool whole) {
    const double extent = picture * scale;
    // 400 picture pixels at scale 2 in a 1000-pixel view fill 800, leaving 100 on each side, so
    // the origin is -50.
    if (extent <= view) {
        const double margin = (view - extent) / 2;
        return -(whole ? std::round(margin) : margin) / scale;
    }
    // E.g. 4000 pixels at 0.5 in a 1000-pixel view: the origin stays between 0 and 2000.
    const double last = picture - view / scale;
    origin = std::clamp(origin, 0.0, last);
    if (whole) origin = std::clamp(std::round(origin * scale) / scale, 0.0, last);
    return origin;
}
}  // namespace

void ZoomView::reset(const ZoomLayout& layout) {
    layout_ = layout;
    fitted_ = true;
    scale_ = 1;
    origin_ = {};
    wheelSum_ = 0;
    pinchSum_ = 0;
}

double ZoomView::fittedScale() const {
    const QSize picture = layout_.picture;
    if (picture.isEmpty() || layout_.fitted.isEmpty()) return 1;
    // 4000 by 3000 fitted into 1000 by 750 gives 0.25; an empty picture or rectangle gives 1.
    return std::min(double(layout_.fitted.width()) / picture.width(),
                    double(layout_.fitted.height()) / picture.height());
}

QString ZoomView::levelText() const {
    if (fitted_) return QStringLiteral("Fitted, ") + percentText(fittedScale());
    return percentText(scale_);
}

double ZoomView::stepAbove(double scale) const {
    // Steps not clearly above the fitted scale are skipped, and kSameScale keeps a scale that
    // differs only by rounding from counting as a new step; 0 means none.
    const double lowest = fittedScale() * kFitSlack;
    for (double step : kLadder)
        if (step > scale * (1 + kSameScale) && step > lowest) return step;
    return 0;
}

double ZoomView::stepBelow(double scale) const {
    const double lowest = fittedScale() * kFitSlack;
    for (auto step = kLadder.rbegin(); step != kLadder.rend(); ++step)
        if (*step < scale * (1 - kSameScale) && *step > lowest) return *step;
    return 0;
}

bool ZoomView::zoomIn(QPointF at) {
    const double next = stepAbove(scale());
    return next > 0 && zoomTo(next, at);
}

bool ZoomView::zoomOut(QPointF at) {
    if (fitted_) return false;
    const double next = stepBelow(scale_);
    // Below the lowest step the view goes back to fitted rather than stopping.
    return next > 0 ? zoomTo(next, at) : fit();
}

bool ZoomView::toggle(QPointF at) {
    if (!fitted_) return fit();
    // From fitted: 100 % when that is clearly larger than fitted, else the first step above the
    // fitted scale.
    return zoomTo(1 > fittedScale() * kFitSlack ? 1 : stepAbove(fittedScale()), at);
}

bool ZoomView::fit() {
    if (fitted_) return false;
    reset(layout_);
    return true;
}

bool ZoomView::actualPixels(QPointF at) {
    if (1 > fittedScale() * kFitSlack) return zoomTo(1, at);
    return fit();
}

bool ZoomView::wheel(int angleDelta, QPointF at) {
    // Deltas add up per direction; a turn the other way drops what was gathered, and what is left
    // below a notch waits for the next event.
    if ((angleDelta > 0) != (wheelSum_ > 0)) wheelSum_ = 0;  // turned the other way
    wheelSum_ += angleDelta;
    bool changed = false;
    for (; wheelSum_ >= kWheelNotch; wheelSum_ -= kWheelNotch) changed |= zoomIn(at);
    for (; wheelSum_ <= -kWheelNotch; wheelSum_ += kWheelNotch) changed |= zoomOut(at);
    return changed;
}

bool ZoomView::pinch(double scaleDelta, QPointF at) {
    if ((scaleDelta > 0) != (pinchSum_ > 0)) pinchSum_ = 0;
    pinchSum_ += scaleDelta;
    bool changed = false;
    for (; pinchSum_ >= kPinchStep; pinchSum_ -= kPinchStep) changed |= zoomIn(at);
    for (; pinchSum_ <= -kPinchStep; pinchSum_ += kPinchStep) changed |= zoomOut(at);
    return changed;
}

void ZoomView::endGesture() {
    wheelSum_ = 0;
    pinchSum_ = 0;
}

bool ZoomView::panBy(QPointF viewDelta) {
    if (fitted_) return false;
    const QPointF before = origin_;
    // A drag in device pixels moves the origin by that much divided by the scale: 100 pixels at
    // 200 % is 50 picture pixels.
    origin_ -= viewDelta / scale_;
    clampOrigin();
    return origin_ != before;
}

bool ZoomView::command(ZoomCommand command) {
    const QPointF centre(layout_.view.width() / 2.0, layout_.view.height() / 2.0);
    const double across = std::max(1.0, std::round(layout_.view.width() * kPanShare));
    const double down = std::max(1.0, std::round(layout_.view.height() * kPanShare));
    switch (command) {
        case ZoomCommand::ZoomIn:
            return zoomIn(centre);
        case ZoomCommand::ZoomOut:
            return zoomOut(centre);
        case ZoomCommand::Fit:
            return fit();
        case ZoomCommand::ActualPixels:
            return actualPixels(centre);
        // Looking further left brings the picture's left part in: it moves right.
        case ZoomCommand::PanLeft:
            return panBy({across, 0});
        case ZoomCommand::PanRight:
            return panBy({-across, 0});
        case ZoomCommand::PanUp:
            return panBy({0, down});
        case ZoomCommand::PanDown:
            return panBy({0, -down});
        case ZoomCommand::None:
            break;
    }
    return false;
}

QPointF ZoomView::pictureAt(QPointF viewPoint) const {
    const QSize picture = layout_.picture;
    if (!fitted_) return origin_ + viewPoint / scale_;
    const QRect& fitted = layout_.fitted;
    if (fitted.isEmpty()) return {};
    // Fitted, the point maps through the fitted rectangle: x 550, with the rectangle at 50 and
    // 1000 wide over a 4000-pixel picture, gives 2000.
    const double x = (viewPoint.x() - fitted.x()) * picture.width() / fitted.width();
    const double y = (viewPoint.y() - fitted.y()) * picture.height() / fitted.height();
    return {std::clamp(x, 0.0, double(picture.width())),
            std::clamp(y, 0.0, double(picture.height()))};
}

bool ZoomView::zoomTo(double scale, QPointF at) {
    if (scale <= 0 || layout_.picture.isEmpty()) return false;
    const bool wasFitted = fitted_;
    const double before = scale_;
    const QPointF beforeOrigin = origin_;
    const QPointF point = pictureAt(at);
    fitted_ = false;
    scale_ = scale;
    // Choosing the origin so that `at` lands on the same picture point keeps that point under the
    // pointer, as far as clamping allows.
    origin_ = point - at / scale;
    clampOrigin();
    return wasFitted || scale_ != before || origin_ != beforeOrigin;
}

void ZoomView::clampOrigin() {
    const QSize picture = layout_.picture;
    const QSize view = layout_.view;
    const bool whole = scale_ >= 1;
    origin_ = {clampedOrigin(origin_.x(), picture.width(), view.width(), scale_, whole),
               clampedOrigin(origin_.y(), picture.height(), view.height(), scale_, whole)};
}

QRect ZoomView::source() const {
    if (fitted_) return {};
    const QSize picture = layout_.picture;
    const QSize view = layout_.view;
    // kSameScale keeps rounding error from widening the source by a pixel, e.g. an origin of
    // 2.9999999999 still starts at 3; the negative origin of a centred picture starts at 0.
    const int left = std::max(0, int(std::floor(origin_.x() + kSameScale)));
    const int top = std::max(0, int(std::floor(origin_.y() + kSameScale)));
    const int right =
        std::min(picture.width(), int(std::ceil(origin_.x() + view.width() / scale_ - kSameScale)));
    const int bottom = std::min(picture.height(),
                                int(std::ceil(origin_.y() + view.height() / scale_ - kSameScale)));
    if (right <= left || bottom <= top) return {};
    return QRect(left, top, right - left, bottom - top);
}

QRectF ZoomView::target() const {
    const QRect shown = source();
    if (shown.isEmpty()) return {};
    // The source is in whole pixels, so the target can start left of or above the view: origin
    // 10.5 at scale 4 puts x 10 at -2.
    return QRectF((shown.x() - origin_.x()) * scale_, (shown.y() - origin_.y()) * scale_,
                  shown.width() * scale_, shown.height() * scale_);
}

}  // namespace pictavo
