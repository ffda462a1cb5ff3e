// Keeping a window above the others: the on-top flag and what it leaves as
// it was.

#include "system/ui/stay_on_top.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "support/qt_app.h"

namespace pictavo {
namespace {

bool onTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST(StayOnTopTest, FlagsSetAndClearTheHintAndKeepTheWindow) {
    test::ensureWidgetApp();
    QWidget window;
    window.setGeometry(120, 90, 300, 200);
    window.show();
    ASSERT_TRUE(window.isVisible());
    const QRect geometry = window.geometry();

    const struct {
        qint16 flag;
        bool onTopAfter;
    } steps[] = {
        {1, false},              // any other flag does nothing
        {-1, true}, {-1, true},  // again: stays on top
        {2, true},  {-2, true}, {0, false}, {0, false},
    };
    for (const auto& step : steps) {
        SetStayOnTop(&window, step.flag);
        QApplication::processEvents();
        EXPECT_EQ(onTop(window), step.onTopAfter) << "flag " << step.flag;
        EXPECT_TRUE(window.isVisible()) << "flag " << step.flag;
        EXPECT_EQ(window.geometry(), geometry) << "flag " << step.flag;
    }
}

TEST(StayOnTopTest, WindowIsActivated) {
    test::ensureWidgetApp();
    QWidget window;
    QWidget other;
    window.show();
    other.show();
    for (qint16 flag : {-1, -1, 0, 0}) {  // with and without a change of the flag
        other.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &other);
        SetStayOnTop(&window, flag);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &window) << "flag " << flag;
    }
}

TEST(StayOnTopTest, HiddenWindowStaysHidden) {
    test::ensureWidgetApp();
    QWidget window;
    SetStayOnTop(&window, -1);
    EXPECT_TRUE(onTop(window));
    EXPECT_FALSE(window.isVisible());
    SetStayOnTop(nullptr, -1);  // no window: nothing happens
}

}  // namespace
}  // namespace pictavo
