// Zooming a picture box: the box's own picture magnified at once, the full
// picture decoded through the one loader for every format (upright, in its
// true colours), held only while zoomed, and a changed file kept out.

#include "core/display/picture_zoom.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include "core/display/file_display.h"
#include "core/display/zoom_test_helpers.h"
#include "core/forms/controls.h"
#include "core/forms/twips.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"
#include "support/qt_app.h"
#include "support/qt_print.h"

namespace pictavo::test {
namespace {

// Each test gets a fresh temporary home, a counting full-picture loader, and a box with one zoom
// built on them, so loads and live pictures are counted from zero.
class PictureZoomTest : public ::testing::Test {
protected:
    PictureZoomTest() {
        ensureGuiApp();
        // Pinned at 96 to match the 96.0 that showInBox passes to loadPicture, so the level texts
        // the tests expect do not depend on the machine's screen.
        setLogicalDpiOverride(96);
    }
    // Sets the override back to 0 so it does not carry into other suites.
    ~PictureZoomTest() override { setLogicalDpiOverride(0); }

    // The box shows `path` as the display would: decoded no larger than
    // `shownAt`, the box that size, the zoom area the same.
    void showInBox(const QString& path, QSize shownAt) {
        // The box's picture is a reduced decode, no larger than shownAt, standing in for the full
        // picture until that is decoded.
        const PictureResult shown = loadPicture(path, shownAt, 96.0);
        ASSERT_TRUE(shown.ok()) << path.toStdString() << ": " << shown.errorText.toStdString();
        box.setStretch(true);
        box.setPicture(FileDisplay::toBox(shown.picture));
        // The picture rectangle is the natural size fitted into shownAt; for example, 640 x 480 in
        // 160 x 120 gives 160 x 120 at the origin, so the picture fills the area.
        const QSize fitted = shown.picture.naturalSize.scaled(shownAt, Qt::KeepAspectRatio);
        zoom.setArea(shownAt, QRect(QPoint(0, 0), fitted));
    }

    QImage painted() const {
        QImage frame(zoom.view().layout().view, QImage::Format_RGB32);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        zoom.paint(painter);
        return frame;
    }

