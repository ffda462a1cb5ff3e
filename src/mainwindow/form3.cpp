#include "mainwindow/form3.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/display/file_display.h"
#include "core/display/picture_zoom.h"
#include "core/forms/screen.h"
#include "core/forms/twips.h"
#include "core/pictures/picture_loader.h"
#include "system/globals.h"

namespace pictavo {

namespace {
// The main window decodes its picture for the picture area. When that is
// smaller than the screen shows it, decode it again for the screen, so the
// full-screen picture is sharp. A file that changed since keeps the old one.
BoxPicture sharpForScreen(const BoxPicture& picture, QSize screen) {
    if (picture.isNull() || picture.sourcePath.isEmpty()) return picture;
    QSize shown = picture.naturalPixels;
    if (shown.width() > screen.width() || shown.height() > screen.height())
        shown = shown.scaled(screen, Qt::KeepAspectRatio);
    // One pixel of slack for the decoder's rounding.
    if (picture.image.width() + 1 >= shown.width() && picture.image.height() + 1 >= shown.height())
        return picture;
    const PictureResult loaded = loadPicture(picture.sourcePath, screen, 1440.0 / twipsPerPixelX());
    if (!loaded.ok() || loaded.picture.naturalSize != picture.naturalPixels) return picture;
    return FileDisplay::toBox(loaded.picture);
}
}  // namespace

Form3::Form3(FullScreenControls main) : main_(std::move(main)) {
    setObjectName(QStringLiteral("Form3"));
    Image1 = new ImageBox(this, "Image1", {0, -60, 2415, 1335}, false);
    Image1Zoom = new PictureZoom(Image1);
    connect(this, &Form3::visibilityChanged, Image1Zoom, [this] {
        if (!visible_) Image1Zoom->fit();
    });
}

void Form3::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    emit visibilityChanged();
}

void Form3::setRect(TwipsRect rect) {
    rect_ = rect;
    emit geometryChanged();
}

void Form3::redisplay() {
    Image1->setVisible(false);
    const QSize screen = screenSizePixels();
    setRect({0, 0, pixelsToTwipsX(screen.width()), pixelsToTwipsY(screen.height())});
    const int screenWidth = rect_.width;
    const int screenHeight = rect_.height;

    // With stretching off the box takes the picture's natural size.
    Image1->setStretch(false);
    Image1->setWidth(10);
    Image1->setHeight(10);
    Image1->setPicture(sharpForScreen(main_.Image1->picture(), screen));
    NaturalHeight = Image1->height();
    NaturalWidth = Image1->width();

    // Scaled down to fit, never enlarged.
    if (!(Image1->width() < screenWidth && Image1->height() < screenHeight)) {
        const double ratio =
            std::max(double(NaturalWidth) / screenWidth, double(NaturalHeight) / screenHeight);
        Image1->setWidth(static_cast<int>(std::lround(NaturalWidth / ratio)));
        Image1->setHeight(static_cast<int>(std::lround(NaturalHeight / ratio)));
        Image1->setStretch(true);
    }
    Image1->setTop((screenHeight - Image1->height()) / 2);
    Image1->setLeft((screenWidth - Image1->width()) / 2);

    Image1->setVisible(true);
    main_.setMainWindowVisible(false);
    setVisible(true);
}

}  // namespace pictavo
