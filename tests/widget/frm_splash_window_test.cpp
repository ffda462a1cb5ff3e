// The start-up screen's window: its widgets and look, Enter on any control,
// and the focus on Continue when it becomes active.

#include "startup/ui/frm_splash_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "core/forms/twips.h"
#include "core/settings/settings.h"
#include "mainwindow/form1.h"
#include "startup/frm_splash.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "system/globals.h"
#include "system/program_end.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class FrmSplashWindowTest : public ::testing::Test {
protected:
    // The logical DPI is fixed at 96 so 15 twips make one pixel; TearDown sets the override back
    // to 0.
    void SetUp() override {
        ensureWidgetApp();
        setLogicalDpiOverride(96);
        fakes.drives.list = {{"/", "File System", "", ""}};
        // A browser and the font are there: the load has nothing to say.
        BrowserPath = writeFile(home.file("bin/browser"), "#!\n");
        WriteSetting(setting::Help, BrowserPath);
        writeFile(home.file(".local/share/fonts/WingDing.ttf"), "font");
        // Ending the program is replaced by a counter so that Exit can be clicked without quitting
        // the test run; the previous action is kept so it can be restored.
        previousEnd = SetProgramEndAction([this] { ++programEnds; });
        // The last argument builds the main form on its first call only and returns its controls,
        // so `main` stays null until the start-up screen continues.
        splash = std::make_unique<FrmSplash>(home.file("program"), QString(), [this] {
            if (!main) {
                main = std::make_unique<Form1>();
                main->load();
            }
            return ControlsOf(*main);
        });
        // Built before load so that the window follows the screen as load shows it.
        window = std::make_unique<FrmSplashWindow>(*splash);
        splash->load();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes before the model it was built on, then the model, then the main form.
        window.reset();
        splash.reset();
        main.reset();
        SetProgramEndAction(previousEnd);
        setLogicalDpiOverride(0);
    }
    template <typename W = QWidget>
    W* widget(const QString& name) {
        return window->findChild<W*>(name);
    }

    TempHome home;
    FakePorts fakes;
    std::unique_ptr<Form1> main;
    std::unique_ptr<FrmSplash> splash;
    std::unique_ptr<FrmSplashWindow> window;
    int programEnds = 0;
    std::function<void()> previousEnd;
};

TEST_F(FrmSplashWindowTest, ABlackFixedWindowWithoutTitleBarOrTaskbarEntry) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->windowType(), Qt::Tool);
    // At 15 twips per pixel 7860 x 4980 twips give 524 x 332 pixels.
    EXPECT_EQ(window->size(), QSize(7860 / 15, 4980 / 15));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(window->windowTitle().isEmpty());
}

TEST_F(FrmSplashWindowTest, EveryControlIsAWidgetAtItsPlace) {
    const struct {
        const char* name;
        QRect twips;
    } places[] = {
        {"Frame1", {150, 60, 7560, 4050}},    {"Image1", {30, 120, 7500, 3315}},
        {"Command1", {300, 3645, 1335, 375}}, {"Visit", {3000, 3645, 1935, 375}},
        {"Contin", {6240, 3645, 1335, 375}},  {"Label1", {120, 4440, 7575, 495}},
    };
    for (const auto& p : places) {
        QWidget* w = widget(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        // At 15 twips per pixel Contin's {6240, 3645, 1335, 375} becomes {416, 243, 89, 25}; every
        // value listed divides evenly.
        EXPECT_EQ(w->geometry(), QRect(p.twips.x() / 15, p.twips.y() / 15, p.twips.width() / 15,
                                       p.twips.height() / 15))
            << p.name;
        EXPECT_EQ(w->accessibleDescription(), p.name);
        EXPECT_TRUE(w->isVisible()) << p.name;
    }
    // The labels lie over the picture, in the frame.
    for (const char* name : {"lblCompanyProduct", "lbName", "lblVersion"}) {
        auto* label = widget<QLabel>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->parentWidget(), widget("Frame1")) << name;
        EXPECT_TRUE(label->styleSheet().contains("background: transparent")) << name;
    }
    EXPECT_EQ(widget<QLabel>("lblVersion")->text(), "Version 2.1.02");
}

TEST_F(FrmSplashWindowTest, LabelsSizeThemselvesToTheirText) {
    auto* version = widget<QLabel>("lblVersion");
    // (5670 + 975) / 15 = 443; QRect::right() is x + width - 1, so the +1 gives the column just
    // past the label.
    const int right = (5670 + 975) / 15;
    EXPECT_EQ(version->geometry().right() + 1, right) << "the right edge stays";
    EXPECT_GE(version->width(), version->fontMetrics().horizontalAdvance(version->text()));
    auto* name = widget<QLabel>("lbName");
    // Its left edge stays at (3240 / 15, 1920 / 15) = (216, 128) however wide the text makes it.
    EXPECT_EQ(name->pos(), QPoint(3240 / 15, 1920 / 15)) << "the left edge stays";
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance("Pictavo"));
    EXPECT_TRUE(name->font().bold());
    EXPECT_TRUE(name->styleSheet().contains("color: blue"));
    EXPECT_TRUE(widget<QLabel>("lblCompanyProduct")->styleSheet().contains("color: white"));
}

TEST_F(FrmSplashWindowTest, EnterOnAnyControlActsAsContinue) {
    // Each round shows the start-up screen again and hides the main form, so every control starts
    // from the same state.
    for (const char* name : {"Command1", "Visit", "Contin"}) {
        SCOPED_TRACE(name);
        splash->setVisible(true);
        // On the first round the main form has not been built yet.
        if (main) main->setVisible(false);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        // Enter goes straight to each control, including Exit and Visit, whose clicks would end
        // the program or open the site.
        QApplication::sendEvent(widget(name), &enter);
        EXPECT_FALSE(splash->visible());
        ASSERT_TRUE(main);
        EXPECT_TRUE(main->visible());
        EXPECT_EQ(programEnds, 0) << "Enter on Exit ended the program";
        EXPECT_TRUE(fakes.starter.calls.empty()) << "Enter on Visit opened the site";
    }
}

TEST_F(FrmSplashWindowTest, ButtonsReachTheModel) {
    widget<QAbstractButton>("Command1")->click();
    // Clicking Exit runs the end-of-program action once; the counter set up in SetUp takes its
    // place.
    EXPECT_EQ(programEnds, 1);
    widget<QAbstractButton>("Contin")->click();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->visible());
}

TEST_F(FrmSplashWindowTest, ContinueHasTheFocusWhenTheScreenIsActive) {
    // Focus is checked only after activation and after the queued events have run.
    splash->activate();
    QApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), widget("Contin"));
}

TEST_F(FrmSplashWindowTest, AWindowBuiltWhileTheScreenIsUpShowsCentred) {
    // The start-up builds the window only when the screen first shows.
    window.reset();
    ASSERT_TRUE(splash->visible());
    window = std::make_unique<FrmSplashWindow>(*splash);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Allows up to 2 pixels of rounding between the window's centre and that of the screen's
    // available area.
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 2);
    splash->Contin_Click();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
