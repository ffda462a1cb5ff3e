#pragma once
// A picture box that zooms: drawn as a plain picture box while fitted, and as
// its PictureZoom paints it while zoomed. It forwards the mouse wheel, a
// double click, a drag, a touchpad pinch and the zoom keys to the zoom, and
// its accessible description reads the zoom level ("100 %").

#include <QWidget>

namespace pictavo {

class ImageBox;
class PictureZoom;

class ZoomImageWidget : public QWidget {
    Q_OBJECT
public:
    // Where a zoomed picture shows: inside the box, or over the whole window
    // that holds it (the full-screen view), whose gestures over the empty
    // space around the fitted picture count as well.
    enum class ZoomArea { Box, Window };

    ZoomImageWidget(ImageBox* box, PictureZoom* zoom, ZoomArea area, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followBox();
    void followZoom();
    // Each in the parent's coordinates.
    QRect boxRect() const;
    QRect innerRect() const;
    QRect areaRect() const;
    // A point of the parent in the zoom area's own coordinates.
    QPointF toArea(QPointF parentPoint) const;
    bool gesture(QEvent* event, QPointF parentPoint);
    void paintBorder(QPainter& painter) const;
    void paintFitted(QPainter& painter) const;

    ImageBox* box_;
    PictureZoom* zoom_;
    ZoomArea area_;
    bool dragging_ = false;
    QPointF dragFrom_;  // on the screen
};

}  // namespace pictavo
