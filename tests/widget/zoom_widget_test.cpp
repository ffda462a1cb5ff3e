// Zooming the main window's picture box, measured on what it draws: driven
// by the mouse, a touchpad pinch and the keyboard, sampled against the
// picture files' own pixels.

#include <QApplication>

#include "core/display/picture_zoom.h"
#include "support/picture_fixtures.h"
#include "widget/zoom_window_fixture.h"

namespace pictavo::test {
namespace {

// Widgets need a QApplication, made before the fixture asks for any application.
class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureWidgetApp(); }
};
// GoogleTest owns an environment passed to AddGlobalTestEnvironment and deletes it at exit; the
// pointer is kept only so that the call runs while statics are initialised, before any test
// starts.
const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// The fitted box maps its inner area (inside the two-pixel border) onto the
// whole picture; after the double click the pixel under the pointer is the
// picture's pixel that was under it, drawn at 100 %.
TEST_F(ZoomWidgetTest, ADoubleClickShowsThePicturesOwnPixelUnderThePointerAt100Percent) {
    // The natural size is larger than the box, so the box opens fitted and shrunk. The check on
    // the inner width below depends on this.
    const QSize natural(1280, 960);
    QWidget* image = mainPicture(addCoded(natural));
    ASSERT_NE(image, nullptr);
    // The inner area leaves out a two-pixel border on every side, which is why four pixels come
    // off each dimension. The same 2 is subtracted from the pointer below.
    const QSize inner = image->size() - QSize(4, 4);
    ASSERT_LT(inner.width(), natural.width());
    EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "))
        << image->accessibleDescription().toStdString();

    for (QPoint pointer : {QPoint(150, 120), QPoint(333, 201), QPoint(61, 270)}) {
        SCOPED_TRACE(testing::Message() << "pointer at " << pointer.x() << ", " << pointer.y());
        // The centre of the device pixel under the pointer, scaled from inner to natural size. For
        // example, with an inner width of 420, pointer x 150 gives (150 - 2 + 0.5) * 1280 / 420 ≈
        // 452.6.
        const QPointF under((pointer.x() - 2 + 0.5) * natural.width() / inner.width(),
                            (pointer.y() - 2 + 0.5) * natural.height() / inner.height());
        doubleClick(image, pointer);
        EXPECT_EQ(image->accessibleDescription(), "100 %");
        // Waits until the zoom holds its full-resolution picture. Before that, the drawn pixels
        // can come from a scaled copy, and their decoded coordinates would not match the file.
        ASSERT_TRUE(sharp(*form->Image1Zoom));
        const QImage shot = drawn(image);
        const QPoint shown = decoded(shot.pixel(pointer));
        SCOPED_TRACE(testing::Message() << "shows " << shown.x() << ", " << shown.y() << " for "
                                        << under.x() << ", " << under.y());
        // A tolerance of one pixel allows for rounding when the zoom anchors the picture point
        // under the pointer.
        EXPECT_NEAR(shown.x(), under.x(), 1.0);
        EXPECT_NEAR(shown.y(), under.y(), 1.0);
        // One device pixel to one picture pixel, in order.
        EXPECT_EQ(decoded(shot.pixel(pointer + QPoint(7, 5))), shown + QPoint(7, 5));
        // Double-clicking again returns to the fitted view, so each pointer in the loop starts
        // from the same state.
        doubleClick(image, pointer);
        EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "));
    }
}

// A real photo: the patch under the pointer matches the file's own pixels
// there, and not those a few pixels away (its fine checks would differ).
TEST_F(ZoomWidgetTest, APhotoShowsItsOwnPixelsUnderThePointer) {
    const QString path = pictureFixture("photo_restart_large.jpg");
    const QImage file = QImage(path).convertToFormat(QImage::Format_RGB32);
    QWidget* image = mainPicture(path);
    const QSize inner = image->size() - QSize(4, 4);
    const QPoint pointer(210, 140);
    // The picture pixel under the pointer, computed as in the coded test but truncated to a whole
    // pixel so it can index the file image.
    const QPoint under(int((pointer.x() - 2 + 0.5) * file.width() / inner.width()),
                       int((pointer.y() - 2 + 0.5) * file.height() / inner.height()));
    doubleClick(image, pointer);
    ASSERT_TRUE(sharp(*form->Image1Zoom));
    const QImage shot = drawn(image);

    // Mean channel distance over the 7 × 7 patch (49 pixels) centred on the pointer, compared with
    // the file's patch around under, shifted by offset.
    auto difference = [&](QPoint offset) {
        double sum = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                sum += channelDistance(QColor(shot.pixel(pointer + QPoint(dx, dy))),
                                       QColor(file.pixel(under + offset + QPoint(dx, dy))));
        return sum / 49;
    };
    double best = 1e9;
    // The best of the nine offsets within one pixel is taken, so a one-pixel rounding in the
    // anchoring does not fail the match.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::min(best, difference({dx, dy}));
    EXPECT_LT(best, 6);
    // Four pixels away the photo's detail differs, so a patch that is merely similar in colour
    // would not pass both checks.
    EXPECT_GT(difference({4, 4}), best + 10) << "the fine checks tell a misplaced patch";
}

