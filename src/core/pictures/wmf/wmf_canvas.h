#pragma once
// Where the records land: a painter, the picture's target rectangle in it and
// the work budget; or, with no painter, a measure of the bounds that drawing
// would cover.

#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <optional>

#include "core/pictures/wmf/wmf_budget.h"

namespace pictavo::wmf::detail {

class Canvas {
public:
    // Measures instead of drawing when `painter` is null.
    Canvas(QPainter* painter, const QRectF& target);

    // Saves the painter's state and clips it to the target; end() restores it.
    void begin();
    void end();

    bool measuring() const { return painter_ == nullptr; }
    QPainter* painter() const { return painter_; }
    const QRectF& target() const { return target_; }
    // Anything further than this from the picture is drawn nowhere.
    const QRectF& far() const { return far_; }
    // The painter's own transform when playing started.
    const QTransform& base() const { return base_; }
    // One device pixel in painter units.
    double pixel() const { return pixel_; }
    // Text needs a GUI application for its fonts.
    bool textAllowed() const { return textAllowed_; }

    WorkBudget& budget() { return budget_; }
    bool charge(double work) { return budget_.charge(work); }
    // The device pixels of `painterRect` that fall on the picture.
    double deviceArea(const QRectF& painterRect) const;

    // Geometry this far around the picture is cut away before Qt sees it.
    QRectF safeRect(double penWidth) const;
    // `r` as whole pixels, within far() so that no coordinate overflows.
    QRect pixels(const QRectF& r) const;

    // Clips drawing to the target and `clip` (painter coordinates) within it.
    void clipTo(const std::optional<QRegion>& clip);
    // Fills `rect` (painter coordinates), or notes it when measuring.
    void fillRect(const QRectF& rect, const QBrush& brush,
                  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);

    // Measuring: adds `painterRect` to the bounds drawn.
    void note(const QRectF& painterRect);
    std::optional<QRectF> bounds() const;

private:
    QPainter* painter_;
    QRectF target_;
    QRectF far_;
    QTransform base_;
    double pixel_ = 1.0;
    bool textAllowed_ = false;
    QRegion baseClip_;  // the target, within any clip the painter had
    WorkBudget budget_;
    std::optional<QRectF> measured_;
};

}  // namespace pictavo::wmf::detail
