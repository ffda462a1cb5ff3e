#include "core/display/picture_zoom.h"

#include <QMetaObject>
#include <QPainter>

#include "core/forms/controls.h"
#include "core/forms/twips.h"

namespace pictavo {

namespace {
// A stand-in this much smaller than the level still counts as sharp enough.
constexpr double kSharpEnough = 1.01;
}  // namespace

// Parenting to the box deletes the zoom with it; the first refit takes the box's current picture.
PictureZoom::PictureZoom(ImageBox* box, FullPictureLoader::Load load)
    : QObject(box), box_(box), loader_(std::move(load)) {
    connect(box_, &Control::changed, this, &PictureZoom::refit);
    refit();
}

PictureZoom::~PictureZoom() = default;

bool PictureZoom::hasPicture() const { return box_->hasPicture() && !area_.isEmpty(); }

void PictureZoom::setArea(QSize view, QRect fitted) {
    if (view == area_ && fitted == fitted_) return;
    area_ = view;
    fitted_ = fitted;
    refit();
}

void PictureZoom::refit() {
    const bool wasZoomed = zoomed();
    // The view starts fitted for the box's picture at natural size. Emitting only when it was
    // zoomed is enough, since a fitted view paints nothing.
    view_.reset(ZoomLayout{box_->picture().naturalPixels, area_, fitted_});
    loader_.cancel();
    full_ = QImage();
    fullFailed_ = false;
    if (wasZoomed) emit changed();
}

void PictureZoom::fit() { applied(view_.fit()); }

void PictureZoom::doubleClick(QPointF at) {
    if (hasPicture()) applied(view_.toggle(at));
}

void PictureZoom::wheel(int angleDelta, QPointF at) {
    if (hasPicture()) applied(view_.wheel(angleDelta, at));
}

void PictureZoom::pinch(double scaleDelta, QPointF at) {
    if (hasPicture()) applied(view_.pinch(scaleDelta, at));
}

void PictureZoom::drag(QPointF delta) {
    if (hasPicture()) applied(view_.panBy(delta));
}

bool PictureZoom::key(int key, Qt::KeyboardModifiers modifiers) {
    const ZoomCommand command = zoomCommandForKey(key, modifiers);
    switch (command) {
        case ZoomCommand::None:
            return false;
        case ZoomCommand::PanLeft:
        case ZoomCommand::PanRight:
        case ZoomCommand::PanUp:
        case ZoomCommand::PanDown:
            if (!zoomed()) return false;
            break;
        default:
            break;
    }
    // A zoom key is taken, and returns true, even with no picture to act on; only the arrows are
    // left to the window while fitted.
    if (hasPicture()) applied(view_.command(command));
    return true;
}

void PictureZoom::applied(bool changed) {
    if (!changed) return;
    if (view_.fitted()) {
        // The view moved on: the full picture goes, decoded or not.
        loader_.cancel();
        full_ = QImage();
        fullFailed_ = false;
    } else if (needsFullPicture() && !decodeQueued_) {
        // Started once the event loop runs again, after the magnified frame
        // is painted: a decode waking on the other core would slow it.
        decodeQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                decodeQueued_ = false;
                // Checked again because by the time this runs the view may be fitted, or the
                // decode no longer wanted.
                if (zoomed() && needsFullPicture()) decodeFullPicture();
            },
            Qt::QueuedConnection);
    }
    emit this->changed();
}

bool PictureZoom::needsFullPicture() const {
    const BoxPicture& shown = box_->picture();
    if (!full_.isNull() || fullFailed_ || loader_.busy() || shown.sourcePath.isEmpty())
        return false;
    const double standIn = double(shown.image.width()) / shown.naturalPixels.width();
    return view_.scale() > standIn * kSharpEnough;
}

void PictureZoom::decodeFullPicture() {
    const BoxPicture& shown = box_->picture();
    // 1440 twips make an inch, so 1440 / twipsPerPixelX is the screen's pixels per inch.
    const PictureRequest request{shown.sourcePath, QSize(), 1440.0 / twipsPerPixelX(),
                                 DecodeQuality::Full};
    loader_.load(request, [this](PictureResult result) { takeFullPicture(std::move(result)); });
}

void PictureZoom::takeFullPicture(PictureResult result) {
    const BoxPicture& shown = box_->picture();
    // A file changed since it was shown keeps its stand-in: the full picture
    // would show something else.
    if (!result.ok() || result.picture.stamp != shown.sourceStamp ||
        result.picture.naturalSize != shown.naturalPixels) {
        // Marking the failure stops needsFullPicture from asking again until refit clears it.
        fullFailed_ = true;
        return;
    }
    full_ = std::move(result.picture.image);
    emit changed();
}

void PictureZoom::paint(QPainter& painter) const {
    if (!zoomed() || !box_->hasPicture()) return;
    const QRect source = view_.source();
    if (source.isEmpty()) return;
    const bool sharp = !full_.isNull();
    const QImage& image = sharp ? full_ : box_->picture().image;
    const QSize natural = view_.layout().picture;
    const double across = double(image.width()) / natural.width();
    const double down = double(image.height()) / natural.height();
    const QRectF from(source.x() * across, source.y() * down, source.width() * across,
                      source.height() * down);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !sharp || view_.scale() < 1);
    painter.drawImage(view_.target(), image, from);
}

}  // namespace pictavo
