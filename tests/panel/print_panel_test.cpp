// Opening, refreshing and hiding the print panel, and its print options.

#include "core/settings/settings.h"
#include "panel/print_panel_fixture.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

// Reads back the stored printer-controlled flag. An empty string means nothing has been stored
// yet. "1" or "0" is what a Print click writes for a ticked or clear Check1.
QString printerControlled() { return ports().settings->read("Pictavo", "Content", "PrinterControlled"); }

// Checks that Option4, Option5 and Option6 are enabled exactly when Frame4 is, then returns that
// one state, so each caller can test the whole group of size options with a single value.
bool sizeOptionsEnabled(PrintPanel& p) {
    const bool frame = p.Frame4->enabled();
    EXPECT_EQ(p.Option4->enabled(), frame);
    EXPECT_EQ(p.Option5->enabled(), frame);
    EXPECT_EQ(p.Option6->enabled(), frame);
    return frame;
}

// Opening the window without clicking More leaves the panel hidden, and the panel's frame is the
// form's own Frame1. Landscape (Option3[0]), Option4 and a clear Check1 start chosen, and the size
// text starts empty. Command5 buttons 2 to 4 start disabled while 0, 1 and 5 start enabled.
TEST_F(PrintPanelTest, TheControlsStartAsDesigned) {
    PrintPanel& p = open().panel();
    EXPECT_FALSE(p.Frame1->visible());
    EXPECT_EQ(form->Frame1, p.Frame1);
    EXPECT_EQ(p.Frame1->caption(), "Print Options");
    EXPECT_TRUE(p.Option3[0]->value());
    EXPECT_FALSE(p.Option3[1]->value());
    EXPECT_TRUE(p.Option4->value());
    EXPECT_EQ(p.Option5->caption(), "8.5 x  11.5");
    EXPECT_FALSE(p.Check1->value());
    EXPECT_EQ(p.Label5->foreColor(), QColor(192, 0, 0));
    EXPECT_EQ(p.Label3->caption(), "");
    for (int i : {2, 3, 4}) EXPECT_FALSE(p.Command5[i]->enabled()) << i;
    for (int i : {0, 1, 5}) EXPECT_TRUE(p.Command5[i]->enabled()) << i;
    EXPECT_FALSE(p.Drive2->visible());
    EXPECT_FALSE(p.File2->visible());
}

TEST_F(PrintPanelTest, MoreOpensThePanelForTheShownPictureAndHideClosesIt) {
    // pixelsForInches takes 4 pixels off each side for the border, so the picture box measures
    // exactly 16.7 x 12.5 inches at 96 DPI and the size text can show those numbers.
    addPicture("wide.png", pixelsForInches(16.7, 12.5));
    ports().settings->write("Pictavo", "Content", "MoveFrom", "/media/card/DCIM/");
    ports().settings->write("Pictavo", "Content", "Moveto", "/home/me/Photos/");
    PrintPanel& p = openPanelOn(0);

    EXPECT_TRUE(p.Frame1->visible());
    // While the panel is open, More stays disabled and Print is enabled.
    EXPECT_FALSE(form->Command2->enabled());
    EXPECT_TRUE(p.Command3[0]->enabled());
    // Height comes before width, each with one decimal and an inch mark after it.
    EXPECT_EQ(p.Label3->caption(), " Actual image size in inches : Height 12.5\"  Width 16.7\"");
    EXPECT_TRUE(p.Option3[0]->value());  // the picture box is wider than high
    EXPECT_TRUE(sizeOptionsEnabled(p));
    // The two text boxes are filled from the stored MoveFrom and Moveto settings at the moment the
    // panel opens.
    EXPECT_EQ(p.Text2[0]->text(), "/media/card/DCIM/");
    EXPECT_EQ(p.Text2[1]->text(), "/home/me/Photos/");

    p.Command3[1]->click();
    EXPECT_FALSE(p.Frame1->visible());
    EXPECT_TRUE(form->Command2->enabled());
}

