/*
 * Checks the print panel of the main window as real Qt widgets at a fixed 96 logical DPI. Before
 * each test the fixture writes one red PNG into a temporary home, builds Form1, builds the
 * Form1Window over it, then loads the form, filters for PNG files and shows it. Tests find
 * controls by object name through the window. They compare each control's place, given in twips,
 * with its widget geometry, then check the warning label's look and the browse buttons' icons and
 * spoken names. The last test follows the More and Hide flow over the shown picture.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>

#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "mainwindow/ui/form1_window.h"
#include "panel/print_panel.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/qt_print.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class PrintPanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApp();
        // At 96 DPI one pixel is 1440 / 96 = 15 twips, the divisor the placement test uses.
        setLogicalDpiOverride(96);
        QDir().mkpath(home.file("Pictures"));
        // A solid red picture gives the More test a colour to look for once the panel covers it.
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(home.file("Pictures/a.png"), "PNG");
        fakes.drives.list = {{"/", "File System", "", ""}};
        form = std::make_unique<Form1>();
        window = std::make_unique<Form1Window>(*form);
        form->load();
        form->Combo1->setText("*.png");
        form->setVisible(true);
        QApplication::processEvents();
    }
    void TearDown() override { setLogicalDpiOverride(0); }

    // findChild searches every descendant of the window and returns null when no object has that
    // name or it is not a W, so callers assert before using the result.
    template <typename W = QWidget>
    W* widget(const QString& name) {
        return window->findChild<W*>(name);
    }

    TempHome home;
    FakePorts fakes;
    std::unique_ptr<Form1> form;
    std::unique_ptr<Form1Window> window;
};

TEST_F(PrintPanelWindowTest, EveryControlOfThePanelIsAtItsPlaceInsideIt) {
    // Geometry is given in twips relative to the named parent. A null caption skips the text
    // check, while an empty string requires no text at all.
    const struct {
        const char* name;
        const char* parent;
        QRect twips;
        const char* caption;
    } places[] = {
        {"Frame1", "Form1Area", {0, 120, 6375, 5175}, "Print Options"},
        {"Frame3", "Frame1", {120, 360, 1815, 1335}, "Orientation"},
        {"Option3(0)", "Frame3", {240, 240, 1455, 255}, "Landscape"},
        {"Option3(1)", "Frame3", {240, 600, 1335, 255}, "Portrait"},
        {"Frame4", "Frame1", {2040, 360, 1695, 1335}, "Print size"},
        {"Option4", "Frame4", {240, 240, 1215, 255}, "4 x 6"},
        {"Option5", "Frame4", {240, 600, 1335, 255}, "8.5 x  11.5"},
        {"Option6", "Frame4", {240, 960, 1335, 255}, "Actual size"},
        {"Label5", "Frame1", {3840, 240, 2295, 1575}, nullptr},
        {"Check1", "Frame1", {3960, 1680, 2175, 255}, "Printer Controlled"},
        {"Command3(0)", "Frame1", {2880, 1800, 855, 375}, "Print"},
        {"Label3", "Frame1", {240, 2280, 5895, 255}, ""},
        {"Label6(0)", "Frame1", {120, 2880, 1695, 375}, "Move pictures from:"},
        {"Text2(0)", "Frame1", {1800, 2880, 3495, 285}, nullptr},
        {"Command5(0)", "Frame1", {5400, 2760, 615, 495}, ""},
        {"Label6(1)", "Frame1", {120, 3480, 1695, 375}, "Move pictures to:"},
        {"Text2(1)", "Frame1", {1800, 3480, 3495, 285}, nullptr},
        {"Command5(1)", "Frame1", {5400, 3360, 615, 495}, ""},
        {"Command5(3)", "Frame1", {120, 3960, 1935, 435}, "Make Folder"},
        {"Command5(2)", "Frame1", {2160, 3960, 2175, 435}, "Move Pictures Now"},
        {"Command5(5)", "Frame1", {4440, 3960, 1815, 435}, "Find Card Reader"},
        {"Command5(4)", "Frame1", {120, 4680, 2295, 435}, "Format Removeable Drive"},
        {"Command4", "Frame1", {2760, 4680, 2295, 435}, "Select new Editing program"},
        {"Command3(1)", "Frame1", {5280, 4680, 855, 435}, "Hide"},
    };
    for (const auto& p : places) {
        QWidget* w = widget(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), p.parent) << p.name;
        // Integer division turns twips into pixels: Frame1 {0, 120, 6375, 5175} becomes (0, 8,
        // 425, 345).
        EXPECT_EQ(w->geometry(), QRect(p.twips.x() / 15, p.twips.y() / 15, p.twips.width() / 15,
                                       p.twips.height() / 15))
            << p.name;
        if (!p.caption) continue;
        QString text;
        // Only one cast can succeed for a given widget. A widget that is none of these three keeps
        // an empty text, which only an empty caption matches.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        EXPECT_EQ(text, p.caption) << p.name;
    }
    for (const char* line : {"Line1(0)", "Line1(1)"}) EXPECT_NE(widget(line), nullptr) << line;
    // The panel stays hidden until More is clicked.
    for (const char* hidden : {"Frame1", "Drive2", "File2"})
        EXPECT_FALSE(widget(hidden)->isVisible());
    // These three move and format commands start disabled.
    for (const char* off : {"Command5(2)", "Command5(3)", "Command5(4)"})
        EXPECT_FALSE(widget(off)->isEnabled()) << off;
}

TEST_F(PrintPanelWindowTest, Label5WarnsInDarkRedCentred) {
    auto* label = widget<QLabel>("Label5");
    ASSERT_NE(label, nullptr);
    // Polishing applies the style first, so the palette read below holds the colour the label will
    // paint with.
    label->ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_TRUE(label->text().startsWith("Some printer drivers may not respond"));
}

TEST_F(PrintPanelWindowTest, TheBrowseButtonsShowAFolderAndSayWhatTheyDo) {
    const struct {
        const char* name;
        const char* spoken;
    } buttons[] = {{"Command5(0)", "Browse for the source folder"},
                   {"Command5(1)", "Browse for the destination folder"}};
    // The icons come with the panel's first showing.
    form->panel().Frame1->setVisible(true);
    QApplication::processEvents();
    for (const auto& b : buttons) {
        auto* w = widget<QAbstractButton>(b.name);
        ASSERT_NE(w, nullptr) << b.name;
        EXPECT_FALSE(w->icon().isNull()) << b.name;
        EXPECT_TRUE(w->text().isEmpty());
        EXPECT_EQ(w->accessibleName(), b.spoken);
    }
}

TEST_F(PrintPanelWindowTest, MoreShowsThePanelOverThePictureAndHideTakesItAway) {
    // Selecting the first file shows a.png, so Image1 holds the red picture before the panel
    // opens.
    form->File1->userClick(0);
    auto* more = widget<QAbstractButton>("Command2");
    more->click();
    QApplication::processEvents();

    QWidget* frame = widget("Frame1");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(more->isEnabled());
    EXPECT_TRUE(widget("Command3(0)")->isEnabled());
    // The panel lies over the picture box.
    QWidget* area = widget("Form1Area");
    // childAt returns the topmost child at that point, so it must be the frame or one of its
    // controls if the panel lies above the picture.
    QWidget* top = area->childAt(widget("Image1")->geometry().center());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == frame || frame->isAncestorOf(top));
    QWidget* image1 = widget("Image1");
    // The grab covers the whole window, so the centre of Image1 is mapped into window coordinates
    // before sampling.
    const QPoint middle = image1->mapTo(window.get(), image1->rect().center());
    EXPECT_NE(window->grab().toImage().pixelColor(middle), QColor(Qt::red));  // hidden under it

    // Turning on Printer Controlled disables the 4 x 6 size choice.
    widget<QCheckBox>("Check1")->click();
    EXPECT_TRUE(form->panel().Check1->value());
    EXPECT_FALSE(widget("Option4")->isEnabled());

    // Hide closes the panel and gives More back.
    widget<QAbstractButton>("Command3(1)")->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(more->isEnabled());
}

}  // namespace
