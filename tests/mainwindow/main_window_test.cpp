/*
 * Tests Form1's start-up from settings in a temporary home, its pattern boxes and viewer switches,
 * what Exit stores and launches, the retry prompt for an unavailable drive, and the add-type
 * dialog. SetUp resets the process-wide flags and writes a fixed folder of one-byte files. Each
 * call to loaded() builds a new form and then runs load, show and paint in that order, so a test
 * can change settings between calls and see a fresh start read them. Prompts, drives and program
 * starts go to FakePorts, where the tests queue answers and read back what was asked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "core/browsing/add_type_dialog.h"
#include "core/browsing/picture_endings.h"
#include "core/forms/twips.h"
#include "core/settings/settings.h"
#include "mainwindow/form1.h"
#include "panel/print_panel.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/qt_print.h"
#include "system/globals.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

// Thin wrappers around the settings store that the tests read and write.
void setSetting(const SettingKey& key, const QString& value) { WriteSetting(key, value); }
QString setting(const SettingKey& key) { return ReadSetting(key); }

class MainWindowTest : public ::testing::Test {
protected:
    // The GUI application must exist before any form is built. At 96 DPI there are 15 twips per
    // pixel. StartedFromSuite and OpenedByArgument are process-wide, so each test starts them at
    // false.
    void SetUp() override {
        ensureGuiApp();
        setLogicalDpiOverride(96);
        StartedFromSuite = false;
        OpenedByArgument = false;
        folder = home.file("Pictures");
        QDir().mkpath(folder);
        // The mixed-case extensions and the IMG_2 / IMG_10 pair test case-insensitive matching and
        // natural ordering. The content "x" is enough, because listing does not read the files.
        for (const char* name : {"b.bmp", "a.BMP", "c.log", "d.txt", "IMG_10.bmp", "IMG_2.bmp"})
            writeFile(folder + "/" + name, "x");
        // A single root drive, so the drive list has exactly one entry unless a test adds more.
        fakes.drives.list = {{"/", "File System", "/dev/vda", "ext4"}};
    }
    std::unique_ptr<Form1> loaded() {
        auto form = std::make_unique<Form1>();
        form->load();
        form->setVisible(true);
        form->paint();
        return form;
    }
    // A per-test home, so settings and the Pictures folder do not carry over from one test to the
    // next.
    TempHome home;
    FakePorts fakes;
    QString folder;
};

// With no stored settings the form shows 2 seconds, the picture viewer with "*.bmp" and the
// Pictures folder. Only the four .bmp files are listed, in case-insensitive natural order. The
// stop, pause and back controls are off.
TEST_F(MainWindowTest, FirstStartShowsDefaultsAndThePicturesFolder) {
    auto f = loaded();
    EXPECT_EQ(f->Image1->width(), 4455);
    EXPECT_EQ(f->Image1->height(), 5175);
    EXPECT_EQ(f->seconds->caption(), "2");
    EXPECT_TRUE(f->Option2->value());
    EXPECT_TRUE(f->Combo1->visible());
    EXPECT_FALSE(f->Combo2->visible());
    EXPECT_EQ(f->Combo1->text(), "*.bmp");
    EXPECT_EQ(f->File1->path(), folder);
    // Case-insensitive pattern, hidden files included, natural order.
    EXPECT_EQ(f->File1->items(), QStringList({"a.BMP", "b.bmp", "IMG_2.bmp", "IMG_10.bmp"}));
    EXPECT_FALSE(f->Stop1->enabled());
    EXPECT_FALSE(f->Pause->enabled());
    EXPECT_FALSE(f->Back->enabled());
    EXPECT_TRUE(f->Start->enabled());
    EXPECT_EQ(f->Combo1->items(),
              QStringList({"*.bmp", "*.gif", "*.wmf", "*.jpg;*.jpeg", "*.ico",
                           "*.bmp;*.gif;*.wmf;*.jpg;*.jpeg", "*.*"}));
    EXPECT_EQ(f->Combo2->items(), QStringList({"*.txt", "*.ini", "*.dat", "*.bat", "*.log",
                                               "*.txt;*.ini;*.dat;*.log;*.bat", "*.*"}));
    // The move takes every picture the viewer shows.
    EXPECT_EQ(f->panel().File2->pattern(),
              "*.bmp;*.gif;*.wmf;*.jpg;*.jpeg;" + readablePicturesPattern());
}

// Without a Pictures folder the file list falls back to the home path in its cleaned form.
TEST_F(MainWindowTest, WithoutAPicturesFolderTheHomeFolderIsShown) {
    QDir(folder).removeRecursively();
    auto f = loaded();
    EXPECT_EQ(f->File1->path(), QDir::cleanPath(home.path()));
}

// The stored seconds are capped at 60 ("75" shows 60). Zero and negative values pass unchanged, a
// non-number shows 60, and an empty value gives the default of 2.
TEST_F(MainWindowTest, StoredSecondsAreShownWithTheUpperLimit) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"75", "60"}, {"60", "60"}, {"0", "0"}, {"-3", "-3"}, {"abc", "60"}, {"", "2"}};
    for (const auto& c : cases) {
        setSetting(setting::Seconds, c.stored);
        auto f = loaded();
        EXPECT_EQ(f->seconds->caption(), c.shown) << c.stored;
    }
}

// Numeric sizes are restored; if either value is not a number, the design size of 6375 x 5175
// twips is kept.
TEST_F(MainWindowTest, PictureBoxSizeIsRestoredUnlessItIsNotANumber) {
    setSetting(setting::ImageWidth, "3000");
    setSetting(setting::ImageHeight, "2000");
    EXPECT_EQ(loaded()->Image1->rect().width, 3000);
    EXPECT_EQ(loaded()->Image1->rect().height, 2000);
    setSetting(setting::ImageWidth, "wide");
    setSetting(setting::ImageHeight, "tall");
    auto f = loaded();
    EXPECT_EQ(f->Image1->width(), 6375);  // the design size stays
    EXPECT_EQ(f->Image1->height(), 5175);
}

// A user pattern is inserted before the joined picture pattern, which moves from index 5 to index
// 6. Slot 7 ends up in the text box's list at index 5.
TEST_F(MainWindowTest, UserPatternsTakeTheirSlotPlaceBeforeTheJoinedPattern) {
    setSetting(setting::patternSlot(2), "*.png");
    setSetting(setting::patternSlot(7), "*.cfg");
    auto f = loaded();
    EXPECT_EQ(f->Combo1->items().at(5), "*.png");
    EXPECT_EQ(f->Combo1->items().at(6), "*.bmp;*.gif;*.wmf;*.jpg;*.jpeg");
    EXPECT_EQ(f->Combo2->items().at(5), "*.cfg");
}

// The picture move takes every picture the viewer shows and the user's
// picture types too; text types stay.
TEST_F(MainWindowTest, ThePictureMoveTakesTheUsersPictureTypes) {
    // Slots 1 and 3 hold picture types and slot 5 a text type, so only *.tga and *.nef are added
    // to the move pattern, in slot order.
    setSetting(setting::patternSlot(1), "*.tga");
    setSetting(setting::patternSlot(3), "*.nef");
    setSetting(setting::patternSlot(5), "*.cfg");
    auto f = loaded();
    const QString shown = "*.bmp;*.gif;*.wmf;*.jpg;*.jpeg;" + readablePicturesPattern();
    EXPECT_EQ(f->panel().File2->pattern(), shown + ";*.tga;*.nef");

    // Adds one picture type and one text type through the dialog. Only *.dng joins the move
    // pattern, placed in slot order between *.tga and *.nef.
    for (const auto& [typed, picture] : {std::pair{"*.dng", true}, std::pair{"*.xmp", false}}) {
        f->ADDIT->click();
        f->form2()->Text1->setText(typed);
        (picture ? f->form2()->Option2 : f->form2()->Option1)->setValue(true);
        f->form2()->Command1->click();
    }
    EXPECT_EQ(f->panel().File2->pattern(), shown + ";*.tga;*.dng;*.nef");
}

TEST_F(MainWindowTest, RestoresTheTextViewerWithItsPattern) {
    setSetting(setting::LastPath, folder);
    setSetting(setting::LastWindow, "2");
    setSetting(setting::LastPattern, "*.log");
    auto f = loaded();
    EXPECT_TRUE(f->Option1->value());
    EXPECT_TRUE(f->Combo2->visible());
    EXPECT_FALSE(f->Combo1->visible());
    EXPECT_TRUE(f->Text1->visible());
    EXPECT_FALSE(f->Image1->visible());
    EXPECT_EQ(f->Combo2->text(), "*.log");
    EXPECT_EQ(f->File1->items(), QStringList({"c.log"}));
    EXPECT_FALSE(f->Command1[command1::Edit]->enabled());
}

// Any LastWindow other than "2" (here "7") restores the picture viewer, together with its stored
// folder and pattern.
TEST_F(MainWindowTest, AnyOtherLastWindowRestoresThePictureViewer) {
    QDir().mkpath(folder + "/sub");
    writeFile(folder + "/sub/x.gif", "x");
    setSetting(setting::LastPath, folder + "/sub");
    setSetting(setting::LastWindow, "7");
    setSetting(setting::LastPattern, "*.gif");
    auto f = loaded();
    EXPECT_TRUE(f->Option2->value());
    EXPECT_EQ(f->Combo1->text(), "*.gif");
    EXPECT_EQ(f->Dir1->path(), folder + "/sub");
    EXPECT_EQ(f->File1->items(), QStringList({"x.gif"}));
}

// Both switches set the same controls, each to its viewer's state.
TEST_F(MainWindowTest, ViewerSwitchesShowTheControlsOfTheirViewer) {
    // The order Text, Picture, Text makes every switch start from the other viewer. Before each
    // switch PauseMe is set and Rename (index 2) is turned off, to show that the switch clears the
    // pause but leaves Rename as it was.
    auto f = loaded();
    for (Viewer viewer : {Viewer::Text, Viewer::Picture, Viewer::Text}) {
        const bool pictures = viewer == Viewer::Picture;
        f->fields.PauseMe = kTrue;
        f->Command1[2]->setEnabled(false);
        (pictures ? f->Option2 : f->Option1)->setValue(true);
        EXPECT_EQ(f->fields.PauseMe, kFalse);
        EXPECT_EQ(f->Combo1->visible(), pictures);
        EXPECT_EQ(f->Combo2->visible(), !pictures);
        EXPECT_EQ(f->Image1->visible(), pictures);
        EXPECT_EQ(f->Text1->visible(), !pictures);
        for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(f->Command1[i]->enabled(), pictures) << i;
        EXPECT_FALSE(f->Command1[2]->enabled());  // Rename is left alone
        EXPECT_EQ(f->File1->pattern(), (pictures ? f->Combo1 : f->Combo2)->text());
    }
}

// Timeup raises the seconds from 2 to 3. The next start must show what Exit stored: 1 text file
// for "*.txt" and 4 pictures for "*.BMP", since matching ignores case.
TEST_F(MainWindowTest, ExitWritesWhatTheNextStartRestores) {
    for (bool textViewer : {false, true}) {
        auto f = loaded();
        if (textViewer) {
            f->Option1->setValue(true);
            f->Combo2->setText("*.txt");
        } else {
            f->Combo1->setText("*.BMP");
        }
        f->Timeup->click();
        f->Image1->setWidth(4000);
        bool ended = false;
        QObject::connect(f.get(), &Form1::programEnds, [&] { ended = true; });
        f->Exit->click();
        EXPECT_TRUE(ended);
        EXPECT_EQ(setting(setting::LastWindow), textViewer ? "2" : "1");
        EXPECT_EQ(setting(setting::LastPattern), textViewer ? "*.txt" : "*.BMP");
        EXPECT_EQ(setting(setting::LastPath), folder);
        EXPECT_EQ(setting(setting::Seconds), "3");
        EXPECT_EQ(setting(setting::ImageWidth), "4000");
        EXPECT_EQ(setting(setting::ImageHeight), "5175");

        auto next = loaded();
        EXPECT_EQ(next->seconds->caption(), "3");
        EXPECT_EQ(next->Image1->width(), 4000);
        EXPECT_EQ(next->Option1->value(), textViewer);
        EXPECT_EQ(next->File1->items().size(), textViewer ? 1 : 4);
        // Resets the seconds, so the second pass starts from 2 and Timeup again gives 3.
        setSetting(setting::Seconds, "2");
    }
}

// The launcher in SuiteAppPath is started only when StartedFromSuite is set, and never when its
// file is missing.
TEST_F(MainWindowTest, ExitStartsTheSuiteLauncherOnlyWhenStartedFromTheSuite) {
    const QString suite = home.file("suite");
    writeFile(suite + "/Hublet", "#!/bin/sh\n");
    WriteSetting(setting::SuiteAppPath, suite);
    for (bool fromSuite : {false, true}) {
        StartedFromSuite = fromSuite;
        fakes.starter.calls.clear();
        loaded()->Exit->click();
        ASSERT_EQ(fakes.starter.calls.size(), fromSuite ? 1u : 0u);
        if (fromSuite) {
            EXPECT_EQ(fakes.starter.calls[0].program, suite + "/Hublet");
        }
    }
    // No launcher file: nothing is started.
    QFile::remove(suite + "/Hublet");
    fakes.starter.calls.clear();
    loaded()->Exit->click();
    EXPECT_TRUE(fakes.starter.calls.empty());
}

// The unavailable card is asked about once per answer: Retry asks again and Cancel gives up. After
// that the folder and the file list are unchanged, while the drive box keeps showing the card.
TEST_F(MainWindowTest, UnavailableDriveAsksRetryThenCancelLeavesTheLists) {
    const QString card = home.file("card");
    QDir().mkpath(card);
    fakes.drives.list.append({card, "CARD", "/dev/sdb1", "vfat"});
    fakes.drives.unavailable = {card};
    auto f = loaded();
    const QString before = f->Dir1->path();
    const QStringList files = f->File1->items();
    fakes.prompts.answers = {Answer::Retry, Answer::Cancel};
    f->Drive1->setDrive(card);
    ASSERT_EQ(fakes.prompts.messages.size(), 2u);
    for (const auto& m : fakes.prompts.messages) {
        EXPECT_EQ(m.text, "This drive is not available.");
        EXPECT_EQ(m.buttons, Buttons::RetryCancel);
        EXPECT_EQ(m.title, "Pictavo");
        EXPECT_EQ(m.icon, MessageIcon::None);
    }
    EXPECT_EQ(f->Dir1->path(), before);
    EXPECT_EQ(f->File1->items(), files);
    EXPECT_EQ(f->Drive1->drive(), card);  // the list keeps the picked drive

    // Retry after the card is back goes to it.
    fakes.prompts.messages.clear();
    f->Drive1->setDrive("/");
    // Making the card available as soon as the message appears lets the single Retry succeed, so
    // the folder moves to the card.
    fakes.prompts.onMessage = [&](const MessageRequest&) { fakes.drives.unavailable.clear(); };
    fakes.drives.unavailable = {card};
    fakes.prompts.answers = {Answer::Retry};
    f->Drive1->setDrive(card);
    EXPECT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(f->Dir1->path(), card);
}

// In the text viewer, picking "*.ini" in Combo2 enables Full Screen according to the hidden
// picture pattern: off for "*.ico" and on for any other.
TEST_F(MainWindowTest, FullScreenIsOffForTheIconPatternOnACombo2Click) {
    auto f = loaded();
    f->Option1->setValue(true);
    for (const char* picturePattern : {"*.ico", "*.bmp"}) {
        f->Combo1->setText(picturePattern);  // hidden: no refresh
        f->Combo2->pickItem(1);
        EXPECT_EQ(f->Command1[command1::FullScreen]->enabled(), QString(picturePattern) != "*.ico");
        EXPECT_EQ(f->Combo2->text(), "*.ini");
    }
}

// Each change of text relists at once, so the partial patterns "*." and "*.b" match nothing. A
// picture pattern resets D to 0.
TEST_F(MainWindowTest, PatternBoxesRefreshAtEveryKeystroke) {
    auto f = loaded();
    f->fields.D = 3;
    f->Combo1->setText("*.");
    EXPECT_TRUE(f->File1->items().isEmpty());
    f->Combo1->setText("*.b");
    EXPECT_TRUE(f->File1->items().isEmpty());
    f->Combo1->setText("*.bmp");
    EXPECT_EQ(f->File1->items().size(), 4);
    EXPECT_EQ(f->fields.D, 0);
    // The text pattern leaves D alone.
    f->Option1->setValue(true);
    f->fields.D = 2;
    f->Combo2->setText("*.txt;*.log");
    EXPECT_EQ(f->File1->items(), QStringList({"c.log", "d.txt"}));
    EXPECT_EQ(f->fields.D, 2);
}

// A folder change ends a running show: D goes to 0, StopME is set, the selected caption is cleared
// and the new folder's files are listed.
TEST_F(MainWindowTest, FolderChangeStopsTheShowAndRelists) {
    QDir().mkpath(folder + "/sub");
    writeFile(folder + "/sub/z.bmp", "x");
    auto f = loaded();
    f->fields.D = 4;
    f->selected->setCaption("something");
    f->Dir1->setPath(folder + "/sub");
    EXPECT_EQ(f->fields.D, 0);
    EXPECT_EQ(f->fields.StopME, kTrue);
    EXPECT_EQ(f->selected->caption(), "");
    EXPECT_EQ(f->File1->items(), QStringList({"z.bmp"}));
}

// A second ADDIT click reuses the open dialog. The new picture type is appended after "*.*" and
// stored in slot 1, and at the next start it appears in the slot position, at index 5.
TEST_F(MainWindowTest, AddTypeDialogOpensOnceAndAppendsToItsList) {
    auto f = loaded();
    f->ADDIT->click();
    Form2* dialog = f->form2();
    ASSERT_NE(dialog, nullptr);
    f->ADDIT->click();
    EXPECT_EQ(f->form2(), dialog);  // a second click changes nothing
    dialog->Text1->setText("*.PNG");
    dialog->Option2->setValue(true);
    dialog->Command1->click();
    EXPECT_EQ(f->Combo1->items().last(), "*.PNG");
    EXPECT_EQ(f->Combo1->items().at(f->Combo1->items().size() - 2), "*.*");
    EXPECT_EQ(setting(setting::patternSlot(1)), "*.PNG");
    EXPECT_EQ(f->Combo1->text(), "*.bmp");  // neither the box's text nor the list changes
    // Offered again at the next start in its slot's place.
    EXPECT_EQ(loaded()->Combo1->items().at(5), "*.PNG");
}

}  // namespace
