// Full Screen and the keys of the full-screen view.

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/display/file_display.h"
#include "core/forms/screen.h"
#include "core/settings/settings.h"
#include "core/slideshow/slideshow.h"
#include "mainwindow/general_date_text.h"
#include "system/message.h"
#include "mainwindow/main_window_fixture.h"

namespace pictavo::test {
namespace {

using FullScreenTest = FolderWindowTest;

// The exact notice the first Full Screen must prompt; tests compare it with the texts the prompt
// fake has collected.
const QString kNotice = QStringLiteral(
    "To learn what features are available when viewing Full Screen press the H button for Help.");

// ---------------------------------------------------------------- Full Screen

TEST_F(FullScreenTest, TheNoticeAboutHelpIsShownOncePerUser) {
    // One picture is enough, because the notice depends only on the ShowHelp setting and not on
    // which picture is shown.
    addPicture("a.jpg");
    Form1& f = open();
    show(0);

    // On the first click the notice is prompted once and ShowHelp is stored as "1", which is what
    // later keeps it from coming back.
    f.Command1[command1::FullScreen]->click();
    EXPECT_EQ(fakes.prompts.texts(), QStringList{kNotice});
    EXPECT_EQ(ReadSetting(setting::ShowHelp), "1");
    EXPECT_TRUE(f.form3().visible());

    f.form3().keyPress(kEscapeCode);
    // Enter in the file list opens full screen again, and because ShowHelp is now "1" no second
    // notice is added: the prompt list still holds only the first text.
    f.File1->keyPress(kEnterCode);  // Enter in the file list
    EXPECT_EQ(fakes.prompts.texts(), QStringList{kNotice});
    EXPECT_TRUE(f.form3().visible());
}

// Full Screen with nothing shown leaves the main window up, keeps the full-screen view hidden and
// prompts nothing.
TEST_F(FullScreenTest, FullScreenWithoutAPictureDoesNothing) {
    Form1& f = open();
    f.setVisible(true);
    f.commands().fullScreen();
    EXPECT_FALSE(f.form3().visible());
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// A picture size in pixels with the rectangle and stretch flag the full-screen Image1 must get. At
// 96 DPI a pixel is 15 twips, so the 800 x 600 screen is 12000 x 9000 twips.
struct FitCase {
    const char* what;
    QSize pixels;
    TwipsRect expected;  // on a screen of 12000 x 9000 twips
    bool stretched;
};

class Fitting : public FolderWindowTest, public ::testing::WithParamInterface<FitCase> {};

// A picture that fits keeps its natural size and is centred. A larger one is scaled by the smaller
// of the two screen-to-picture ratios and then centred on the other axis.
TEST_P(Fitting, ScalesDownToTheScreenAndCentres) {
    const FitCase& c = GetParam();
    // Marks the help notice as seen so that no prompt appears during the switch.
    WriteSetting(setting::ShowHelp, "1");
    addPicture("a.png", c.pixels);
    Form1& f = open();
    f.setVisible(true);
    show(0);

    f.commands().fullScreen();

    const Form3& full = f.form3();
    EXPECT_TRUE(full.visible());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(full.rect().width, 12000);
    EXPECT_EQ(full.rect().height, 9000);
    // NaturalWidth and NaturalHeight hold the picture's own size in twips, at 15 twips per pixel,
    // whatever size it is shown at.
    EXPECT_EQ(NaturalWidth, c.pixels.width() * 15);
    EXPECT_EQ(NaturalHeight, c.pixels.height() * 15);
    const TwipsRect r = full.Image1->rect();
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
    EXPECT_EQ(full.Image1->stretch(), c.stretched);
    EXPECT_TRUE(full.Image1->visible());
}

// Worked cases. smaller: 200 x 100 px is 3000 x 1500 twips, so left (12000-3000)/2 = 4500 and top
// (9000-1500)/2 = 3750, with no stretch. twice_as_wide: 1600 x 300 px is 24000 x 4500 twips;
// halving gives 12000 x 2250, so top 3375. twice_as_high: 400 x 1200 px is 6000 x 18000 twips;
// halving gives 3000 x 9000, so left 4500. screen_sized: 800 x 600 px fills the screen exactly and
// still counts as stretched.
INSTANTIATE_TEST_SUITE_P(
    Pictures, Fitting,
    ::testing::Values(FitCase{"smaller", {200, 100}, {4500, 3750, 3000, 1500}, false},
                      FitCase{"twice_as_wide", {1600, 300}, {0, 3375, 12000, 2250}, true},
                      FitCase{"twice_as_high", {400, 1200}, {4500, 0, 3000, 9000}, true},
                      FitCase{"screen_sized", {800, 600}, {0, 0, 12000, 9000}, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The main window decodes for its picture area; the full-screen view needs more.
TEST_F(FullScreenTest, ALargePictureIsDecodedAgainForTheScreen) {
    // No help notice, so the only effect checked is the decode.
    WriteSetting(setting::ShowHelp, "1");
    addPicture("wide.png", {1600, 300});
    Form1& f = open();
    show(0);
    // Guard: the main window's copy must be smaller than the screen width, or the test below would
    // prove nothing.
    ASSERT_LT(f.Image1->picture().image.width(), 800);

    f.commands().fullScreen();

    const QImage& shown = f.form3().Image1->picture().image;
    // 1600 x 300 fitted into 800 x 600 is limited by width: 800 x 150. The tolerance of 1 allows
    // for rounding in the decoder.
    EXPECT_NEAR(shown.width(), 800, 1);
    EXPECT_NEAR(shown.height(), 150, 1);
    // The natural size keeps the file's own pixels even though the image is decoded smaller.
    EXPECT_EQ(f.form3().Image1->picture().naturalPixels, QSize(1600, 300));
}

// ---------------------------------------------------------------- keys

class FullScreenKeys : public FolderWindowTest {
protected:
    // Three pictures, the one at `index` shown full screen.
    Form1& openFullScreen(int index) {
        // The three pictures have different widths (40, 50 and 60 px) and colours, so the width of
        // the full-screen image in twips tells which one is shown. The names sort a, b, c, so
        // `paths[i]` is list entry i.
        WriteSetting(setting::ShowHelp, "1");
        paths = {addPicture("a.jpg", {40, 30}, Qt::red), addPicture("b.jpg", {50, 30}, Qt::green),
                 addPicture("c.jpg", {60, 30}, Qt::blue)};
        Form1& f = open();
        f.setVisible(true);
        show(index);
        f.commands().fullScreen();
        EXPECT_TRUE(f.form3().visible());
        return f;
    }
    // Path of the picture the full-screen view currently holds.
    QString fullScreenSource() { return form->form3().Image1->picture().sourcePath; }

    // Everything a key could change, as one text to compare.
    QString state() {
        Form1& f = *form;
        const MainWindowFields& d = f.fields;
        return QStringList{f.seconds->caption(),
                           QString::number(ViewSeconds),
                           QString::number(f.form3().visible()),
                           QString::number(f.visible()),
                           QString::number(f.File1->listIndex()),
                           QString::number(f.File1->listCount()),
                           QStringLiteral("D=%1 P=%2 S=%3 G=%4")
                               .arg(d.D)
                               .arg(d.PauseMe)
                               .arg(d.StopME)
                               .arg(d.GoBack),
                           f.Start->caption(),
                           QString::number(f.Start->enabled()),
                           f.selected->caption(),
                           fullScreenSource(),
                           f.Image1->picture().sourcePath,
                           QString::number(fakes.prompts.messages.size()),
                           QString::number(fakes.timing.waits)}
            .join('|');
    }

    // Filled by openFullScreen in list order: a.jpg, b.jpg, c.jpg.
    QStringList paths;
};

// Only lower-case letters and the digits 1 to 9 act as commands, so upper-case command letters,
// '0', other letters, space and tab must leave every part of state() as it was.
TEST_F(FullScreenKeys, UpperCaseLettersZeroAndOtherKeysDoNothing) {
    Form1& f = openFullScreen(1);
    const QString before = state();
    for (char key : {'B', 'C', 'D', 'H', 'I', 'P', 'S', '0', 'x', 'e', ' ', '\t'}) {
        f.form3().keyPress(key);
        EXPECT_EQ(state(), before) << "key " << key;
    }
}

// '0' + digit gives the key codes '1' to '9'. Each key sets both the seconds caption and the
// global ViewSeconds to that digit.
TEST_F(FullScreenKeys, DigitsSetTheViewTimer) {
    Form1& f = openFullScreen(0);
    for (int digit = 1; digit <= 9; ++digit) {
        f.form3().keyPress('0' + digit);
        EXPECT_EQ(f.seconds->caption(), QString::number(digit));
        EXPECT_EQ(ViewSeconds, digit);
    }
}

// The help text is one message whose lines are joined by CR; it has a plain title and no icon.
TEST_F(FullScreenKeys, HShowsTheElevenHelpLines) {
    Form1& f = openFullScreen(0);
    f.form3().keyPress('h');
    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(fakes.prompts.messages[0].text.split(CR),
              (QStringList{"Press Keyboard button:", "B - Go Back one", "C - Continue/Start",
                           "D - Delete", "H - Help/This window", "I - Show Informatiom",
                           "P - Pause", "S - Stop", "1-9 - Timer up/down", "Enter - Next Photo",
                           "Esc - View normal mode"}));
    EXPECT_EQ(fakes.prompts.messages[0].title, "Pictavo");
    EXPECT_EQ(fakes.prompts.messages[0].icon, MessageIcon::None);
}

// Sets b.jpg's modification time to a known value, so the fourth line of the info message can be
// checked.
TEST_F(FullScreenKeys, IShowsNameSizesAndTheFilesDateAndTime) {
    Form1& f = openFullScreen(1);
    {
        QFile file(paths[1]);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 5, 3), QTime(14, 5, 9)),
                                     QFileDevice::FileModificationTime));
    }
    f.Label1->setCaption("Actual image size 640 X 480");
    f.Label2->setCaption("51,234 Bytes");

    f.form3().keyPress('i');

    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    const QStringList lines = fakes.prompts.messages[0].text.split(CR);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "b.jpg");
    EXPECT_EQ(lines[1], "Actual image size 640 X 480");
    EXPECT_EQ(lines[2], "51,234 Bytes");
    // The date part follows the system locale's short format, followed by a space. Only the
    // minutes and seconds of the time are checked, because whether the hour shows as 14 or 2 PM
    // depends on the locale.
    EXPECT_TRUE(lines[3].startsWith(
        QLocale::system().toString(QDate(2024, 5, 3), QLocale::ShortFormat) + ' '))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(":05:09")) << lines[3].toStdString();

