/*
 * Tests the add-file-type dialog through fake prompts and settings. A wrongly typed pattern asks
 * to try again and stores nothing, and a missing viewer choice keeps the dialog open. An accepted
 * pattern goes to its viewer's first free slot and is announced through patternAdded, and full
 * slots give a message naming the viewer.
 */
#include <gtest/gtest.h>

#include "core/browsing/add_type_dialog.h"
#include "core/settings/settings.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/qt_print.h"
#include "system/message.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

const QString kTryAgainFormat =
    QString("You did not enter the file type correctly. Enter the file type like this :*.Bmp") +
    CR + "Do you want to try again?";

class AddTypeDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApp(); }
    // Opens a dialog, types, picks a viewer (or none) and presses OK.
    void press(const QString& typed, OptionButton* (Form2::*viewer), Answer answer = Answer::Yes) {
        // Each press gets a fresh dialog, so nothing of an earlier press carries over. closed is
        // reset per press, while added gathers across presses.
        dialog = std::make_unique<Form2>();
        QObject::connect(dialog.get(), &Form2::closed, [this] { closed = true; });
        QObject::connect(dialog.get(), &Form2::patternAdded,
                         [this](Viewer v, const QString& p) { added << QString("%1:%2").arg(int(v)).arg(p); });
        closed = false;
        dialog->setVisible(true);
        dialog->Text1->setText(typed);
        // viewer points to the Option1 or Option2 member of the dialog, or is null when no viewer
        // is to be chosen.
        if (viewer) (dialog.get()->*viewer)->setValue(true);
        // The single queued answer serves the one prompt the click may raise, so it must be set
        // before the click.
        fakes.prompts.answers = {answer};
        dialog->Command1->click();
    }
    FakePorts fakes;
    std::unique_ptr<Form2> dialog;
    bool closed = false;
    QStringList added;
};

TEST_F(AddTypeDialogTest, StartsWithEveryFileAndNoViewer) {
    Form2 fresh;
    EXPECT_EQ(fresh.Text1->text(), "*.*");
    EXPECT_FALSE(fresh.Option1->value());
    EXPECT_FALSE(fresh.Option2->value());
    EXPECT_EQ(fresh.Label1->caption(),
              "Enter the file Extension you want to add to the viewer.   Be sure to verify that  "
              "Pictavo can read this file type first.");
}

TEST_F(AddTypeDialogTest, WrongInputAsksToTryAgainAndStoresNothing) {
    const struct {
        const char* typed;
        QString question;
    } cases[] = {
        {"", " You did not enter a file type. Do you want to try again?"},
        {"*.*", "The file extension type is not valid, *.??? is the correct format. Do you want to "
                "try again?"},
        {"bmp", "The file extension type is not valid, *.??? is the correct format. Do you want to "
                "try again?"},
        {"*.jpeg", kTryAgainFormat},
        {"ab.cd", kTryAgainFormat},
        {"*.ab", kTryAgainFormat},
    };
    // Every case runs with both answers: Yes keeps the dialog for another try and No closes it.
    // Neither answer stores a pattern or emits patternAdded.
    for (const auto& c : cases) {
        for (Answer answer : {Answer::Yes, Answer::No}) {
            fakes.prompts.messages.clear();
            press(c.typed, &Form2::Option2, answer);
            ASSERT_EQ(fakes.prompts.messages.size(), 1u) << c.typed;
            EXPECT_EQ(fakes.prompts.messages[0].text, c.question);
            EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::YesNo);
            EXPECT_EQ(fakes.prompts.messages[0].icon, MessageIcon::None);
            EXPECT_EQ(closed, answer == Answer::No);
            EXPECT_EQ(dialog->Text1->text(), c.typed);  // kept for another try
        }
    }
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(ReadSetting(setting::patternSlot(1)), "");
}

TEST_F(AddTypeDialogTest, NoViewerChosenKeepsTheDialogOpenUntilOneIs) {
    press("*.Png", nullptr);
    EXPECT_EQ(fakes.prompts.texts(), QStringList{"Please select a viewer type - Text or Picture files"});
    EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_FALSE(closed);
    dialog->Option1->setValue(true);
    dialog->Command1->click();
    EXPECT_TRUE(closed);
    // With every slot empty, this text-viewer pattern lands in slot 5, after the four slots the
    // picture viewer fills.
    EXPECT_EQ(ReadSetting(setting::patternSlot(5)), "*.Png");
}

TEST_F(AddTypeDialogTest, FillsTheFirstFreeSlotKeepingTheCase) {
    WriteSetting(setting::patternSlot(1), "*.png");
    // Slot 3 is written by its raw key, so the next pattern skips to slot 4 only while
    // patternSlot(3) names type3 under Pictavo, Settings.
    WriteSetting({"Pictavo", "Settings", "type3"}, "*.tif");
    press("*.WeB", &Form2::Option2);
    EXPECT_EQ(ReadSetting(setting::patternSlot(2)), "*.WeB");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(fakes.prompts.messages.empty());
    // A pattern already listed is accepted all the same.
    press("*.bmp", &Form2::Option2);
    EXPECT_EQ(ReadSetting(setting::patternSlot(4)), "*.bmp");
    // Each signal carries the viewer as a number and the pattern. The picture viewer, chosen by
    // Option2, reports 0.
    EXPECT_EQ(added, QStringList({"0:*.WeB", "0:*.bmp"}));
}

TEST_F(AddTypeDialogTest, FullSlotsAreReportedPerViewer) {
    // All eight slots are filled, four per viewer, so either viewer choice is refused.
    for (int slot = 1; slot <= 8; ++slot)
        WriteSetting(setting::patternSlot(slot), "*.x" + QString::number(slot) + "y");
    press("*.abc", &Form2::Option1);
    EXPECT_EQ(fakes.prompts.texts(),
              QStringList{"Pictavo can only add 4 additional file types to the text viewer."});
    // A full viewer still closes the dialog after its message.
    EXPECT_TRUE(closed);
    fakes.prompts.messages.clear();
    press("*.abc", &Form2::Option2);
    EXPECT_EQ(fakes.prompts.texts(),
              QStringList{"Pictavo can only add 4 additional file types to the picture viewer."});
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(ReadSetting(setting::patternSlot(8)), "*.x8y");
}

}  // namespace
