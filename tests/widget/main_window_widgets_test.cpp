/*
 * Checks that the main window turns each control of the Form1 model into a widget named after it,
 * at its twip place divided by 15 at a fixed 96 DPI, and carries its description. Clicks, choices
 * and typed patterns on the widgets must change the model, and the model's changes must show in
 * the widgets at once. The look of the labels comes from what the model sets, and an open add-type
 * dialog must be destroyed with the model and its window freed without calling back into it. Each
 * test gets a temporary home with one picture file, one drive, and a window built on the form
 * before the form is loaded and shown.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRadioButton>

#include "core/browsing/add_type_dialog.h"
#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "mainwindow/ui/form1_window.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/qt_print.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class MainWindowWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApp();
        // At 96 DPI 15 twips make one pixel, which the place checks below depend on.
        setLogicalDpiOverride(96);
        QDir().mkpath(home.file("Pictures"));
        // The one picture that the pattern check later expects "*.BMP" to list.
        writeFile(home.file("Pictures/a.bmp"), "x");
        fakes.drives.list = {{"/", "File System", "", ""}};
        formPtr = std::make_unique<Form1>();
        windowPtr = std::make_unique<Form1Window>(*formPtr);
        formPtr->load();
        formPtr->setVisible(true);
        QApplication::processEvents();
    }
    template <typename W = QWidget>
    W* widget(const QString& name) {
        return windowPtr->findChild<W*>(name);
    }
    TempHome home;
    FakePorts fakes;
    std::unique_ptr<Form1> formPtr;
    std::unique_ptr<Form1Window> windowPtr;
};

TEST_F(MainWindowWidgetsTest, EveryControlIsAWidgetNamedAfterItAtItsPlace) {
    const struct {
        const char* name;
        QRect twips;
    } places[] = {
        {"Drive1", {7680, 45, 1815, 315}},       {"File1", {7680, 1560, 1815, 1845}},
        {"Start", {6480, 720, 1095, 315}},       {"Command1(2)", {6480, 2520, 1095, 315}},
        {"Command1(4)", {3975, 5400, 375, 315}}, {"Image2", {6480, 4320, 1335, 975}},
        {"selected", {4440, 5400, 3375, 375}},   {"Option2", {120, 480, 1215, 375}},
        {"Command5(4)", {120, 4680, 2295, 435}},
    };
    for (const auto& p : places) {
        QWidget* w = widget(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        // Drive1's {7680, 45, 1815, 315} twips become {512, 3, 121, 21} pixels.
        EXPECT_EQ(w->geometry(), QRect(p.twips.x() / 15, p.twips.y() / 15, p.twips.width() / 15,
                                       p.twips.height() / 15))
            << p.name;
        EXPECT_EQ(w->accessibleDescription(), p.name);
    }
    EXPECT_EQ(windowPtr->windowTitle(), "Pictavo");
    EXPECT_TRUE(windowPtr->isVisible());
    EXPECT_FALSE(widget("Frame1")->isVisible());  // the panel starts hidden
    EXPECT_FALSE(widget("Combo2")->isVisible());
}

TEST_F(MainWindowWidgetsTest, SymbolButtonsSayWhatTheyDo) {
    const struct {
        const char* name;
        const char* spoken;
        QChar symbol;
    } buttons[] = {
        {"Command1(0)", "Narrower", QChar(0xE7)}, {"Command1(1)", "Wider", QChar(0xE8)},
        {"Command1(4)", "Taller", QChar(0xEA)},   {"Command1(5)", "Shorter", QChar(0xE9)},
        {"Timeup", "Timer up", QChar(0xE9)},      {"Timedown", "Timer down", QChar(0xEA)}};
    // A button's accessible name gives its meaning in words, while its text is just the one symbol
    // drawn in the symbol font.
    for (const auto& b : buttons) {
        auto* w = widget<QAbstractButton>(b.name);
        ASSERT_NE(w, nullptr) << b.name;
        EXPECT_EQ(w->accessibleName(), b.spoken);
        EXPECT_EQ(w->text(), QString(b.symbol));
        EXPECT_EQ(w->font().family(), "Pictavo Arrows");
    }
}

TEST_F(MainWindowWidgetsTest, UserActionsReachTheModelAndBack) {
    auto* up = widget<QAbstractButton>("Timeup");
    // One click changes the model's caption to "3", and the label shows it with no processEvents
    // in between.
    up->click();
    EXPECT_EQ(formPtr->seconds->caption(), "3");
    EXPECT_EQ(widget<QLabel>("seconds")->text(), "3");

    // Choosing Option1 shows Combo2, hides Combo1 and unchecks Option2.
    widget<QRadioButton>("Option1")->click();
    EXPECT_TRUE(formPtr->Option1->value());
    EXPECT_TRUE(widget("Combo2")->isVisible());
    EXPECT_FALSE(widget("Combo1")->isVisible());
    EXPECT_FALSE(widget<QRadioButton>("Option2")->isChecked());

    widget<QRadioButton>("Option2")->click();
    auto* combo = widget<QComboBox>("Combo1");
    auto* list = widget<QListView>("File1");
    // "*.txt" lists nothing, while "*.BMP" lists a.bmp, so the pattern is matched regardless of
    // case.
    for (const auto& [pattern, listed] :
         {std::pair{"*.txt", QStringList{}}, std::pair{"*.BMP", QStringList{"a.bmp"}}}) {
        combo->setEditText(pattern);
        QApplication::processEvents();
        EXPECT_EQ(formPtr->Combo1->text(), pattern);
        EXPECT_EQ(formPtr->File1->items(), listed) << pattern;
        // The list view's row count must match the model's list for each pattern.
        EXPECT_EQ(list->model()->rowCount(), listed.size()) << pattern;
    }
}

TEST_F(MainWindowWidgetsTest, LabelsTakeTheLookTheirModelsGive) {
    auto* seconds = widget<QLabel>("seconds");
    // The seconds label's white fill, box frame and centring all come from its model's properties,
    // as the control widget tests require.
    EXPECT_EQ(seconds->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(seconds->autoFillBackground());
    EXPECT_EQ(seconds->frameShape(), QFrame::Box);
    EXPECT_EQ(seconds->alignment(), Qt::AlignCenter);
    EXPECT_EQ(widget<QLabel>("Label5")->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_FALSE(widget<QLabel>("Label5")->autoFillBackground());
    EXPECT_EQ(widget<QLabel>("Label6(0)")->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(widget<QLabel>("selected")->alignment(), Qt::AlignHCenter | Qt::AlignTop);
}

// The add-type dialog belongs to the main window's model and goes with it;
// its window then closes without calling into the dialog being destroyed.
TEST_F(MainWindowWidgetsTest, AnOpenAddTypeDialogGoesWithTheMainWindow) {
    // Clicking ADDIT on the model opens the add-type dialog Form2 and its window; the QPointers
    // become null once their objects are destroyed.
    formPtr->ADDIT->click();
    QPointer<Form2> dialog = formPtr->form2();
    ASSERT_TRUE(dialog);
    QPointer<QWidget> dialogWindow = widget("Form2");
    ASSERT_TRUE(dialogWindow);
    ASSERT_TRUE(dialogWindow->isVisible());
    int callsIntoTheDialog = 0;
    // Both connections have `observer` as their context, so any signal the dialog emits while
    // being destroyed would still be counted.
    QObject observer;
    QObject::connect(dialog, &Form2::visibilityChanged, &observer, [&] { ++callsIntoTheDialog; });
    QObject::connect(dialog, &Form2::closed, &observer, [&] { ++callsIntoTheDialog; });

    // Destroying the main form destroys the dialog it owns.
    formPtr.reset();

    EXPECT_FALSE(dialog);
    EXPECT_EQ(callsIntoTheDialog, 0);
    ASSERT_TRUE(dialogWindow);
    // The dialog's window is hidden but still exists; it is freed only once deferred deletions are
    // delivered on the next line.
    EXPECT_FALSE(dialogWindow->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialogWindow);
}

}  // namespace