// Under a German default locale the decimal separator becomes a comma. The fixture's destructor
// puts the system locale back afterwards.
TEST_F(PrintPanelTest, TheSizeTextUsesTheUsersNumberFormat) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    addPicture("wide.png", pixelsForInches(16.7, 12.5));
    EXPECT_EQ(openPanelOn(0).Label3->caption(),
              " Actual image size in inches : Height 12,5\"  Width 16,7\"");
}

// A box wider than high picks landscape. A 150 x 150 square picks portrait, the same as a tall
// box.
TEST_F(PrintPanelTest, TheOrientationFollowsThePictureBoxShape) {
    const struct {
        const char* name;
        QSize pixels;
        bool landscape;
    } cases[] = {{"wide.png", {200, 100}, true},
                 {"tall.png", {100, 200}, false},
                 {"square.png", {150, 150}, false}};
    for (const auto& c : cases) addPicture(c.name, c.pixels);
    open();
    // More is disabled while the panel is open, so each case hides the panel with Command3[1]
    // before the next openPanelOn clicks More again.
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        // The index of each name is looked up in File1's list rather than taken from the order of
        // cases.
        const int index = int(form->File1->items().indexOf(c.name));
        PrintPanel& p = openPanelOn(index);
        EXPECT_EQ(p.Option3[0]->value(), c.landscape) << c.name;
        EXPECT_EQ(p.Option3[1]->value(), !c.landscape) << c.name;
        p.Command3[1]->click();
    }
}

// Showing another entry while the panel is open refreshes it as a new opening would. The size text
// and orientation follow the tall picture, Print is enabled again, and the unsaved text in
// Text2[0] is replaced by the stored MoveFrom value.
TEST_F(PrintPanelTest, ShowingAnotherFileRefreshesTheOpenPanel) {
    addPicture("a_wide.png", pixelsForInches(2.0, 1.5));
    addPicture("b_tall.png", pixelsForInches(3.0, 4.0));
    ports().settings->write("Pictavo", "Content", "MoveFrom", "/media/card/");
    PrintPanel& p = openPanelOn(0);
    p.Text2[0]->setText("typed and not saved");
    p.Command3[0]->setEnabled(false);

    show(1);

    EXPECT_TRUE(p.Frame1->visible());
    EXPECT_FALSE(form->Command2->enabled());
    EXPECT_TRUE(p.Command3[0]->enabled());
    EXPECT_EQ(p.Label3->caption(), " Actual image size in inches : Height 4.0\"  Width 3.0\"");
    EXPECT_TRUE(p.Option3[1]->value());
    EXPECT_EQ(p.Text2[0]->text(), "/media/card/");
}

// Once the picture boxes have been emptied, More still opens the panel but leaves Print disabled.
// The size text and the chosen orientation and size options keep their earlier values.
TEST_F(PrintPanelTest, WithoutAPictureOnlyPrintIsDisabled) {
    addPicture("wide.png", pixelsForInches(2.0, 1.5));
    PrintPanel& p = openPanelOn(0);
    const QString sizeText = p.Label3->caption();
    p.Command3[1]->click();
    p.Option3[1]->setValue(true);
    p.Option6->setValue(true);
    form->Combo1->setText("*.png");  // a new pattern empties the picture boxes

    form->Command2->click();

    EXPECT_TRUE(p.Frame1->visible());
    EXPECT_FALSE(form->Command2->enabled());
    EXPECT_FALSE(p.Command3[0]->enabled());
    EXPECT_EQ(p.Label3->caption(), sizeText);
    EXPECT_TRUE(p.Option3[1]->value());
    EXPECT_TRUE(p.Option6->value());
}