    // With the file gone its date cannot be read, so 'i' shows nothing and the count stays at 1.
    QFile::remove(paths[1]);  // no date to read: no message
    f.form3().keyPress('i');
    EXPECT_EQ(fakes.prompts.messages.size(), 1u);
}

// From b.jpg, Enter moves to c.jpg; its width of 60 px * 15 = 900 twips confirms which picture is
// shown. At the last file a further Enter changes nothing in state().
TEST_F(FullScreenKeys, EnterShowsTheNextFileAndStopsAtTheLast) {
    Form1& f = openFullScreen(1);
    f.form3().keyPress(kEnterCode);
    EXPECT_EQ(f.File1->listIndex(), 2);
    EXPECT_EQ(fullScreenSource(), paths[2]);
    EXPECT_EQ(f.form3().Image1->width(), 60 * 15);

    const QString before = state();
    f.form3().keyPress(kEnterCode);
    EXPECT_EQ(state(), before);
}

// Enter reads the file after the one it shows ahead, at the screen's size.
TEST_F(FullScreenKeys, EnterReadsTheFileAfterTheNextAheadForTheScreen) {
    Form1& f = openFullScreen(0);
    f.form3().keyPress(kEnterCode);
    EXPECT_EQ(fullScreenSource(), paths[1]);
    const PictureRequest request = f.display().showRequest(paths[2]);
    EXPECT_EQ(request.maxDecodeSize, request.maxDecodeSize.expandedTo(screenSizePixels()));
    const std::optional<PictureResult> ready = f.display().prefetcher().take(request);
    ASSERT_TRUE(ready.has_value());
    EXPECT_EQ(ready->picture.path, paths[2]);
}

