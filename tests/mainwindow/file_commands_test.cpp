// The commands on the shown file: resizing, Edit, Rename and Delete.

#include <QFile>
#include <QFileInfo>

#include "core/forms/timer_pacer.h"
#include "core/settings/settings.h"
#include "mainwindow/main_window_fixture.h"
#include "mainwindow/new_file_name.h"
#include "panel/print_panel.h"
#include "system/message.h"

namespace pictavo::test {
namespace {

using FileCommandsTest = FolderWindowTest;

// Gives the whole file, or an empty array when it cannot be opened, so a missing file never
// matches the non-empty contents the tests expect.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---------------------------------------------------------------- resizing

struct ResizeCase {
    // Each case names itself (also its test name, once non-alphanumerics become underscores), the
    // button held, Image1's size before, and the size expected after one Resize tick.
    const char* what;
    command1::Index button;
    int width, height;
    int widthAfter, heightAfter;
};

// Runs the window fixture once per ResizeCase listed in the Limits instantiation below.
class Resizing : public FolderWindowTest, public ::testing::WithParamInterface<ResizeCase> {};

// Presses the button, fires one Resize tick by hand, then releases; only width or height may move,
// never the box's left or top.
TEST_P(Resizing, OneTickWhileTheButtonIsHeld) {
    const ResizeCase& c = GetParam();
    Form1& f = open();
    // Left 0 and top 120 are checked after the tick, so a resize must keep this corner where it
    // is.
    f.Image1->setRect({0, 120, c.width, c.height});

    // Every listed button starts the Resize timer on mouse down, even Rename, Full Screen and
    // Edit, whose ticks then leave the size as it was.
    f.Command1[c.button]->mouseDown();
    EXPECT_TRUE(f.Timer1[timer1::Resize]->enabled());
    f.Timer1[timer1::Resize]->tick();
    EXPECT_EQ(f.Image1->width(), c.widthAfter);
    EXPECT_EQ(f.Image1->height(), c.heightAfter);
    EXPECT_EQ(f.Image1->left(), 0);
    EXPECT_EQ(f.Image1->top(), 120);

    // Release turns the timer off and sets MResize back to kNoResize, so the tick below, delivered
    // by hand after release, must not resize.
    f.Command1[c.button]->mouseUp();
    EXPECT_FALSE(f.Timer1[timer1::Resize]->enabled());
    EXPECT_EQ(f.fields.MResize, kNoResize);
    f.Timer1[timer1::Resize]->tick();  // a tick already queued changes nothing now
    EXPECT_EQ(f.Image1->width(), c.widthAfter);
    EXPECT_EQ(f.Image1->height(), c.heightAfter);
}

// Each tick moves 40 twips. A tick that starts inside the limits moves the full step, even past a
// limit (6340 to 6380, 120 to 80). The next tick from beyond a limit puts the size on it (6380 to
// 6350, 80 to 100). The width stays within 100 to 6350 and the height within 100 to 5175.
INSTANTIATE_TEST_SUITE_P(
    Limits, Resizing,
    ::testing::Values(
        ResizeCase{"wider", command1::Wider, 4455, 3000, 4495, 3000},
        ResizeCase{"wider past the limit", command1::Wider, 6340, 3000, 6380, 3000},
        ResizeCase{"wider back to the limit", command1::Wider, 6380, 3000, 6350, 3000},
        ResizeCase{"wider at the limit", command1::Wider, 6350, 3000, 6350, 3000},
        ResizeCase{"narrower", command1::Narrower, 120, 3000, 80, 3000},
        ResizeCase{"narrower back to the limit", command1::Narrower, 80, 3000, 100, 3000},
        ResizeCase{"narrower at the limit", command1::Narrower, 100, 3000, 100, 3000},
        ResizeCase{"taller", command1::Taller, 3000, 5150, 3000, 5190},
        ResizeCase{"taller back to the limit", command1::Taller, 3000, 5190, 3000, 5175},
        ResizeCase{"shorter", command1::Shorter, 3000, 130, 3000, 90},
        ResizeCase{"shorter back to the limit", command1::Shorter, 3000, 90, 3000, 100},
        ResizeCase{"Rename held", command1::Rename, 3000, 3000, 3000, 3000},
        ResizeCase{"Full Screen held", command1::FullScreen, 3000, 3000, 3000, 3000},
        ResizeCase{"Edit held", command1::Edit, 3000, 3000, 3000, 3000}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "wider past the limit"
        // becomes wider_past_the_limit.
        std::string name = info.param.what;
        // The cast keeps std::isalnum defined for bytes above 127, which a signed char would pass
        // as negative values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// From 4455, 47 ticks reach 6335 and the 48th overshoots to 6375. The next tick pulls the width
// back to 6350, where the remaining ticks leave it.
TEST_F(FileCommandsTest, HoldingTheRightArrowSettlesOnTheLimit) {
    Form1& f = open();
    f.Image1->setWidth(4455);
    f.Command1[command1::Wider]->mouseDown();
    int widest = 0;
    for (int i = 0; i < 100; ++i) {
        f.Timer1[timer1::Resize]->tick();
        widest = std::max(widest, f.Image1->width());
    }
    // The width settles on the limit, not on the overshoot.
    EXPECT_EQ(f.Image1->width(), 6350);
    // The overshoot seen along the way stays under one 40-twip step past the limit.
    EXPECT_LT(widest, 6350 + 40);
}

// The window wakes up when the resize timer's pacer asks; here a clock that
// moves only with those wake-ups stands for the time the arrow is held.
TEST_F(FileCommandsTest, HoldingWiderWidensByAbout2500TwipsASecond) {
    using namespace std::chrono;
    // 250 ms gives 16 ticks, so the pacer ticks 64 times a second, 2560 twips a second. At 3000
    // ms, 192 ticks would reach 7780, so the width stops at the 6350 limit.
    const struct {
        milliseconds held;
        int widthAfter;  // from 100 twips, 40 twips a tick
    } cases[] = {{250ms, 100 + 16 * 40}, {1000ms, 100 + 64 * 40}, {3000ms, 6350}};
    for (const auto& c : cases) {
        Form1& f = open();
        f.Image1->setWidth(100);
        // The fake clock starts at zero and moves only in the loop below; TimerPacer reads it
        // through the lambda.
        microseconds now{0};
        TimerPacer pacer(*f.Timer1[timer1::Resize], [&] { return now; });
        f.Command1[command1::Wider]->mouseDown();
        // Advances the clock by each wait the pacer asks for and wakes it, stopping before a wait
        // that would end after the held time, so only ticks within the hold count.
        for (int wait = pacer.start(); now + milliseconds(wait) <= c.held; wait = pacer.wake())
            now += milliseconds(wait);
        f.Command1[command1::Wider]->mouseUp();
        // The held time is streamed into a failure message to show which case failed.
        EXPECT_EQ(f.Image1->width(), c.widthAfter) << c.held.count() << " ms";
    }
}

// A click without mouse down must not start resizing, and only the Resize timer acts on MResize.
TEST_F(FileCommandsTest, KeyboardClicksAndTheSecondTimerResizeNothing) {
    Form1& f = open();
    f.Image1->setRect({0, 120, 3000, 3000});
    // Clicking each arrow button, as the keyboard does, leaves the Resize timer off.
    for (int i : {command1::Narrower, command1::Wider, command1::Taller, command1::Shorter})
        f.Command1[i]->click();
    EXPECT_FALSE(f.Timer1[timer1::Resize]->enabled());
    // A tick delivered while the timer is off must change nothing.
    f.Timer1[timer1::Resize]->tick();

    // Setting MResize by hand shows that an Idle timer tick does not resize, even with a resize
    // pending.
    f.fields.MResize = kResizeWider;
    f.Timer1[timer1::Idle]->tick();
    EXPECT_EQ(f.Image1->width(), 3000);
    EXPECT_EQ(f.Image1->height(), 3000);
}

// ---------------------------------------------------------------- Edit

const QString kPaintQuestion =
    QStringLiteral(
        "You will need to show Pictavo which paint program you wish to use for "
        "editing your graphic files.") +
    CR + CR +
    QStringLiteral(
        "If you wish to change the program in the future you have selected click on "
        "the Print button and select a new paint program from Pictavo.");
// Shown when the stored paint program's path no longer exists.
const QString kPaintMissing = QStringLiteral(
    "Unable to locate your paint program. Click on the Print button to select a new paint "
    "program.");

// Each test gets a script at home/bin/paint to choose as the paint program; paintSetting reads
// back what the Edit command stored.
class EditTest : public FolderWindowTest {
protected:
    // Written in the member initialiser, so the program exists before any test body runs.
    QString paint = writeFile(home.file("bin/paint"), "#!/bin/sh\n");
    QString paintSetting() { return ReadSetting(setting::Paint); }
};

// The first Edit explains with an OK/Cancel question, then opens a program-only file dialog,
// stores the chosen path and starts it on the shown picture.
TEST_F(EditTest, FirstEditAsksForTheProgramStoresItAndOpensThePicture) {
    const QString picture = addPicture("beach.jpg");
    Form1& f = open();
    show(0);
    // This is the path the scripted file dialog returns.
    fakes.prompts.fileAnswers.push_back(paint);

    f.Command1[command1::Edit]->click();

    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(fakes.prompts.messages[0].text, kPaintQuestion);
    EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::OkCancel);
    ASSERT_EQ(fakes.prompts.fileDialogs.size(), 1u);
    const FileOpenRequest& dialog = fakes.prompts.fileDialogs[0];
    EXPECT_EQ(dialog.title, "Pictavo");
    EXPECT_EQ(dialog.filter, "exe | *.exe");
    EXPECT_TRUE(dialog.programsOnly);
    EXPECT_TRUE(dialog.hideReadOnly);
    EXPECT_EQ(paintSetting(), paint);
    ASSERT_EQ(fakes.starter.calls.size(), 1u);
    EXPECT_EQ(fakes.starter.calls[0].program, paint);
    // The picture's path arrives as the single argument.
    EXPECT_EQ(fakes.starter.calls[0].arguments, QStringList{picture});

    // With a program stored, no second question appears and a second start is recorded.
    f.Command1[command1::Edit]->click();  // the stored program is used without asking
    EXPECT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(fakes.starter.calls.size(), 2u);
}

// Cancelling either step leaves the Paint setting empty and starts nothing.
TEST_F(EditTest, EndsWhenNoProgramIsChosen) {
    addPicture("beach.jpg");
    Form1& f = open();
    show(0);

    // Cancel on the question ends the command before any file dialog opens.
    fakes.prompts.answers.push_back(Answer::Cancel);
    f.commands().edit();
    EXPECT_TRUE(fakes.prompts.fileDialogs.empty());

    // The question now gets no scripted answer and goes on, but the dialog, with no scripted file,
    // comes back empty.
    f.commands().edit();  // the dialog is cancelled
    EXPECT_EQ(fakes.prompts.fileDialogs.size(), 1u);

    EXPECT_TRUE(paintSetting().isEmpty());
    EXPECT_TRUE(fakes.starter.calls.empty());
}

// Command4 on the panel picks a new program even though one is stored, replacing /old/paint, but
// it starts nothing.
TEST_F(EditTest, SelectingANewProgramInTheTextViewerStoresItButOpensNothing) {
    addPicture("notes.txt");
    Form1& f = open();
    WriteSetting(setting::Paint, "/old/paint");
    // Option1 selects the text viewer, where notes.txt is shown.
    f.Option1->setValue(true);
    show(0);
    fakes.prompts.fileAnswers.push_back(paint);

    f.panel().Command4->click();

    EXPECT_EQ(fakes.prompts.texts(), QStringList{kPaintQuestion});
    EXPECT_EQ(paintSetting(), paint);
    EXPECT_TRUE(fakes.starter.calls.empty());
}

// Without show(), no file is selected, so Edit is silent and starts nothing even with a program
// stored.
TEST_F(EditTest, NothingSelectedOpensNothing) {
    addPicture("beach.jpg");
    Form1& f = open();
    WriteSetting(setting::Paint, paint);
    f.commands().edit();
    EXPECT_TRUE(fakes.starter.calls.empty());
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// A stored program that is missing gets an OK-only message; the setting is not cleared and nothing
// is started.
TEST_F(EditTest, AProgramThatIsGoneIsReportedAndKept) {
    addPicture("beach.jpg");
    Form1& f = open();
    show(0);
    WriteSetting(setting::Paint, home.file("bin/gone"));

    f.commands().edit();

    EXPECT_EQ(fakes.prompts.texts(), QStringList{kPaintMissing});
    EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(paintSetting(), home.file("bin/gone"));
    EXPECT_TRUE(fakes.starter.calls.empty());
}

// A name that a shell would split or run reaches the program whole.
TEST_F(EditTest, AHostileFileNameIsOneArgument) {
    // Quotes, a semicolon, $( ), backticks and & must all reach the program inside one argument,
    // unchanged.
    const QString picture = addPicture(QStringLiteral("it's \"a\"; $(touch x) `id` & b.jpg"));
    Form1& f = open();
    show(0);
    WriteSetting(setting::Paint, paint);

    f.commands().edit();

    ASSERT_EQ(fakes.starter.calls.size(), 1u);
    EXPECT_EQ(fakes.starter.calls[0].program, paint);
    EXPECT_EQ(fakes.starter.calls[0].arguments, QStringList{picture});
}

// `selected` holds the real path, which the command hands over as it stands,
// also when CurrentFile no longer names the file.
TEST_F(EditTest, AMixedCaseNameActsOnTheRealFile) {
    // A folder with capital letters, so a lower-cased path would name a folder that does not
    // exist.
    folder = home.file("Card/DCIM");
    QDir().mkpath(folder);
    const QString picture = addPicture("IMG_0001.JPG");
    Form1& f = open();
    show(0);
    // The label holds the path with its letter case as on disk.
    ASSERT_EQ(f.selected->caption(), picture);
    WriteSetting(setting::Paint, paint);

    f.commands().edit();
    // With CurrentFile cleared, the second Edit still gets the same path, taken from the label.
    CurrentFile.clear();
    f.commands().edit();

    ASSERT_EQ(fakes.starter.calls.size(), 2u);
    EXPECT_EQ(fakes.starter.calls[0].arguments, QStringList{picture});
    EXPECT_EQ(fakes.starter.calls[1].arguments, QStringList{picture});
}

// ---------------------------------------------------------------- Rename

struct RenameCase {
    // oldName is written into the folder before the window opens; answer is what the scripted
    // input box returns.
    const char* oldName;
    const char* answer;
    const char* newName;  // empty: no file is renamed
    const char* message;  // empty: none
};

// Runs the window fixture once per RenameCase in the Examples instantiation.
class Renaming : public FolderWindowTest, public ::testing::WithParamInterface<RenameCase> {};

// Checks the prompt, any message, where the bytes end up, the list afterwards, and that the label
// is left alone.
TEST_P(Renaming, MakesTheNewNameFromTheAnswer) {
    const RenameCase& c = GetParam();
    const QString oldPath = writeFile(folder + '/' + c.oldName, "picture bytes");
    Form1& f = open();
    selectOnly(0);
    // A marker caption, checked at the end to show a rename does not rewrite the label.
    f.selected->setCaption("shown");
    fakes.prompts.inputAnswers.push_back(QString::fromUtf8(c.answer));

    f.Command1[command1::Rename]->click();

    ASSERT_EQ(fakes.prompts.inputs.size(), 1u);
    EXPECT_EQ(fakes.prompts.inputs[0].title, "Pictavo");
    // The prompt names the old file and says the extension is added when the answer lacks one.
    EXPECT_EQ(fakes.prompts.inputs[0].prompt,
              "Entry the new name you want to name the file " + QString(c.oldName) + CR + CR +
                  "Pictavo will automatically add the file extension if you do not.");
    EXPECT_EQ(fakes.prompts.texts(), *c.message ? QStringList{c.message} : QStringList{});
    // After a rename the bytes live under the new name only, and the list shows just that name.
    if (*c.newName) {
        EXPECT_EQ(contentOf(folder + '/' + c.newName), "picture bytes");
        EXPECT_FALSE(QFileInfo::exists(oldPath));
        EXPECT_EQ(f.File1->items(), QStringList{c.newName});
    } else {
        // Without a rename the original file keeps its bytes and is still the folder's only file.
        EXPECT_EQ(contentOf(oldPath), "picture bytes");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{c.oldName});
    }
    EXPECT_EQ(f.selected->caption(), "shown");
}

// The first letter is capitalised and one leading dot is dropped. An answer's own extension is
// kept ("beach.gif" becomes Beach.gif). "a.jp" is shorter than five characters, so it counts as
// having no extension and gets .jpg. A name with no extension adds none. A name equal to the old
// one apart from case is refused, and an empty answer does nothing.
INSTANTIATE_TEST_SUITE_P(Examples, Renaming,
                         ::testing::Values(RenameCase{"photo.jpg", "beach", "Beach.jpg", ""},
                                           RenameCase{"photo.jpg", ".beach", "Beach.jpg", ""},
                                           RenameCase{"photo.jpg", "beach.gif", "Beach.gif", ""},
                                           RenameCase{"photo.jpg", "ab", "Ab.jpg", ""},
                                           RenameCase{"photo.jpg", "x.gif", "X.gif", ""},
                                           RenameCase{"photo.jpg", "a.jp", "A.jp.jpg", ""},
                                           RenameCase{"notes.jpeg", "x", "X.jpeg", ""},
                                           RenameCase{"readme", "x", "X", ""},
                                           RenameCase{"photo.jpg", "PHOTO.JPG", "",
                                                      "Cannot rename a file to the same name."},
                                           RenameCase{"photo.jpg", "", "", ""}));

// With no list entry selected, the message appears before any input box.
TEST_F(FileCommandsTest, RenameWithNothingSelectedSaysSo) {
    writeFile(folder + "/photo.jpg", "x");
    Form1& f = open();
    f.commands().rename();
    EXPECT_EQ(fakes.prompts.texts(), QStringList{"No file selected to rename."});
    EXPECT_TRUE(fakes.prompts.inputs.empty());
}

// The input box gets no scripted answer and counts as cancelled: no message appears and the file
// stays.
TEST_F(FileCommandsTest, RenameWithTheInputBoxCancelledChangesNothing) {
    writeFile(folder + "/photo.jpg", "x");
    Form1& f = open();
    selectOnly(0);
    f.commands().rename();  // no scripted answer: cancelled
    EXPECT_TRUE(fakes.prompts.messages.empty());
    EXPECT_TRUE(QFileInfo::exists(folder + "/photo.jpg"));
}

// The answer to the overwrite question, what Beach.jpg then holds, and whether photo.jpg still
// exists.
struct OverwriteCase {
    Answer answer;
    const char* beachAfter;
    bool photoKept;
};

class Overwriting : public FolderWindowTest, public ::testing::WithParamInterface<OverwriteCase> {};

// "beach" becomes Beach.jpg, which exists, so a Yes/No question decides. Yes replaces it with
// photo's bytes and removes photo.jpg; No leaves both files as they were.
TEST_P(Overwriting, AsksBeforeReplacingAnExistingFile) {
    writeFile(folder + "/Beach.jpg", "old beach");
    writeFile(folder + "/photo.jpg", "photo");
    Form1& f = open();
    // The entry is found by name, since the tests do not rely on the order the list shows.
    selectOnly(f.File1->items().indexOf("photo.jpg"));
    fakes.prompts.inputAnswers.push_back("beach");
    fakes.prompts.answers.push_back(GetParam().answer);

    f.commands().rename();

    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(fakes.prompts.messages[0].text, "Beach.jpg already exists. Overwrite it?");
    EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(contentOf(folder + "/Beach.jpg"), GetParam().beachAfter);
    EXPECT_EQ(QFileInfo::exists(folder + "/photo.jpg"), GetParam().photoKept);
}

// One case for each answer to the overwrite question.
INSTANTIATE_TEST_SUITE_P(Answers, Overwriting,
                         ::testing::Values(OverwriteCase{Answer::Yes, "photo", false},
                                           OverwriteCase{Answer::No, "old beach", true}));

// A name taken by something that is no readable file is not asked about, and
// so it is never replaced: the rename fails and both stay.
TEST_F(FileCommandsTest, RenameOntoANameThatIsNoFileKeepsBoth) {
    // Beach.jpg is a directory, and Dune.jpg is a link to a path that does not exist.
    writeFile(folder + "/photo.jpg", "photo");
    QDir(folder).mkdir("Beach.jpg");
    // QFile::link takes the target first and the link second, so Dune.jpg is created as a dangling
    // link.
    QFile::link(folder + "/nowhere", folder + "/Dune.jpg");
    Form1& f = open();
    // The same file is renamed twice in one window, once toward each blocked name.
    for (const char* answer : {"beach", "dune"}) {
        selectOnly(f.File1->items().indexOf("photo.jpg"));
        fakes.prompts.inputAnswers.push_back(answer);
        f.commands().rename();
    }

    // Neither name brings an overwrite question; each rename fails with this message.
    EXPECT_EQ(fakes.prompts.texts(),
              (QStringList{"The file photo.jpg is in use. The file Beach.jpg does not exist.",
                           "The file photo.jpg is in use. The file Dune.jpg does not exist."}));
    EXPECT_EQ(contentOf(folder + "/photo.jpg"), "photo");
    EXPECT_TRUE(QFileInfo(folder + "/Beach.jpg").isDir());
    EXPECT_TRUE(QFileInfo(folder + "/Dune.jpg").isSymLink());
}

// ---------------------------------------------------------------- Delete

class NothingShown : public FolderWindowTest, public ::testing::WithParamInterface<const char*> {};

// A caption that is empty or "Finished" counts as nothing shown, even with a list entry selected,
// so the file is kept.
TEST_P(NothingShown, DeleteSaysNoFileIsSelected) {
    addPicture("a.jpg");
    Form1& f = open();
    selectOnly(0);
    f.selected->setCaption(GetParam());

    f.Delete->click();

    EXPECT_EQ(fakes.prompts.texts(), QStringList{"No file has been selected to be deleted!"});
    EXPECT_TRUE(QFileInfo::exists(folder + "/a.jpg"));
}

// Both captions that count as nothing shown.
INSTANTIATE_TEST_SUITE_P(Captions, NothingShown, ::testing::Values("", "Finished"));

// The question puts CR before the full path; No keeps both the file and the picture in the box.
TEST_F(FileCommandsTest, DeleteAnsweredNoKeepsTheFile) {
    const QString a = addPicture("a.jpg");
    Form1& f = open();
    show(0);
    fakes.prompts.answers.push_back(Answer::No);

    f.commands().deleteFile();

    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    EXPECT_EQ(fakes.prompts.messages[0].text,
              "Are you sure you want to delete " + QString(CR) + a + "?");
    EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(f.Image1->hasPicture());
}

// With no scripted answer, the question lets the delete go ahead. The file goes to the trash, the
// list empties, and both picture boxes are cleared.
TEST_F(FileCommandsTest, DeletingTheOnlyFileTrashesItAndEmptiesTheBoxes) {
    const QString a = addPicture("A.jpg");
    Form1& f = open();
    show(0);
    ASSERT_TRUE(f.Image1->hasPicture());

    f.commands().deleteFile();

    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(trashed("A.jpg")));
    EXPECT_EQ(f.File1->listCount(), 0);
    EXPECT_FALSE(f.Image1->hasPicture());
    EXPECT_FALSE(f.Image2->hasPicture());
}

// Deleting b.jpg keeps list index 1, which now holds c.jpg; the label and both boxes take c's
// path.
TEST_F(FileCommandsTest, DeletingAnEntryShowsTheOneThatTakesItsPlace) {
    addPicture("a.jpg");
    addPicture("b.jpg");
    // The distinct size and colour make c.jpg a different picture from the others.
    const QString c = addPicture("c.jpg", {30, 20}, Qt::blue);
    Form1& f = open();
    show(1);

    f.commands().deleteFile();

    EXPECT_EQ(f.File1->items(), (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_EQ(f.File1->listIndex(), 1);
    EXPECT_EQ(f.selected->caption(), c);
    EXPECT_EQ(f.Image1->picture().sourcePath, c);
    EXPECT_EQ(f.Image2->picture().sourcePath, c);
}

// Deleting the last entry leaves no entry to take its place: the index becomes -1 and both boxes
// keep b's picture.
TEST_F(FileCommandsTest, DeletingTheLastEntryLeavesItsPictureInTheBoxes) {
    addPicture("a.jpg");
    const QString b = addPicture("b.jpg");
    Form1& f = open();
    show(1);

    f.commands().deleteFile();

    EXPECT_EQ(f.File1->items(), QStringList{"a.jpg"});
    EXPECT_EQ(f.File1->listIndex(), -1);
    EXPECT_EQ(f.Image1->picture().sourcePath, b);
    EXPECT_EQ(f.Image2->picture().sourcePath, b);
}

// The show position D before the delete, and the value expected after it.
struct ShowPositionCase {
    qint16 before, after;
};

class DeleteDuringShow : public FolderWindowTest,
                         public ::testing::WithParamInterface<ShowPositionCase> {};

// During a show, deleting moves D back one so it does not skip a file (3 becomes 2); at 0 it stays
// 0.
TEST_P(DeleteDuringShow, MovesThePositionBackOne) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) addPicture(name);
    Form1& f = open();
    show(GetParam().before);
    // A disabled Start button stands for a running show.
    f.Start->setEnabled(false);  // a show is running
    f.fields.D = GetParam().before;

    f.commands().deleteFile();

    EXPECT_EQ(f.fields.D, GetParam().after);
    EXPECT_EQ(f.File1->listCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Positions, DeleteDuringShow,
                         ::testing::Values(ShowPositionCase{3, 2}, ShowPositionCase{0, 0}));

// On Linux a lower-cased path is another path: the label shows the file's
// real path, and the Delete question names the file that is then deleted,
// also beside a name that differs from it only in letter case.
TEST_F(FileCommandsTest, PathsKeepTheirLetterCaseFromLabelToDelete) {
    // Each case has its own subfolder, the files to create and the name to show and delete.
    const struct {
        const char* what;
        const char* subfolder;
        QStringList files;
        const char* shown;
    } cases[] = {
        {"capitals", "DCIM/100CANON", {"IMG_0001.JPG"}, "IMG_0001.JPG"},
        {"mixed case", "Holiday Photos", {"Beach At Dawn.Jpg"}, "Beach At Dawn.Jpg"},
        {"differs only in case, capital shown",
         "twins",
         {"Rocket.jpg", "rocket.jpg"},
         "Rocket.jpg"},
        {"differs only in case, lower shown",
         "twins2",
         {"IMG_0002.JPG", "img_0002.jpg"},
         "img_0002.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh subfolder per case keeps the twins of one case out of the next case's list.
        folder = home.file(QStringLiteral("card/") + c.subfolder);
        QDir().mkpath(folder);
        for (const QString& name : c.files) addPicture(name);
        const QString shown = folder + '/' + c.shown;
        Form1& f = open();
        // The index is looked up by name, because the list order of twins that differ only in case
        // is not assumed.
        show(f.File1->items().indexOf(c.shown));
        ASSERT_EQ(CurrentFile, shown);
        EXPECT_EQ(f.selected->caption(), shown);

        // Messages from earlier cases are cleared, and this delete is answered Yes.
        fakes.prompts.messages.clear();
        fakes.prompts.answers = {Answer::Yes};
        f.commands().deleteFile();

        ASSERT_EQ(fakes.prompts.messages.size(), 1u);
        EXPECT_EQ(fakes.prompts.messages[0].text,
                  "Are you sure you want to delete " + QString(CR) + shown + "?");
        EXPECT_FALSE(QFileInfo::exists(shown));
        EXPECT_TRUE(QFileInfo::exists(trashed(c.shown)));
        // A twin that differs only in letter case must survive the delete.
        for (const QString& name : c.files)
            if (name != QLatin1String(c.shown)) EXPECT_TRUE(QFileInfo::exists(folder + '/' + name));
    }
}

// ---------------------------------------------------------------- new names

TEST(NewFileName, ExtensionsCountOnlyInNamesOfFiveOrMoreCharacters) {
    // "a.jp" has four characters, so it counts as having no extension.
    EXPECT_FALSE(hasExtension("a.jp"));
    EXPECT_TRUE(hasExtension("a.jpg"));
    // Five characters, but a name that is only a dot and an extension has none.
    EXPECT_FALSE(hasExtension(".jpeg"));
    EXPECT_TRUE(hasExtension("a.jpeg"));
    // An extension of one letter is not taken as one.
    EXPECT_EQ(extensionOf("a.b"), "");
    // One leading dot is dropped from "..x", and then .gif is added from the old name.
    EXPECT_EQ(newFileName("..x", "p.gif"), ".x.gif");
}

}  // namespace
}  // namespace pictavo::test
