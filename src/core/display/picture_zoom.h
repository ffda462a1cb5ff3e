#pragma once
// Zoom and pan over one picture box, for the window that draws the box. The
// box's own picture, state and size never change: the rest of the program
// (the size label, printing, the full-screen view) reads the box as before.
//
// The first step shows the box's picture at once, magnified. Where that
// picture is smaller than the level needs, the full-size picture is decoded
// in the background (through the one picture loader, so upright and in sRGB)
// and replaces it when ready. It is held only while the view is zoomed: back
// to fitted, or any change of the box (a new file, an emptied box, another
// size or place), shows the picture fitted and lets it go.

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>

#include "core/display/full_picture_loader.h"
#include "core/display/zoom_view.h"

class QPainter;

namespace pictavo {

class ImageBox;

class PictureZoom : public QObject {
    Q_OBJECT
public:
    // Follows `box`, and goes with it.
    explicit PictureZoom(ImageBox* box,
                         FullPictureLoader::Load load = FullPictureLoader::defaultLoad());
    ~PictureZoom() override;

    // Where the window lays the box out, in device pixels: the area a zoomed
    // picture may fill, and where the fitted picture lies in it. A change
    // shows the picture fitted.
    void setArea(QSize view, QRect fitted);
    const ZoomView& view() const { return view_; }
    bool zoomed() const { return !view_.fitted(); }
    // The level for the user and assistive tools: "100 %", "Fitted, 13 %".
    QString levelText() const { return view_.levelText(); }

    // The user's gestures, at a point of the view's area.
    void doubleClick(QPointF at);
    void wheel(int angleDelta, QPointF at);
    void pinch(double scaleDelta, QPointF at);
    void endGesture() { view_.endGesture(); }
    void drag(QPointF delta);
    // A key press: true when it is a zoom key, which then is for the view
    // alone (the arrows only while zoomed).
    bool key(int key, Qt::KeyboardModifiers modifiers);
    // Back to fitted.
    void fit();

    // Paints the zoomed picture, the painter's origin at the area's top-left;
    // paints nothing while fitted. Only the visible part is drawn; pixels stay
    // sharp from 100 % up and are smoothed below it, and a stand-in smaller
    // than the level is smoothed too.
    void paint(QPainter& painter) const;
    // The full-size picture, while one is held.
    const QImage& fullPicture() const { return full_; }
    // The full picture is being decoded, or will be once the event loop runs.
    bool decodingFullPicture() const { return decodeQueued_ || loader_.busy(); }

signals:
    // What the view shows changed: paint again; the level may read otherwise.
    void changed();

private:
    void refit();
    void applied(bool changed);
    bool needsFullPicture() const;
    void decodeFullPicture();
    void takeFullPicture(PictureResult result);
    bool hasPicture() const;

    ImageBox* box_;
    ZoomView view_;
    QSize area_;
    QRect fitted_;
    QImage full_;
    bool fullFailed_ = false;  // the file gave no full picture: keep the stand-in
    bool decodeQueued_ = false;
    FullPictureLoader loader_;
};

}  // namespace pictavo