TEST_F(ZoomWidgetTest, TheWheelStepsToItsLimitsAroundThePointer) {
    QWidget* image = mainPicture(addCoded({1280, 960}));
    const QString fitted = image->accessibleDescription();
    QStringList seen;
    // Each 120 is one notch. Eight notches reach 1600 %, and the remaining four stay there because
    // it is the last step.
    for (int i = 0; i < 12; ++i) {
        wheel(image, {200, 150}, 120);
        seen << image->accessibleDescription();
    }
    // Fitted at 32.8 %: 33.3 % is still a step.
    EXPECT_EQ(seen, (QStringList{"33.3 %", "50 %", "66.7 %", "100 %", "200 %", "400 %", "800 %",
                                 "1600 %", "1600 %", "1600 %", "1600 %", "1600 %"}));
    // Twelve notches back go through every step and stop at the fit, so the box ends unzoomed with
    // its original description.
    for (int i = 0; i < 12; ++i) wheel(image, {200, 150}, -120);
    EXPECT_EQ(image->accessibleDescription(), fitted);
    EXPECT_FALSE(form->Image1Zoom->zoomed());
}

TEST_F(ZoomWidgetTest, APinchZoomsLikeTheWheel) {
    QWidget* image = mainPicture(addCoded({1280, 960}));
    const QPointingDevice* pad = QPointingDevice::primaryPointingDevice();
    // The gesture is begun, given three zoom deltas totalling 0.6, and then ended. It must land on
    // 50 %, where two wheel notches from the fit also land.
    for (auto [type, value] : {std::pair{Qt::BeginNativeGesture, 0.0},
                               {Qt::ZoomNativeGesture, 0.15},
                               {Qt::ZoomNativeGesture, 0.15},
                               {Qt::ZoomNativeGesture, 0.3},
                               {Qt::EndNativeGesture, 0.0}}) {
        const QPointF at(200, 150);
        QNativeGestureEvent event(type, pad, 2, at, at, image->mapToGlobal(at), value, {});
        send(image, event);
    }
    EXPECT_EQ(image->accessibleDescription(), "50 %");
}

TEST_F(ZoomWidgetTest, DragsAndArrowKeysStopAtThePicturesEdges) {
    const QSize natural(1280, 960);
    QWidget* image = mainPicture(addCoded(natural));
    const QRect box = image->geometry();
    // The last pixel inside the two-pixel border: its index is width - 1 - 2.
    const QPoint lastInner(image->width() - 3, image->height() - 3);
    doubleClick(image, {200, 150});
    ASSERT_TRUE(sharp(*form->Image1Zoom));

    // A drag far past the picture's size must stop with the picture's top-left pixel at the box's
    // first inner pixel, not beyond it.
    drag(image, {100, 100}, {4000, 4000});
    EXPECT_EQ(decoded(drawn(image).pixel(2, 2)), QPoint(0, 0)) << "the top-left corner";
    drag(image, {300, 300}, {-4000, -4000});
    EXPECT_EQ(decoded(drawn(image).pixel(lastInner)), QPoint(1279, 959)) << "the bottom-right";

    image->setFocus();
    // Thirty presses are more than enough to reach the left edge. The earlier drag left the view
    // at the bottom, so the bottom-left pixel must show row 959.
    for (int i = 0; i < 30; ++i) key(image, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(decoded(drawn(image).pixel(2, lastInner.y())), QPoint(0, 959));
    for (int i = 0; i < 30; ++i) key(image, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(decoded(drawn(image).pixel(2, 2)), QPoint(0, 0));
    // One step right from the corner must move the view horizontally only.
    key(image, Qt::Key_Right, Qt::NoModifier);
    const QPoint moved = decoded(drawn(image).pixel(2, 2));
    EXPECT_GT(moved.x(), 0);
    EXPECT_EQ(moved.y(), 0);

    EXPECT_EQ(image->geometry(), box) << "the box keeps its place and size";
    // The drawn border stays grey while zoomed.
    EXPECT_EQ(drawn(image).pixel(0, 0), qRgb(128, 128, 128)) << "and its border";
}

TEST_F(ZoomWidgetTest, TheKeyboardAloneZoomsThePictureBox) {
    QWidget* image = mainPicture(addCoded({1280, 960}));
    // StrongFocus lets both Tab and a click give the box the focus.
    EXPECT_EQ(image->focusPolicy(), Qt::StrongFocus) << "Tab reaches it";
    image->setFocus();
    // From the fit at 32.8 %, the next step up is 33.3 %.
    key(image, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+");
    EXPECT_EQ(image->accessibleDescription(), "33.3 %");
    key(image, Qt::Key_1, Qt::ControlModifier, "1");
    EXPECT_EQ(image->accessibleDescription(), "100 %");
    // One step down from 100 % is 66.7 %.
    key(image, Qt::Key_Minus, Qt::ControlModifier, "-");
    EXPECT_EQ(image->accessibleDescription(), "66.7 %");
    key(image, Qt::Key_0, Qt::ControlModifier, "0");
    EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "));
    // The view timer caption still reads 2, so none of these keys reached the timer.
    EXPECT_EQ(form->seconds->caption(), "2") << "no key reached the view timer";
}

TEST_F(ZoomWidgetTest, ANewFileShowsFittedInTheBoxItsLabelAsBefore) {
    // The second picture differs in size and colour from the coded one, so both the label and the
    // centre pixel show which file is drawn.
    addPicture("second.png", {900, 700}, Qt::blue);
    QWidget* image = mainPicture(addCoded({1280, 960}));
    const QRect box = image->geometry();
    doubleClick(image, {100, 100});
    ASSERT_TRUE(sharp(*form->Image1Zoom));
    // Switching files while zoomed must reset the view to fitted and keep the box where it was.
    show(1);
    QApplication::processEvents();
    EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "));
    EXPECT_EQ(form->Label1->caption(), "Actual image size 900 X 700");
    EXPECT_EQ(QColor(drawn(image).pixel(image->rect().center())), QColor(Qt::blue));
    EXPECT_EQ(image->pos(), box.topLeft());
}

}  // namespace
}  // namespace pictavo::test
