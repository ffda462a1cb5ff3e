// The folder picker's window: its title bar, its controls, its place over
// the main window, and that it stays above while open and is not modal.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>

#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "mainwindow/ui/form1_window.h"
#include "panel/folder_picker.h"
#include "panel/picture_transfer.h"
#include "panel/print_panel.h"
#include "support/fakes.h"
#include "support/qt_app.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class FolderPickerWindowTest : public ::testing::Test {
protected:
    // The logical DPI is fixed at 96 so 15 twips make one pixel; TearDown sets the override back
    // to 0 for the other tests.
    void SetUp() override {
        ensureWidgetApp();
        setLogicalDpiOverride(96);
        // The folder the picker is opened on below must exist on disk.
        QDir().mkpath(home.file("Pictures"));
        fakes.drives.list = {{"/", "File System", "", ""}};
        form = std::make_unique<Form1>();
        window = std::make_unique<Form1Window>(*form);
        form->load();
        form->setVisible(true);
        QApplication::processEvents();
    }
    void TearDown() override { setLogicalDpiOverride(0); }

    TempHome home;
    FakePorts fakes;
    // Declared in this order, so the window is destroyed before the form it was built from.
    std::unique_ptr<Form1> form;
    std::unique_ptr<Form1Window> window;
};

TEST_F(FolderPickerWindowTest, OpensAboveTheMainWindowAndHidesOnCancel) {
    // The picker's window exists, hidden, from the start and is found by its name Form4.
    auto* picker = window->findChild<QWidget*>("Form4");
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->isVisible());
    // Opening goes through the model; the window only follows the model's visibility.
    Form4& model = form->panel().transfer->picker();

    model.open(home.file("Pictures"));
    QApplication::processEvents();

    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), "Move Pictures To:");
    // The title bar has no close button, so the window manager's close key is the only other way
    // out.
    EXPECT_FALSE(picker->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(picker->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(picker->windowModality(), Qt::NonModal);
    EXPECT_NE(picker->findChild<QAbstractButton*>("Command1(0)"), nullptr);
    EXPECT_NE(picker->findChild<QWidget*>("Dir1"), nullptr);

    QCloseEvent close;  // the window manager's close key counts as Cancel
    QApplication::sendEvent(picker, &close);
    QApplication::processEvents();
    EXPECT_FALSE(model.visible());
    EXPECT_FALSE(picker->isVisible());
    // The stays-on-top flag is set only while the picker is open and is dropped when it hides.
    EXPECT_FALSE(picker->windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