// Image1 is emptied first, so a picture found there afterwards can only have come back from the
// full-screen view; Image2 gets it too.
TEST_F(FullScreenKeys, EscGivesThePictureBackToTheMainWindow) {
    Form1& f = openFullScreen(1);
    f.Image1->clearPicture();
    f.form3().keyPress(kEscapeCode);
    EXPECT_FALSE(f.form3().visible());
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.Image1->picture().sourcePath, paths[1]);
    EXPECT_EQ(f.Image2->picture().sourcePath, paths[1]);
}

// 'p' pauses but stays full screen, and the Start caption offers Continue. 's' clears the pause,
// sets StopME, resets the caption and returns to the main window.
TEST_F(FullScreenKeys, PPausesAndSStopsAndReturns) {
    Form1& f = openFullScreen(0);
    f.form3().keyPress('p');
    EXPECT_EQ(f.fields.PauseMe, kTrue);
    EXPECT_EQ(f.Start->caption(), "Continue");
    EXPECT_TRUE(f.form3().visible());

    f.form3().keyPress('s');
    EXPECT_EQ(f.fields.StopME, kTrue);
    EXPECT_EQ(f.fields.PauseMe, kFalse);
    EXPECT_EQ(f.Start->caption(), "Start");
    EXPECT_FALSE(f.form3().visible());
    EXPECT_TRUE(f.visible());
}

