/*
 * Draws an ImageBox and routes zoom input to its PictureZoom. followBox copies the box's state
 * into the widget and hands the zoom the size of its area plus the fitted picture's rectangle in
 * area coordinates. followZoom then sets the widget's geometry, accessible text and cursor after
 * each zoom change. Wheel, double-click and pinch events all pass through gesture(), which turns
 * parent coordinates into area coordinates. A drag passes screen deltas instead. In Window mode an
 * event filter on the parent feeds in its gestures and resizes as well.
 */
#include "mainwindow/ui/zoom_image_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/display/picture_zoom.h"
#include "core/forms/controls.h"
#include "core/forms/twips.h"

namespace pictavo {

ZoomImageWidget::ZoomImageWidget(ImageBox* box, PictureZoom* zoom, ZoomArea area, QWidget* parent)
    : QWidget(parent), box_(box), zoom_(zoom), area_(area) {
    setObjectName(box->name());
    // In a window of its own the window takes the keys and hands them over.
    setFocusPolicy(area == ZoomArea::Box ? Qt::StrongFocus : Qt::NoFocus);
    // The filter lets gestures and resizes of the whole full-screen window reach the zoom, not
    // only those over this widget.
    if (area == ZoomArea::Window) parent->installEventFilter(this);
    connect(box_, &Control::changed, this, &ZoomImageWidget::followBox);
    connect(zoom_, &PictureZoom::changed, this, &ZoomImageWidget::followZoom);
    // Sets up the box state, the zoom area and, through followZoom, the geometry.
    followBox();
}

QRect ZoomImageWidget::boxRect() const {
    const TwipsRect r = box_->rect();
    return QRect(twipsToPixelsX(r.left), twipsToPixelsY(r.top), twipsToPixelsX(r.width),
                 twipsToPixelsY(r.height));
}

QRect ZoomImageWidget::innerRect() const {
    const int b = box_->borderPixels();
    // For example, a 100×80 box with a 2-pixel border gives a 96×76 rectangle, offset by (2, 2).
    return boxRect().adjusted(b, b, -b, -b);
}

QRect ZoomImageWidget::areaRect() const {
    return area_ == ZoomArea::Window ? parentWidget()->rect() : innerRect();
}

// The pointer's position names the device pixel it is on; what is under the
// pointer is that pixel's middle.
QPointF ZoomImageWidget::toArea(QPointF parentPoint) const {
    // For example, a pointer at (10, 20) over an area whose top-left is (2, 2) maps to (8.5,
    // 18.5).
    return parentPoint + QPointF(0.5, 0.5) - areaRect().topLeft();
}

void ZoomImageWidget::followBox() {
    setVisible(box_->visible());
    setEnabled(box_->enabled());
    setAccessibleName(box_->name());
    const QRect inner = innerRect();
    QRect fitted = inner;
    // An unstretched picture keeps its natural pixel size from the inner top-left corner. A
    // stretched box, or one with no picture, fits the whole inner rectangle.
    if (!box_->stretch() && box_->hasPicture())
        fitted = QRect(inner.topLeft(), box_->picture().naturalPixels);
    const QRect area = areaRect();
    // The fitted rectangle is shifted into area coordinates. In Window mode the area is the
    // parent's own rectangle at (0, 0), so it stays as it is.
    zoom_->setArea(area.size(), fitted.translated(-area.topLeft()));
    followZoom();
}

void ZoomImageWidget::followZoom() {
    const bool zoomed = zoom_->zoomed();
    // Only when zoomed in Window mode does the widget grow over the whole parent. Otherwise it
    // sits at the box.
    setGeometry(zoomed && area_ == ZoomArea::Window ? parentWidget()->rect() : boxRect());
    setAccessibleDescription(box_->hasPicture() ? zoom_->levelText() : QString());
    if (!zoomed)
        unsetCursor();
    else if (!dragging_)
        setCursor(Qt::OpenHandCursor);
    update();
}

void ZoomImageWidget::paintBorder(QPainter& p) const {
    if (box_->borderPixels() == 0) return;
    // A sunken single border, two pixels on each side.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(1, 1, width() - 2, 1);
    p.drawLine(1, 1, 1, height() - 2);
    p.setPen(Qt::white);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

void ZoomImageWidget::paintFitted(QPainter& p) const {
    const BoxPicture& pic = box_->picture();
    if (pic.isNull()) return;
    const int b = box_->borderPixels();
    // An unstretched picture larger than the box is drawn at full size, so the clip is taken from
    // the unchanged inner rectangle to crop it at the border.
    QRect inner = rect().adjusted(b, b, -b, -b);
    if (!box_->stretch()) inner.setSize(pic.naturalPixels);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect().adjusted(b, b, -b, -b));
    p.drawImage(inner, pic.image);
}

void ZoomImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (area_ == ZoomArea::Box) paintBorder(p);
    if (!zoom_->zoomed()) {
        paintFitted(p);
        return;
    }
    // The area is in the parent's coordinates, and subtracting pos() turns it into this widget's
    // coordinates. In Box mode it becomes (b, b) inside the border.
    const QRect area = areaRect().translated(-pos());
    p.setClipRect(area);
    p.translate(area.topLeft());
    zoom_->paint(p);
}