// Each click on Check1 counts one wait, and the clock then reaches the whole second nearest to it.
// 36000.3 rounds down to a second already past, so the clock stays at 36000.3. 36000.7 moves on to
// 36001.0, and 36001.5 moves on to 36002.0. Ticking disables the size options and clearing enables
// them.
TEST_F(PrintPanelTest, Check1WaitsUpToHalfASecondThenSetsTheSizeOptions) {
    addPicture("wide.png", pixelsForInches(2.0, 1.5));
    PrintPanel& p = openPanelOn(0);
    const struct {
        double clock;
        bool tick;
        double clockAfter;
    } cases[] = {{36000.3, true, 36000.3}, {36000.7, false, 36001.0}, {36001.5, true, 36002.0}};
    for (const auto& c : cases) {
        // The fake clock is set before the click, which fixes where the wait starts.
        fakes.timing.now = c.clock;
        const int waits = fakes.timing.waits;
        p.Check1->setValue(c.tick);  // the user's click
        EXPECT_EQ(fakes.timing.waits, waits + 1) << c.clock;
        EXPECT_DOUBLE_EQ(fakes.timing.now, c.clockAfter);
        EXPECT_EQ(sizeOptionsEnabled(p), !c.tick);
    }
}

// A stored "1" ticks Check1 as the panel opens, and that tick runs the box's click once, which
// counts one wait. Reopening while the box is still ticked leaves the wait count at 1.
TEST_F(PrintPanelTest, StoredPrinterControlledTicksTheBoxAtTheNextOpening) {
    addPicture("wide.png", pixelsForInches(2.0, 1.5));
    ports().settings->write("Pictavo", "Content", "PrinterControlled", "1");
    PrintPanel& p = openPanelOn(0);
    EXPECT_TRUE(p.Check1->value());
    EXPECT_EQ(fakes.timing.waits, 1);  // its click ran
    EXPECT_FALSE(sizeOptionsEnabled(p));

    // Opening again while it is ticked changes nothing and runs no click.
    p.Command3[1]->click();
    form->Command2->click();
    EXPECT_EQ(fakes.timing.waits, 1);
    EXPECT_FALSE(sizeOptionsEnabled(p));
}

// Only Print stores the box's state. Opening leaves the setting empty, and each Print writes "1"
// or "0". The next opening restores the box and the size options from that value, and each of the
// two Print clicks writes one page.
TEST_F(PrintPanelTest, PrinterControlledIsStoredWhenPrintingAndRestored) {
    addPicture("wide.png", pixelsForInches(2.0, 1.5));
    PrintPanel& p = openPanelOn(0);
    EXPECT_TRUE(printerControlled().isEmpty());  // opening stores nothing

    p.Check1->setValue(true);
    p.Command3[0]->click();
    EXPECT_EQ(printerControlled(), "1");

    form->Command2->click();
    EXPECT_TRUE(p.Check1->value());
    EXPECT_FALSE(sizeOptionsEnabled(p));

    p.Check1->setValue(false);
    p.Command3[0]->click();
    EXPECT_EQ(printerControlled(), "0");

    form->Command2->click();
    EXPECT_FALSE(p.Check1->value());
    EXPECT_TRUE(sizeOptionsEnabled(p));
    EXPECT_EQ(printer.pages.size(), 2u);
}

// Command4 shows one message that begins with the instructions. After a Cancel answer, the Paint
// setting is empty even though it held a program before.
TEST_F(PrintPanelTest, SelectNewEditingProgramAsksForTheProgram) {
    addPicture("wide.png");
    PrintPanel& p = openPanelOn(0);
    ports().settings->write("Pictavo", "Settings", "Paint", "/usr/bin/old-paint");
    fakes.prompts.answers.push_back(Answer::Cancel);

    p.Command4->click();

    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_TRUE(fakes.prompts.messages[0].text.startsWith("You will need to show Pictavo"));
    EXPECT_TRUE(ports().settings->read("Pictavo", "Settings", "Paint").isEmpty());
}

}  // namespace