    TempHome home;
    CountedFullPictures counted;
    // 6000 x 4500 has the same 4:3 shape as the 640 x 480 fixture.
    ImageBox box{nullptr, "Image1", {0, 0, 6000, 4500}, false};
    // Every full-picture decode the zoom requests goes through counted.load(), so the tests can
    // count loads, live pictures and their bytes.
    PictureZoom& zoom = *new PictureZoom(&box, counted.load());
};

TEST_F(PictureZoomTest, TheFirstStepShowsTheBoxsPictureAtOnceThenItsFullPicture) {
    const QString path = pictureFixture("photo_restart_large.jpg");  // 640 x 480
    showInBox(path, {160, 120});
    ASSERT_EQ(box.picture().image.size(), QSize(160, 120));

    // The centre of the 160 x 120 area.
    zoom.doubleClick({80, 60});
    EXPECT_EQ(zoom.levelText(), "100 %");
    EXPECT_TRUE(zoom.fullPicture().isNull()) << "not waited for";
    EXPECT_TRUE(zoom.decodingFullPicture());
    const QImage standIn = painted();
    EXPECT_NE(standIn.pixel(80, 60), qRgb(0, 0, 0)) << "the stand-in, magnified, fills the view";

    // The full picture arrives through the event loop, so events are processed until it is
    // delivered.
    ASSERT_TRUE(processEventsUntil([&] { return !zoom.fullPicture().isNull(); }));
    EXPECT_EQ(zoom.fullPicture().size(), QSize(640, 480));
    // At 100 % the view shows the full picture's own pixels, 160 x 120 of
    // them around the middle.
    const QImage sharp = painted();
    const QRect source = zoom.view().source();
    // At 100 % the 160 x 120 view is centred on the 640 x 480 picture: (640 - 160) / 2 = 240 and
    // (480 - 120) / 2 = 180.
    EXPECT_EQ(source, QRect(240, 180, 160, 120));
    // Converted because the frame is RGB32, which makes the comparison pixel for pixel.
    EXPECT_EQ(sharp, zoom.fullPicture().copy(source).convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureZoomTest, AStandInSharpEnoughForTheLevelIsNotDecodedAgain) {
    showInBox(pictureFixture("photo_restart_large.jpg"), {320, 240});  // fitted at 50 %
    // Replaced by an undecimated 640 x 480 decode, so at 100 % the box already has every pixel the
    // view needs.
    box.setPicture(
        FileDisplay::toBox(loadPicture(pictureFixture("photo_restart_large.jpg")).picture));
    // The area is set again after the change of picture, with the picture filling the whole 320 x
    // 240 box.
    zoom.setArea({320, 240}, QRect(0, 0, 320, 240));
    zoom.doubleClick({10, 10});
    EXPECT_EQ(zoom.levelText(), "100 %");
    EXPECT_FALSE(zoom.decodingFullPicture()) << "the box already holds every pixel";
    EXPECT_EQ(counted.loads(), 0);
}

struct FormatCase {
    const char* what;
    const char* fixture;
};

// Runs the fixture once for each format case below.
class ZoomFormats : public PictureZoomTest, public ::testing::WithParamInterface<FormatCase> {};

// The box's picture is decoded at a quarter of its size; the full picture
// must be the same picture: as large as its natural size, and showing the
// same colours in the same places (upright, converted to sRGB alike).
TEST_P(ZoomFormats, EveryFormatZoomsToItsFullPictureUprightAndInItsColours) {
    const FormatCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const QString path = pictureFixture(c.fixture);
    const std::optional<QSize> natural = readNaturalSize(path);
    ASSERT_TRUE(natural) << c.fixture;
    // A quarter of the natural size; for example, 640 x 480 gives 160 x 120.
    showInBox(path, *natural / 4);
    ASSERT_LT(box.picture().image.width(), natural->width());

    zoom.doubleClick({1, 1});
    ASSERT_EQ(zoom.levelText(), "100 %");
    // Waits for the decode to end rather than for a picture, so a failed decode shows up as the
    // null check below instead of as a timeout.
    ASSERT_TRUE(processEventsUntil([&] { return !zoom.decodingFullPicture(); }));
    const QImage full = zoom.fullPicture();
    ASSERT_FALSE(full.isNull()) << "no full picture";
    EXPECT_EQ(full.size(), *natural);

    const QImage standIn = box.picture().image;
    const QImage reduced =
        full.scaled(standIn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int fx : {0, 1})
        for (int fy : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "quarter " << fx << ", " << fy);
            EXPECT_LE(
                channelDistance(quarterColour(reduced, fx, fy), quarterColour(standIn, fx, fy)),
                24);
        }
}

// Cases are named by index because the labels hold spaces and commas, which Google Test does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomFormats,
    ::testing::Values(FormatCase{"JPEG", "photo_restart_large.jpg"},
                      FormatCase{"JPEG, Adobe RGB", "colour/adobe.jpg"},
                      FormatCase{"PNG, ProPhoto RGB", "colour/prophoto.png"},
                      FormatCase{"TIFF, Adobe RGB", "colour/adobe.tif"},
                      FormatCase{"TIFF, turned", "colour/turned.tif"},
                      FormatCase{"WebP, turned by its EXIF", "colour/turned.webp"},
                      FormatCase{"GIF", "halves.gif"}, FormatCase{"HEIC", "heif_plain.heic"},
                      FormatCase{"AVIF, turned", "avif_turned.avif"},
                      FormatCase{"camera RAW", "raw_no_preview.dng"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The fixture's sensor picture is grey, bright on one half and dark on the
// other; its preview, which the box shows at first, red and blue. It shows
// turned a quarter: the halves lie top and bottom.
TEST_F(PictureZoomTest, ARawFileZoomsToItsDevelopedPictureNotItsPreview) {
    const QString path = pictureFixture("raw_preview.dng");
    const std::optional<QSize> natural = readNaturalSize(path);
    ASSERT_TRUE(natural);
    showInBox(path, *natural / 4);
    zoom.doubleClick({1, 1});
    ASSERT_TRUE(processEventsUntil([&] { return !zoom.decodingFullPicture(); }));
    const QImage full = zoom.fullPicture();
    ASSERT_EQ(full.size(), *natural);
    // Taller than wide, because the sensor picture shows turned a quarter.
    ASSERT_GT(natural->height(), natural->width());
    const QColor top = quarterColour(full, 0, 0);
    const QColor bottom = quarterColour(full, 0, 1);
    // A grey top: red, green and blue within 24 of each other.
    EXPECT_LE(std::abs(top.red() - top.blue()), 24) << top.name().toStdString();
    EXPECT_LE(std::abs(top.red() - top.green()), 24) << top.name().toStdString();
    // The bright half on top, more than 60 lighter than the dark half.
    EXPECT_GT(top.lightness(), bottom.lightness() + 60);
    // The box's first picture is the red preview, not the grey sensor picture.
    const QColor shownFirst = box.picture().image.pixelColor(0, 0);
    EXPECT_TRUE(shownFirst.red() > 150 && shownFirst.blue() < 80)
        << "the box showed the red preview first: " << shownFirst.name().toStdString();
}

TEST_F(PictureZoomTest, ABitmapZoomsToItsFullPicture) {
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The top-left 60 x 40 quarter is orange on a blue ground.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) picture.setPixel(x, y, qRgb(255, 200, 0));
    const QString path = home.file("picture.bmp");
    ASSERT_TRUE(picture.save(path, "BMP"));
    showInBox(path, {30, 20});
    zoom.doubleClick({0, 0});
    ASSERT_TRUE(processEventsUntil([&] { return !zoom.fullPicture().isNull(); }));
    // BMP is lossless, so the full picture must equal the saved one exactly.
    EXPECT_EQ(zoom.fullPicture().convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(PictureZoomTest, ZoomingThroughFiftyPicturesHoldsAtMostOneFullPicture) {
    const QStringList fixtures = {"photo_restart_large.jpg", "preview_exif.jpg",
                                  "colour/adobe_preview.jpg", "preview_mpf.jpg"};
    qint64 largest = 0;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        // Cycles through four fixtures, each shown at 160 x 120.
        showInBox(pictureFixture(fixtures[i % fixtures.size()]), {160, 120});
        zoom.doubleClick({80, 60});
        // One wheel notch after the double-click, so each picture is zoomed past its first step.
        zoom.wheel(ZoomView::kWheelNotch, {80, 60});
        // Every third picture is looked at until it is sharp; the others are
        // left while their full picture is still being decoded.
        if (i % 3 == 0) {
            ASSERT_TRUE(processEventsUntil([&] { return !zoom.fullPicture().isNull(); }));
            largest = std::max(largest, zoom.fullPicture().sizeInBytes());
            // Only the picture being looked at is held; those of earlier pictures have been let
            // go.
            EXPECT_EQ(counted.alive(), 1);
        }
        // The bytes held never exceed the largest full picture measured so far; 640 x 480 x 4 is a
        // 640 x 480 picture at four bytes a pixel.
        EXPECT_LE(counted.bytesAlive(), largest == 0 ? 640 * 480 * 4 : largest);
    }
    ASSERT_TRUE(processEventsUntil([&] { return !zoom.decodingFullPicture(); }));
    // Back to fitted, which must drop the full picture.
    zoom.fit();
    EXPECT_TRUE(zoom.fullPicture().isNull());
    // Waited for, since a picture can be released only once its decode has ended.
    EXPECT_TRUE(processEventsUntil([&] { return counted.alive() == 0; }))
        << counted.alive() << " full pictures still alive after the view was fitted";
    // The waited-for steps alone, i = 0, 3, ..., 48, are 17 decodes.
    EXPECT_GT(counted.loads(), 10);
}

TEST_F(PictureZoomTest, AnyChangeOfTheBoxShowsItFittedAndLetsTheFullPictureGo) {
    const QString path = pictureFixture("photo_restart_large.jpg");
    const struct {
        const char* what;
        std::function<void(ImageBox&)> change;
    } changes[] = {
        {"a new picture", [&](ImageBox& b) { b.setPicture(b.picture()); }},
        {"emptied", [](ImageBox& b) { b.clearPicture(); }},
        {"hidden", [](ImageBox& b) { b.setVisible(false); }},
        {"resized", [](ImageBox& b) { b.setWidth(b.width() - 15); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Made visible again because the "hidden" case leaves the box hidden for the cases after
        // it.
        box.setVisible(true);
        showInBox(path, {160, 120});
        zoom.doubleClick({80, 60});
        ASSERT_TRUE(processEventsUntil([&] { return !zoom.fullPicture().isNull(); }));
        c.change(box);
        EXPECT_FALSE(zoom.zoomed());
        EXPECT_TRUE(zoom.fullPicture().isNull());
        // Checked at once, with no events processed: the full picture is let go by the change
        // itself.
        EXPECT_EQ(counted.alive(), 0);
    }
}

TEST_F(PictureZoomTest, AFileChangedSinceItWasShownKeepsItsStandIn) {
    const QString path = home.file("photo.png");
    QImage before(400, 300, QImage::Format_RGB32);
    before.fill(Qt::red);
    ASSERT_TRUE(before.save(path, "PNG"));
    // The box is shown with the red picture before the file is rewritten green.
    showInBox(path, {100, 75});
    QImage after = before;
    after.fill(Qt::green);
    ASSERT_TRUE(after.save(path, "PNG"));

    zoom.doubleClick({50, 37});
    ASSERT_TRUE(processEventsUntil([&] { return !zoom.decodingFullPicture(); }));
    // The decode of the rewritten file is not used as the full picture.
    EXPECT_TRUE(zoom.fullPicture().isNull());
    EXPECT_EQ(QColor(painted().pixel(50, 37)), QColor(Qt::red)) << "still the picture shown";
    zoom.wheel(ZoomView::kWheelNotch, {50, 37});
    // After one refused decode, the next wheel step does not request another.
    EXPECT_FALSE(zoom.decodingFullPicture()) << "not tried again at every step";
}

TEST_F(PictureZoomTest, AnEmptyBoxDoesNotZoomButItsKeysAreStillTheZooms) {
    // The box holds no picture, so the zoom has nothing to magnify.
    zoom.setArea({100, 100}, QRect(0, 0, 100, 100));
    zoom.doubleClick({50, 50});
    zoom.wheel(ZoomView::kWheelNotch, {50, 50});
    EXPECT_FALSE(zoom.zoomed());
    // Ctrl+1 is still reported as handled even though nothing zooms.
    EXPECT_TRUE(zoom.key(Qt::Key_1, Qt::ControlModifier));
    EXPECT_FALSE(zoom.zoomed());
    EXPECT_FALSE(zoom.key(Qt::Key_Left, Qt::NoModifier)) << "fitted, the arrows are not the zoom's";
}

}  // namespace
}  // namespace pictavo::test