// Returns true when the zoom used the event. A double click with any button but the left one falls
// through, and so does a wheel turn with no vertical part, such as a horizontal scroll.
bool ZoomImageWidget::gesture(QEvent* event, QPointF parentPoint) {
    const QPointF at = toArea(parentPoint);
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            zoom_->doubleClick(at);
            return true;
        case QEvent::Wheel: {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta == 0) return false;
            zoom_->wheel(delta, at);
            return true;
        }
        case QEvent::NativeGesture: {
            auto* pinch = static_cast<QNativeGestureEvent*>(event);
            switch (pinch->gestureType()) {
                case Qt::BeginNativeGesture:
                case Qt::EndNativeGesture:
                    zoom_->endGesture();
                    return true;
                case Qt::ZoomNativeGesture:
                    zoom_->pinch(pinch->value(), at);
                    return true;
                // The smart-zoom gesture acts like a double click.
                case Qt::SmartZoomNativeGesture:
                    zoom_->doubleClick(at);
                    return true;
                default:
                    return false;
            }
        }
        default:
            return false;
    }
}

void ZoomImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // gesture() takes parent coordinates, so the widget's local position is mapped up first.
    if (gesture(event, mapToParent(event->position())))
        event->accept();
    else
        QWidget::mouseDoubleClickEvent(event);
}

void ZoomImageWidget::wheelEvent(QWheelEvent* event) {
    if (gesture(event, mapToParent(event->position())))
        event->accept();
    else
        event->ignore();
}

bool ZoomImageWidget::event(QEvent* event) {
    // QWidget has no virtual handler for native gestures, so they are caught here.
    if (event->type() == QEvent::NativeGesture) {
        auto* pinch = static_cast<QNativeGestureEvent*>(event);
        if (gesture(event, mapToParent(pinch->position()))) return true;
    }
    return QWidget::event(event);
}

void ZoomImageWidget::mousePressEvent(QMouseEvent* event) {
    // A drag only starts while zoomed. The start point is kept in screen coordinates so that
    // followZoom moving or resizing the widget does not skew the next delta.
    if (event->button() == Qt::LeftButton && zoom_->zoomed()) {
        dragging_ = true;
        dragFrom_ = event->globalPosition();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ZoomImageWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF now = event->globalPosition();
    // Only the step since the last move is passed on. For example, moving from (100, 100) to (103,
    // 98) drags by (3, -2).
    zoom_->drag(now - dragFrom_);
    dragFrom_ = now;
    event->accept();
}

void ZoomImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        // followZoom puts the open hand back, or clears the cursor if the drag ended the zoom.
        followZoom();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZoomImageWidget::keyPressEvent(QKeyEvent* event) {
    if (zoom_->key(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// The full-screen window: gestures over the black space around the fitted
// picture zoom too, and the zoom area follows the window's size.
bool ZoomImageWidget::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent's own events are handled; every other watched object passes through
    // untouched.
    if (watched != parentWidget()) return false;
    switch (event->type()) {
        case QEvent::Resize:
            followBox();
            // Returns false so the parent still handles its own resize.
            return false;
        case QEvent::MouseButtonDblClick:
            // The position is already in the parent's coordinates, since the parent received the
            // event, so no mapping is needed.
            return gesture(event, static_cast<QMouseEvent*>(event)->position());
        case QEvent::Wheel:
            return gesture(event, static_cast<QWheelEvent*>(event)->position());
        case QEvent::NativeGesture:
            return gesture(event, static_cast<QNativeGestureEvent*>(event)->position());
        default:
            return false;
    }
}

}  // namespace pictavo
