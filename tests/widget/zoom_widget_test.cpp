// Zooming the real windows, measured on what they draw: the main window's
// picture box and the full-screen view, driven by the mouse, a touchpad
// pinch and the keyboard, sampled against the picture files' own pixels.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QWheelEvent>

#include "core/display/picture_zoom.h"
#include "core/display/zoom_test_helpers.h"
#include "core/settings/settings.h"
#include "mainwindow/main_window_fixture.h"
#include "mainwindow/ui/form1_window.h"
#include "mainwindow/ui/form3_window.h"
#include "mainwindow/ui/zoom_image_widget.h"
#include "support/picture_fixtures.h"

namespace pictavo::test {
namespace {

// Widgets need a QApplication, made before the fixture asks for any application.
class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureWidgetApp(); }
};
const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// A picture whose every pixel tells where it is: red and green the low bits
// of x and y, blue their high bits.
QImage codedPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8)));
    return image;
}
QPoint decoded(QRgb pixel) {
    return QPoint(((qBlue(pixel) >> 4) << 8) | qRed(pixel),
                  ((qBlue(pixel) & 15) << 8) | qGreen(pixel));
}

void send(QWidget* target, QEvent& event) { QApplication::sendEvent(target, &event); }

void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    send(target, event);
}

// What the window system sends for a double click.
void doubleClick(QWidget* target, QPointF at) {
    mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    mouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void drag(QWidget* target, QPointF from, QPointF to) {
    mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    send(target, move);
    mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void wheel(QWidget* target, QPointF at, int angleDelta) {
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    send(target, event);
}

void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
    send(target, event);
}

class ZoomWidgetTest : public FolderWindowTest {
protected:
    ~ZoomWidgetTest() override {
        fullScreen.reset();
        mainWindow.reset();
    }

    // The main window showing `path`, as it draws it.
    QWidget* mainPicture(const QString& path) {
        WriteSetting(setting::ShowHelp, "1");
        if (!path.startsWith(folder)) QFile::copy(path, folder + "/picture.jpg");
        open();
        mainWindow = std::make_unique<Form1Window>(*form);
        form->setVisible(true);
        show(0);
        QApplication::processEvents();
        return mainWindow->findChild<QWidget*>("Image1");
    }
    QString addCoded(QSize size) {
        const QString path = folder + "/coded.png";
        EXPECT_TRUE(codedPicture(size).save(path, "PNG"));
        return path;
    }
    QImage drawn(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    bool sharp(PictureZoom& zoom) {
        return processEventsUntil([&] { return !zoom.fullPicture().isNull(); });
    }

    std::unique_ptr<Form1Window> mainWindow;
    std::unique_ptr<Form3Window> fullScreen;
};

// The fitted box maps its inner area (inside the two-pixel border) onto the
// whole picture; after the double click the pixel under the pointer is the
// picture's pixel that was under it, drawn at 100 %.
TEST_F(ZoomWidgetTest, ADoubleClickShowsThePicturesOwnPixelUnderThePointerAt100Percent) {
    const QSize natural(1280, 960);
    QWidget* image = mainPicture(addCoded(natural));
    ASSERT_NE(image, nullptr);
    const QSize inner = image->size() - QSize(4, 4);
    ASSERT_LT(inner.width(), natural.width());
    EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "))
        << image->accessibleDescription().toStdString();

    for (QPoint pointer : {QPoint(150, 120), QPoint(333, 201), QPoint(61, 270)}) {
        SCOPED_TRACE(testing::Message() << "pointer at " << pointer.x() << ", " << pointer.y());
        const QPointF under((pointer.x() - 2 + 0.5) * natural.width() / inner.width(),
                            (pointer.y() - 2 + 0.5) * natural.height() / inner.height());
        doubleClick(image, pointer);
        EXPECT_EQ(image->accessibleDescription(), "100 %");
        ASSERT_TRUE(sharp(*form->Image1Zoom));
        const QImage shot = drawn(image);
        const QPoint shown = decoded(shot.pixel(pointer));
        SCOPED_TRACE(testing::Message() << "shows " << shown.x() << ", " << shown.y() << " for "
                                        << under.x() << ", " << under.y());
        EXPECT_NEAR(shown.x(), under.x(), 1.0);
        EXPECT_NEAR(shown.y(), under.y(), 1.0);
        // One device pixel to one picture pixel, in order.
        EXPECT_EQ(decoded(shot.pixel(pointer + QPoint(7, 5))), shown + QPoint(7, 5));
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
    const QPoint under(int((pointer.x() - 2 + 0.5) * file.width() / inner.width()),
                       int((pointer.y() - 2 + 0.5) * file.height() / inner.height()));
    doubleClick(image, pointer);
    ASSERT_TRUE(sharp(*form->Image1Zoom));
    const QImage shot = drawn(image);

    auto difference = [&](QPoint offset) {
        double sum = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                sum += channelDistance(QColor(shot.pixel(pointer + QPoint(dx, dy))),
                                       QColor(file.pixel(under + offset + QPoint(dx, dy))));
        return sum / 49;
    };
    double best = 1e9;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::min(best, difference({dx, dy}));
    EXPECT_LT(best, 6);
    EXPECT_GT(difference({4, 4}), best + 10) << "the fine checks tell a misplaced patch";
}

TEST_F(ZoomWidgetTest, TheWheelStepsToItsLimitsAroundThePointer) {
    QWidget* image = mainPicture(addCoded({1280, 960}));
    const QString fitted = image->accessibleDescription();
    QStringList seen;
    for (int i = 0; i < 12; ++i) {
        wheel(image, {200, 150}, 120);
        seen << image->accessibleDescription();
    }
    // Fitted at 32.8 %: 33.3 % is still a step.
    EXPECT_EQ(seen, (QStringList{"33.3 %", "50 %", "66.7 %", "100 %", "200 %", "400 %", "800 %",
                                 "1600 %", "1600 %", "1600 %", "1600 %", "1600 %"}));
    for (int i = 0; i < 12; ++i) wheel(image, {200, 150}, -120);
    EXPECT_EQ(image->accessibleDescription(), fitted);
    EXPECT_FALSE(form->Image1Zoom->zoomed());
}

TEST_F(ZoomWidgetTest, APinchZoomsLikeTheWheel) {
    QWidget* image = mainPicture(addCoded({1280, 960}));
    const QPointingDevice* pad = QPointingDevice::primaryPointingDevice();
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
    const QPoint lastInner(image->width() - 3, image->height() - 3);
    doubleClick(image, {200, 150});
    ASSERT_TRUE(sharp(*form->Image1Zoom));

    drag(image, {100, 100}, {4000, 4000});
    EXPECT_EQ(decoded(drawn(image).pixel(2, 2)), QPoint(0, 0)) << "the top-left corner";
    drag(image, {300, 300}, {-4000, -4000});
    EXPECT_EQ(decoded(drawn(image).pixel(lastInner)), QPoint(1279, 959)) << "the bottom-right";

    image->setFocus();
    for (int i = 0; i < 30; ++i) key(image, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(decoded(drawn(image).pixel(2, lastInner.y())), QPoint(0, 959));
    for (int i = 0; i < 30; ++i) key(image, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(decoded(drawn(image).pixel(2, 2)), QPoint(0, 0));
    key(image, Qt::Key_Right, Qt::NoModifier);
    const QPoint moved = decoded(drawn(image).pixel(2, 2));
    EXPECT_GT(moved.x(), 0);
    EXPECT_EQ(moved.y(), 0);

    EXPECT_EQ(image->geometry(), box) << "the box keeps its place and size";
    EXPECT_EQ(drawn(image).pixel(0, 0), qRgb(128, 128, 128)) << "and its border";
}

TEST_F(ZoomWidgetTest, TheKeyboardAloneZoomsThePictureBox) {
    QWidget* image = mainPicture(addCoded({1280, 960}));
    EXPECT_EQ(image->focusPolicy(), Qt::StrongFocus) << "Tab reaches it";
    image->setFocus();
    key(image, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+");
    EXPECT_EQ(image->accessibleDescription(), "33.3 %");
    key(image, Qt::Key_1, Qt::ControlModifier, "1");
    EXPECT_EQ(image->accessibleDescription(), "100 %");
    key(image, Qt::Key_Minus, Qt::ControlModifier, "-");
    EXPECT_EQ(image->accessibleDescription(), "66.7 %");
    key(image, Qt::Key_0, Qt::ControlModifier, "0");
    EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "));
    EXPECT_EQ(form->seconds->caption(), "2") << "no key reached the view timer";
}

TEST_F(ZoomWidgetTest, ANewFileShowsFittedInTheBoxItsLabelAsBefore) {
    addPicture("second.png", {900, 700}, Qt::blue);
    QWidget* image = mainPicture(addCoded({1280, 960}));
    const QRect box = image->geometry();
    doubleClick(image, {100, 100});
    ASSERT_TRUE(sharp(*form->Image1Zoom));
    show(1);
    QApplication::processEvents();
    EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "));
    EXPECT_EQ(form->Label1->caption(), "Actual image size 900 X 700");
    EXPECT_EQ(QColor(drawn(image).pixel(image->rect().center())), QColor(Qt::blue));
    EXPECT_EQ(image->pos(), box.topLeft());
}

// The full-screen view: the zoomed picture fills the screen, gestures over
// the black space count too, and the keys of the view act as before.
class FullScreenZoomTest : public ZoomWidgetTest {
protected:
    FullScreenZoomTest() { setScreenSizeOverride(QGuiApplication::primaryScreen()->size()); }

    QWidget* fullScreenPicture(QSize natural) {
        WriteSetting(setting::ShowHelp, "1");
        addCoded(natural);
        addPicture("second.png", {300, 200}, Qt::green);
        open();
        fullScreen = std::make_unique<Form3Window>(form->form3());
        show(0);
        form->commands().fullScreen();
        QApplication::processEvents();
        return fullScreen->findChild<QWidget*>("Image1");
    }
};

TEST_F(FullScreenZoomTest, TheZoomedPictureFillsTheScreenAndEnterShowsTheNextFitted) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QWidget* image = fullScreenPicture({screen.width() * 2, screen.height()});  // fitted at 50 %
    const QRect fitted = image->geometry();
    ASSERT_EQ(fitted.width(), screen.width());
    ASSERT_LT(fitted.height(), screen.height());

    // Over the black band below the picture: the picture's point nearest the
    // pointer, on its bottom edge 81 pixels in (the middle of screen pixel
    // 40 at 50 %), stays under it where it can.
    doubleClick(fullScreen.get(), {40, screen.height() - 5});
    EXPECT_EQ(image->accessibleDescription(), "100 %");
    EXPECT_EQ(image->geometry(), fullScreen->rect());
    ASSERT_TRUE(sharp(*form->form3().Image1Zoom));
    const QImage shot = fullScreen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decoded(shot.pixel(40, screen.height() - 1)), QPoint(81, screen.height() - 1));
    EXPECT_EQ(form->form3().Image1->rect().width, fitted.width() * 15) << "the model is as it was";

    key(fullScreen.get(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(form->File1->listIndex(), 1);
    EXPECT_TRUE(image->accessibleDescription().startsWith("Fitted, "));
    EXPECT_EQ(image->size(), QSize(300, 200));
    EXPECT_TRUE(form->form3().Image1Zoom->fullPicture().isNull());
}

TEST_F(FullScreenZoomTest, CtrlKeysZoomWhileTheKeyTableActsAsBefore) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QWidget* image = fullScreenPicture(screen * 2);
    key(fullScreen.get(), Qt::Key_1, Qt::ControlModifier, "1");
    EXPECT_EQ(image->accessibleDescription(), "100 %");
    EXPECT_EQ(form->seconds->caption(), "2");
    key(fullScreen.get(), Qt::Key_Right, Qt::NoModifier);
    key(fullScreen.get(), Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(form->seconds->caption(), "5");
    EXPECT_EQ(image->accessibleDescription(), "100 %");
    wheel(fullScreen.get(), {10, 10}, -120);
    EXPECT_EQ(image->accessibleDescription(), "66.7 %");

    key(fullScreen.get(), Qt::Key_B, Qt::NoModifier, "b");  // on the first file: only Go Back
    EXPECT_EQ(form->fields.GoBack, kTrue);
    key(fullScreen.get(), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_FALSE(form->form3().visible());
    EXPECT_FALSE(form->form3().Image1Zoom->zoomed());
}

}  // namespace
}  // namespace pictavo::test
