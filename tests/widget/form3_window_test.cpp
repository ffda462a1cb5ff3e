// The full-screen window: how it looks, that it follows the Form3 model, and
// which character codes its keys give.

#include "mainwindow/ui/form3_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

#include "core/settings/settings.h"
#include "system/message.h"
#include "mainwindow/main_window_fixture.h"

namespace pictavo::test {
namespace {

// Widgets need a QApplication, made before the fixture asks for any application.
class WidgetEnvironment : public ::testing::Environment {
public:
    // Runs once before any test, so the QApplication exists before the Form3WindowTest constructor
    // reads the primary screen.
    void SetUp() override { ensureWidgetApp(); }
};
// Registered during static initialisation; gtest owns the environment, and the pointer is kept
// only so that the call is made.
const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// The window covers the real (offscreen) screen, so the model uses its size.
class Form3WindowTest : public FolderWindowTest {
protected:
    // Runs before each test's SetUp, so the model sizes the full-screen view to the real offscreen
    // screen.
    Form3WindowTest() { setScreenSizeOverride(QGuiApplication::primaryScreen()->size()); }

    // Two 40 x 30 pictures, red then green, are listed; show(0) shows the red one, and the window
    // is made before fullScreen so it is there to follow the model when it opens.
    Form3Window& openFullScreen() {
        WriteSetting(setting::ShowHelp, "1");
        addPicture("a.png", {40, 30}, Qt::red);
        addPicture("b.png", {40, 30}, Qt::green);
        open();
        window = std::make_unique<Form3Window>(form->form3());
        show(0);
        form->commands().fullScreen();
        return *window;
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        // The text is passed with the key, since the window takes its character code from the text
        // when there is one.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(window.get(), &event);
    }

    // The window is dropped before the base fixture destroys `form`, whose form3() the window was
    // built on.
    ~Form3WindowTest() override { window.reset(); }
    std::unique_ptr<Form3Window> window;
};

TEST_F(Form3WindowTest, IsABlackFramelessToolWindowThatFollowsTheModel) {
    Form3Window& w = openFullScreen();
    EXPECT_EQ(w.objectName(), "Form3");
    const Qt::WindowFlags flags = w.windowFlags();
    // Only the window-type bits are compared, and they must be exactly Qt::Tool.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), QGuiApplication::primaryScreen()->geometry());

    // The key code given straight to the model hides the window, with no key event involved.
    form->form3().keyPress(kEscapeCode);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Form3WindowTest, DrawsThePictureCentredOnBlack) {
    Form3Window& w = openFullScreen();
    const QImage shot = w.grab().toImage();
    const QPoint centre = w.rect().center();
    EXPECT_EQ(shot.pixelColor(centre), QColor(Qt::red));
    // The 40 x 30 picture reaches 20 pixels either side of the centre, so 25 to the right is
    // already the black background.
    EXPECT_EQ(shot.pixelColor(centre + QPoint(25, 0)), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));

    auto* image = w.findChild<QWidget*>("Image1");
    ASSERT_NE(image, nullptr);
    // The picture is shown at its own 40 x 30 size, not stretched to the screen.
    EXPECT_EQ(image->size(), QSize(40, 30));
    EXPECT_EQ(image->geometry().center(), centre);
}

TEST_F(Form3WindowTest, KeysReachTheModelAsCharacterCodes) {
    openFullScreen();
    press(Qt::Key_H, Qt::NoModifier, "h");
    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_TRUE(fakes.prompts.messages[0].text.startsWith("Press Keyboard button:"));

    // The code comes from the text: Shift+H and Caps Lock both give "H" (72), not "h" (104), and
    // F1 gives no text, so none of the three adds a message.
    press(Qt::Key_H, Qt::ShiftModifier, "H");
    press(Qt::Key_H, Qt::NoModifier, "H");  // Caps Lock
    press(Qt::Key_F1, Qt::NoModifier, "");
    EXPECT_EQ(fakes.prompts.messages.size(), 1u);

    press(Qt::Key_5, Qt::NoModifier, "5");
    // The digit 5 sets the seconds caption to "5".
    EXPECT_EQ(form->seconds->caption(), "5");

    press(Qt::Key_Return, Qt::NoModifier, "\r");
    // Return moves the file list to index 1, the green picture.
    EXPECT_EQ(form->File1->listIndex(), 1);

    press(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    // Escape hides the full-screen model and shows the main model again.
    EXPECT_FALSE(form->form3().visible());
    EXPECT_TRUE(form->visible());
}

TEST_F(Form3WindowTest, KeypadEnterIsThirteenAndEscWithoutTextIsTwentySeven) {
    // Keypad Enter and Escape arrive without text and are mapped by key to 13 and 27; D with text
    // "d" gives 'd'.
    EXPECT_EQ(Form3Window::characterCode(
                  QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "")),
              13);
    EXPECT_EQ(Form3Window::characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}, "")), 27);
    EXPECT_EQ(Form3Window::characterCode(QKeyEvent(QEvent::KeyPress, Qt::Key_D, {}, "d")), 'd');
}

TEST_F(Form3WindowTest, ClosingTheWindowIsRefused) {
    Form3Window& w = openFullScreen();
    // close() reports refusal with false, and both the window and its model stay visible.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(form->form3().visible());
}

}  // namespace
}  // namespace pictavo::test