// The show starts at the selected file and refreshes the full-screen view.
TEST_F(FullScreenKeys, CRunsTheShowFullScreen) {
    Form1& f = openFullScreen(1);
    f.form3().keyPress('c');
    EXPECT_EQ(fakes.timing.waits, 2);
    EXPECT_EQ(fullScreenSource(), paths[2]);
    EXPECT_EQ(f.selected->caption(), "Finished");
    EXPECT_TRUE(f.form3().visible());
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// Answering No keeps the file, yet all three image boxes are left empty; Esc then returns to a
// main window that is still empty.
TEST_F(FullScreenKeys, DAnsweredNoStillLeavesABlackScreen) {
    Form1& f = openFullScreen(1);
    fakes.prompts.answers.push_back(Answer::No);

    f.form3().keyPress('d');

    EXPECT_TRUE(QFileInfo::exists(paths[1]));
    EXPECT_TRUE(f.form3().visible());
    EXPECT_FALSE(f.form3().Image1->hasPicture());
    EXPECT_FALSE(f.Image1->hasPicture());
    EXPECT_FALSE(f.Image2->hasPicture());

    f.form3().keyPress(kEscapeCode);
    EXPECT_TRUE(f.visible());
    EXPECT_FALSE(f.Image1->hasPicture());
}

// No answer is queued, so the prompt fake's default lets the delete go ahead: the file moves to
// the temporary home's trash and leaves the list.
TEST_F(FullScreenKeys, DAnsweredYesTrashesTheFile) {
    Form1& f = openFullScreen(1);
    f.form3().keyPress('d');
    EXPECT_FALSE(QFileInfo::exists(paths[1]));
    EXPECT_TRUE(QFileInfo::exists(trashed("b.jpg")));
    EXPECT_EQ(f.File1->items(), (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_FALSE(f.form3().Image1->hasPicture());
}

// From the last file, 'b' selects and shows the one before it, and GoBack stays false.
TEST_F(FullScreenKeys, BShowsThePreviousFile) {
    Form1& f = openFullScreen(2);
    f.form3().keyPress('b');
    EXPECT_EQ(f.File1->listIndex(), 1);
    EXPECT_EQ(fullScreenSource(), paths[1]);
    EXPECT_EQ(f.fields.GoBack, kFalse);
}

// With no file before the first, 'b' only sets GoBack; the selection and the picture stay.
TEST_F(FullScreenKeys, BOnTheFirstFileOnlyAsksToStepBack) {
    Form1& f = openFullScreen(0);
    f.form3().keyPress('b');
    EXPECT_EQ(f.File1->listIndex(), 0);
    EXPECT_EQ(fullScreenSource(), paths[0]);
    EXPECT_EQ(f.fields.GoBack, kTrue);
}

// A disabled Start stands for a running show. Here 'b' steps the show counter D back from 2 to 1
// and sets GoBack, but does not move the list selection itself.
TEST_F(FullScreenKeys, BDuringAShowIsGoBack) {
    Form1& f = openFullScreen(2);
    f.Start->setEnabled(false);
    f.fields.D = 2;
    f.form3().keyPress('b');
    EXPECT_EQ(f.fields.D, 1);
    EXPECT_EQ(f.fields.GoBack, kTrue);
    EXPECT_EQ(f.File1->listIndex(), 2);
}

// ---------------------------------------------------------------- date text

TEST(GeneralDateText, TimeFormatsLoseOnlyTheirTimeZone) {
    // Every run of 't' is dropped along with the space that separated it, while a 't' inside
    // quoted literal text ('at') is kept.
    EXPECT_EQ(withoutTimeZone("h:mm:ss AP t"), "h:mm:ss AP");
    EXPECT_EQ(withoutTimeZone("HH:mm:ss t"), "HH:mm:ss");
    EXPECT_EQ(withoutTimeZone("tttt HH:mm"), "HH:mm");
    EXPECT_EQ(withoutTimeZone("'at' HH:mm"), "'at' HH:mm");
}

}  // namespace
}  // namespace pictavo::test
