/*
 * Wraps the painter that metafile records draw into. With no painter, it instead gathers the
 * bounds those records would cover. The constructor sizes the work budget from the target's device
 * area and sets a far rectangle beyond which geometry is cut. begin() must run before any drawing:
 * it saves the painter and clips it to the target, and end() restores it. When drawing, clip
 * changes and fills charge the budget first and are skipped once it refuses.
 */
#include "core/pictures/wmf/wmf_canvas.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace pictavo::wmf::detail {

namespace {

// The device pixels the target covers; nothing when measuring.
double targetArea(const QPainter* painter, const QRectF& target) {
    // Measuring draws no pixels, so the budget gets only its fixed allowance.
    if (!painter) return 0.0;
    const QRectF device = painter->worldTransform().mapRect(target);
    return device.width() * device.height();
}

// A float rectangle as pixels, clamped to `bound` first so that no far-away
// coordinate overflows an int.
QRect pixelRect(const QRectF& r, const QRectF& bound) {
    // Clamping before rounding keeps every coordinate inside int. A rectangle that rounds to zero
    // width or height gives an empty QRect.
    QRectF c = r & bound;
    if (c.isEmpty()) return {};
    const QPoint tl(qRound(c.left()), qRound(c.top()));
    const QPoint br(qRound(c.right()), qRound(c.bottom()));
    if (br.x() <= tl.x() || br.y() <= tl.y()) return {};
    // QRect's right and bottom are inclusive, so the rounded corner moves in by one: 0.4 to 10.6
    // rounds to 0 and 11, which gives pixels 0 to 10.
    return QRect(tl, br - QPoint(1, 1));
}

}  // namespace

Canvas::Canvas(QPainter* painter, const QRectF& target)
    : painter_(painter), target_(target), budget_(targetArea(painter, target)) {
    if (!painter_) {
        // With no target to stay near, far() spans a billion units each way, which still rounds
        // into int in pixels().
        far_ = QRectF(-1e9, -1e9, 2e9, 2e9);
        return;
    }
    base_ = painter_->worldTransform();
    const double det = std::abs(base_.determinant());
    // A transform scales area by its determinant, so its square root is the linear scale: a scale
    // of 2 gives det 4 and a pixel of 0.5. A singular or non-finite transform falls back to 1.
    pixel_ = det > 0 && std::isfinite(det) ? 1.0 / std::sqrt(det) : 1.0;
    // A 100×50 target at the origin gets a margin of 464, so far() runs from -464 to 564 across.
    const double margin = std::max(target_.width(), target_.height()) * 4 + 64;
    far_ = target_.adjusted(-margin, -margin, margin, margin);
    textAllowed_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void Canvas::begin() {
    if (!painter_) return;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
    // The base clip is worked out once here. Every later clipTo() intersects with it, so a
    // record's clip never reaches past the target or any clip the caller had set.
    baseClip_ = QRegion(pixels(target_));
    if (painter_->hasClipping()) baseClip_ &= painter_->clipRegion();
    clipTo(std::nullopt);
}

void Canvas::end() {
    if (painter_) painter_->restore();
}

double Canvas::deviceArea(const QRectF& painterRect) const {
    // Both rectangles go through the starting transform and are intersected, so only area that
    // lands on the target is charged; a rect off the target costs nothing.
    const QRectF d = base_.mapRect(painterRect) & base_.mapRect(target_);
    return d.isEmpty() ? 0.0 : d.width() * d.height();
}

QRectF Canvas::safeRect(double penWidth) const {
    // The margin is the larger side plus the pen on both sides plus 16: a 100×50 target with pen 3
    // gives 122.
    const double m = std::max(target_.width(), target_.height()) + 2 * penWidth + 16;
    return target_.adjusted(-m, -m, m, m);
}

QRect Canvas::pixels(const QRectF& r) const { return pixelRect(r, far_); }

void Canvas::clipTo(const std::optional<QRegion>& clip) {
    if (!painter_) return;
    QRegion region = baseClip_;
    if (clip) region &= *clip;
    // Setting a clip costs in proportion to its rectangles.
    if (!charge(double(region.rectCount()) * kCostPerClipRect)) return;
    painter_->setClipRegion(region);
}

void Canvas::fillRect(const QRectF& rect, const QBrush& brush, QPainter::CompositionMode mode) {
    if (!painter_) {
        note(rect);
        return;
    }
    // The charge comes first, so a fill that breaks the budget is not drawn, and neither is any
    // later one.
    if (!charge(deviceArea(rect)) || !rect.intersects(target_)) return;
    painter_->save();
    painter_->setCompositionMode(mode);
    // Cutting to far() keeps huge rectangles away from Qt's rasteriser.
    painter_->fillRect(rect & far_, brush);
    painter_->restore();
}

void Canvas::note(const QRectF& painterRect) {
    // The first note starts the bounds; later ones widen them.
    measured_ = measured_ ? measured_->united(painterRect) : painterRect;
}

std::optional<QRectF> Canvas::bounds() const { return measured_; }

}  // namespace pictavo::wmf::detail
