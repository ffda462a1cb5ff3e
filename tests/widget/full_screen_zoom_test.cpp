// Zooming the full-screen view, measured on what it draws: the zoomed
// picture fills the screen, gestures over the black space around the fitted
// picture count too, and the keys of the view act as before.

#include <QApplication>
#include <QScreen>

#include "core/display/picture_zoom.h"
#include "core/forms/screen.h"
#include "widget/zoom_window_fixture.h"

namespace pictavo::test {
namespace {

// Widgets need a QApplication, made before the fixture asks for any application.
class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureWidgetApp(); }
};
const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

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
    doubleClick(fullScreen.get(), QPointF(40, screen.height() - 5));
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
