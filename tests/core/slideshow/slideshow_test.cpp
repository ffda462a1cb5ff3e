/*
 * Runs the slideshow of Form1 end to end against fake ports and checks which files get a view
 * wait, in what order, and how buttons, captions and fields stand afterwards. The fixture writes
 * small pictures into a Pictures folder under a temporary home and builds a fresh form for each
 * case. run() then clicks Start with a hook on the fake clock's wait that records each shown file
 * and lets a test act mid-wait, such as clicking Pause, Skip or Stop, changing the timer or
 * editing the disk. Results come from that list, the fake clock's final time and the prompts the
 * fake message box collected. form() must come before run(), since run() dereferences form_.
 */
#include "core/slideshow/slideshow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/qt_print.h"
#include "system/globals.h"
#include "system/wait_seconds.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class SlideshowTest : public ::testing::Test {
protected:
    // Pins the logical DPI at 96 so the pixel sizes the tests compare don't depend on the screen,
    // creates the picture folder, and gives the fake drive list a single root entry.
    void SetUp() override {
        ensureGuiApp();
        setLogicalDpiOverride(96);
        folder = home.file("Pictures");
        QDir().mkpath(folder);
        fakes.drives.list = {{"/", "", "", ""}};
    }
    // For a count of 5 this writes exactly the names in kFive.
    void pictures(int count) {
        for (int i = 0; i < count; ++i) picture(QString("f%1.bmp").arg(i));
    }
    void picture(const QString& name) {
        // A 16 pixel wide picture; that width shows up later as an OldWSize of 16 + 4.
        QImage img(16, 8, QImage::Format_RGB32);
        img.fill(Qt::green);
        img.save(folder + "/" + name, "BMP");
    }
    // Each call replaces the previous form, so loops that call it get a fresh form per case; the
    // pattern text goes into Combo1.
    Form1& form(const QString& pattern = "*.*") {
        form_ = std::make_unique<Form1>();
        form_->load();
        form_->paint();
        form_->Combo1->setText(pattern);
        return *form_;
    }
    // Runs a show; `during` acts inside the wait of the file shown at that wait.
    // Returns the names of the files that got a wait, in order.
    QStringList run(std::function<void(int wait, const QString& name)> during = {}) {
        QStringList shown;
        // The fake counts waits over the fixture's whole life, so subtracting the count at entry
        // makes index 0 the first wait of this run even after earlier runs.
        const int firstWait = fakes.timing.waits;
        fakes.timing.duringWait = [&](int index) {
            index -= firstWait;
            // CurrentFile holds the path being shown at this wait; only its file name is recorded.
            const QString name = QFileInfo(CurrentFile).fileName();
            shown << name;
            waitStarts << fakes.timing.now;
            if (during) during(index, name);
        };
        form_->Start->click();
        fakes.timing.duringWait = {};  // it refers to this call's locals
        return shown;
    }
    // For shows that end normally; shows ended by Stop or Cancel check their own state, since
    // their caption and flags differ.
    void expectIdleAfterTheEnd() {
        EXPECT_EQ(form_->selected->caption(), "Finished");
        EXPECT_EQ(form_->fields.D, 0);
        EXPECT_TRUE(form_->Start->enabled());
        EXPECT_FALSE(form_->Stop1->enabled());
        EXPECT_FALSE(form_->Pause->enabled());
        EXPECT_FALSE(form_->Back->enabled());
        EXPECT_TRUE(form_->Command1[2]->enabled());
    }
    TempHome home;
    FakePorts fakes;
    QString folder;
    std::unique_ptr<Form1> form_;
    // Collects the fake clock at every wait start across all runs of a test; nothing clears it
    // between runs.
    QList<double> waitStarts;
};

// The order a full show from the first file visits the files that pictures(5) writes.
const QStringList kFive = {"f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f4.bmp"};

TEST_F(SlideshowTest, FiveFilesFromTheFirstEachForTheViewTime) {
    pictures(5);
    Form1& f = form();
    f.File1->setListIndex(0);
    const double begin = fakes.timing.now;
    bool renameDisabledWhileShowing = true;
    EXPECT_EQ(run([&](int, const QString&) {
                  renameDisabledWhileShowing &= !f.Command1[2]->enabled() && !f.Start->enabled() &&
                                                f.Stop1->enabled() && f.Pause->enabled();
              }),
              kFive);
    EXPECT_TRUE(renameDisabledWhileShowing);
    EXPECT_TRUE(fakes.prompts.messages.empty());  // nothing asked with the first file selected
    expectIdleAfterTheEnd();
    // Each wait ends at its rounded start plus 2 seconds.
    EXPECT_DOUBLE_EQ(fakes.timing.now, std::round(begin) + 10);
}

// With index 2 selected, a Yes/No prompt names f2; Yes starts there and shows three files, No
// starts over from f0 and shows all five.
TEST_F(SlideshowTest, StartFromTheSelectedFileAsksFirst) {
    pictures(5);
    for (Answer answer : {Answer::Yes, Answer::No}) {
        Form1& f = form();
        f.File1->setListIndex(2);
        fakes.prompts.messages.clear();
        fakes.prompts.answers = {answer};
        QStringList shown = run();
        ASSERT_EQ(fakes.prompts.messages.size(), 1u);
        EXPECT_EQ(fakes.prompts.messages[0].text, "Start from f2.bmp?");
        EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(shown, answer == Answer::Yes ? kFive.mid(2) : kFive);
        expectIdleAfterTheEnd();
    }
}

TEST_F(SlideshowTest, EmptyListFinishesAtOnce) {
    Form1& f = form();
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(fakes.timing.waits, 0);
    EXPECT_EQ(f.selected->caption(), "Finished");
}

// A back at wait 2 (f2 showing) returns to f1 and the show then continues; a skip at wait 1 drops
// f2. A skip during f3 or f4 drops nothing, because the last file is held and still shown.
TEST_F(SlideshowTest, GoBackSkipAndTheirLimits) {
    pictures(5);
    const struct {
        const char* what;
        int atWait;
        QStringList shown;
    } cases[] = {
        {"back", 2, {"f0.bmp", "f1.bmp", "f2.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f4.bmp"}},
        {"back", 0, {"f0.bmp", "f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f4.bmp"}},
        {"skip", 1, {"f0.bmp", "f1.bmp", "f3.bmp", "f4.bmp"}},
        {"skip", 3, kFive},  // held at the last file, which is shown
        {"skip", 4, kFive},
    };
    for (const auto& c : cases) {
        Form1& f = form();
        f.File1->setListIndex(0);
        QStringList shown = run([&](int wait, const QString&) {
            if (wait != c.atWait) return;
            // Go Back at the first file is only reachable by the full-screen key b.
            if (QString(c.what) == "back")
                f.slideshow().goBack();
            else
                f.Skip->click();
            // Only this case checks that, right after the step, fields.D reads 1 and Back is
            // enabled.
            if (QString(c.what) == "back" && c.atWait == 2) {
                EXPECT_EQ(f.fields.D, 1);
                EXPECT_TRUE(f.Back->enabled());
            }
        });
        EXPECT_EQ(shown, c.shown) << c.what << " at " << c.atWait;
        expectIdleAfterTheEnd();
    }
}

// A step back shows the file before the current one, and the show then goes
// on through every later file: no Go Back costs a file at the end.
TEST_F(SlideshowTest, GoBackNeverLosesAFile) {
    pictures(4);
    const struct {
        const char* what;
        QList<int> backAtWaits;  // a wait listed twice gets two steps back
        QStringList shown;
    } cases[] = {
        {"at the first file", {0}, {"f0.bmp", "f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp"}},
        {"at a middle file", {1}, {"f0.bmp", "f1.bmp", "f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp"}},
        {"at the last file", {3}, {"f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f2.bmp", "f3.bmp"}},
        {"at the last file, twice in one wait",
         {3, 3},
         {"f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f1.bmp", "f2.bmp", "f3.bmp"}},
        {"again after a step back",
         {2, 3},
         {"f0.bmp", "f1.bmp", "f2.bmp", "f1.bmp", "f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp"}},
    };
    // Waits are counted per run, so in the {2, 3} case the second back lands in the wait of the f1
    // that the first back brought, and f0 comes next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1& f = form();
        f.File1->setListIndex(0);
        QStringList shown = run([&](int wait, const QString&) {
            // Go Back at the first file is only reachable by the full-screen key b.
            for (int at : c.backAtWaits)
                if (at == wait) f.slideshow().goBack();
        });
        EXPECT_EQ(shown, c.shown);
        expectIdleAfterTheEnd();
    }
}

// Pause at wait 2 ends the run after f2's wait with the list index left at 2. The second run then
// continues from f2 without the start-from prompt that a selected index would otherwise raise.
TEST_F(SlideshowTest, PauseThenContinueShowsThePausedFileAgain) {
    pictures(5);
    Form1& f = form();
    f.File1->setListIndex(0);
    EXPECT_EQ(run([&](int wait, const QString&) {
                  if (wait == 2) f.Pause->click();
              }),
              kFive.mid(0, 3));
    EXPECT_EQ(f.Start->caption(), "Continue");
    EXPECT_TRUE(f.Start->enabled());
    EXPECT_FALSE(f.Pause->enabled());
    EXPECT_FALSE(f.Back->enabled());
    EXPECT_TRUE(f.Command1[2]->enabled());
    EXPECT_EQ(f.File1->listIndex(), 2);
    fakes.prompts.messages.clear();
    EXPECT_EQ(run(), kFive.mid(2));
    EXPECT_TRUE(fakes.prompts.messages.empty());  // continues without asking
    expectIdleAfterTheEnd();
}

// Stop inside wait 1 empties the caption and the picture at once and enables Start, but
// Command1[2] stays disabled until that wait ends. Only then does the caption read Finished, with
// StopME back at kFalse.
TEST_F(SlideshowTest, StopDuringAWaitClearsAtOnceAndFinishesAfterTheWait) {
    pictures(5);
    Form1& f = form();
    f.File1->setListIndex(0);
    EXPECT_EQ(run([&](int wait, const QString&) {
                  if (wait != 1) return;
                  f.Stop1->click();
                  EXPECT_EQ(f.selected->caption(), "");
                  EXPECT_FALSE(f.Image1->hasPicture());
                  EXPECT_TRUE(f.Start->enabled());
                  EXPECT_FALSE(f.Command1[2]->enabled());
              }),
              kFive.mid(0, 2));
    EXPECT_EQ(f.selected->caption(), "Finished");
    EXPECT_EQ(f.fields.StopME, kFalse);
    EXPECT_TRUE(f.Command1[2]->enabled());
}

// Timedown has no floor at zero: 1 goes to 0, then to -1.
TEST_F(SlideshowTest, ViewTimerChangesTheCurrentWaitAndHasNoLowerBound) {
    pictures(2);
    Form1& f = form();
    f.seconds->setCaption("1");
    f.Timedown->click();
    EXPECT_EQ(f.seconds->caption(), "0");
    f.Timedown->click();
    EXPECT_EQ(f.seconds->caption(), "-1");
    f.File1->setListIndex(0);
    fakes.timing.now = 100.7;  // the start rounds to 101: -1 ends before it, no wait
    run();
    EXPECT_DOUBLE_EQ(fakes.timing.now, 100.7);
    EXPECT_EQ(ViewSeconds, -1);
    f.Timeup->click();
    run();  // a view time of 0 waits only for the rounding, to 101
    EXPECT_DOUBLE_EQ(fakes.timing.now, 101.0);

    // Timer up inside a wait lengthens that wait at once.
    f.seconds->setCaption("2");
    f.File1->setListIndex(0);
    fakes.timing.now = 200.2;
    run([&](int wait, const QString&) {
        if (wait == 0) f.Timeup->click();
    });
    // 200.2 rounds to 200; Timeup during the first wait lengthens it to 3 seconds, ending at 203,
    // and the second file waits the new 3 seconds, ending at 206.
    EXPECT_DOUBLE_EQ(fakes.timing.now, 200 + 3 + 3);
}

// The show's wait and WaitSeconds start from the same rounded second.
TEST_F(SlideshowTest, WaitStartRoundsAsWaitSecondsDoes) {
    pictures(1);
    Form1& f = form();
    f.seconds->setCaption("0");
    const struct {
        double clock;
        double endsAt;
    } cases[] = {
        {100.5, 100.5},  // a half goes to the even neighbour: 100, no wait
        {101.5, 102.0},         {101.499999, 101.499999}, {100.500001, 101.0},
        {86399.499, 86399.499}, {86399.5, 86400.0},
    };
    for (const auto& c : cases) {
        fakes.timing.now = c.clock;
        // Zero seconds, so only the rounding of the start decides where the wait ends.
        qint32 none = 0;
        WaitSeconds(none);
        EXPECT_DOUBLE_EQ(fakes.timing.now, c.endsAt) << "WaitSeconds at " << c.clock;
        fakes.timing.now = c.clock;
        f.File1->setListIndex(0);
        run();
        EXPECT_DOUBLE_EQ(fakes.timing.now, c.endsAt) << "slideshow at " << c.clock;
    }
}

// Timeup keeps 32767 and Timedown keeps -32768, the ends of a signed 16-bit range.
TEST_F(SlideshowTest, ViewTimerStopsAtTheBoundsOfItsSixteenBits) {
    Form1& f = form();
    f.seconds->setCaption("32767");
    f.Timeup->click();
    EXPECT_EQ(f.seconds->caption(), "32767");
    f.seconds->setCaption("-32768");
    f.Timedown->click();
    EXPECT_EQ(f.seconds->caption(), "-32768");
}

// With the default pattern b.txt enters a picture show and draws an OK/Cancel prompt without a
// trailing period. OK drops b's wait and goes on to c; Cancel ends the show with an empty caption
// and StopME at kTrue instead of the Finished state.
TEST_F(SlideshowTest, RefusedEndingOkSkipsItsWaitCancelEndsTheShow) {
    picture("a.bmp");
    writeFile(folder + "/b.txt", "text");
    picture("c.bmp");
    for (Answer answer : {Answer::Ok, Answer::Cancel}) {
        Form1& f = form();
        f.File1->setListIndex(0);
        fakes.prompts.messages.clear();
        fakes.prompts.answers = {answer};
        QStringList shown = run();
        ASSERT_EQ(fakes.prompts.texts(), QStringList{"This file type is not supported"});
        EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::OkCancel);
        if (answer == Answer::Ok) {
            EXPECT_EQ(shown, QStringList({"a.bmp", "c.bmp"}));
            expectIdleAfterTheEnd();
        } else {
            EXPECT_EQ(shown, QStringList({"a.bmp"}));
            EXPECT_EQ(f.selected->caption(), "");
            EXPECT_EQ(f.fields.StopME, kTrue);
            EXPECT_TRUE(f.Start->enabled());
            EXPECT_TRUE(f.Command1[2]->enabled());
        }
    }
}

// b.bmp fails to decode, and its prompt text ends with a period, unlike the refused-type one; b
// still gets its wait, with both image boxes empty.
TEST_F(SlideshowTest, DamagedPictureEmptiesTheBoxesAndKeepsItsWait) {
    picture("a.bmp");
    writeFile(folder + "/b.bmp", "BM but not really a bitmap");
    picture("c.bmp");
    Form1& f = form();
    f.File1->setListIndex(0);
    bool emptyDuringItsWait = false;
    QStringList shown = run([&](int, const QString& name) {
        if (name == "b.bmp")
            emptyDuringItsWait = !f.Image1->hasPicture() && !f.Image2->hasPicture();
    });
    EXPECT_EQ(shown, QStringList({"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_TRUE(emptyDuringItsWait);
    EXPECT_EQ(fakes.prompts.texts(), QStringList{"This file type is not supported."});
    expectIdleAfterTheEnd();
}

// Each damaged icon draws its own OK/Cancel prompt and gets no wait, so only b.bmp is shown.
TEST_F(SlideshowTest, EachDamagedIconIsReportedAndTheShowGoesOn) {
    writeFile(folder + "/a.ico", "not an icon");
    picture("b.bmp");
    writeFile(folder + "/c.ico", "nor this");
    Form1& f = form();
    f.File1->setListIndex(0);
    fakes.prompts.messages.clear();  // the display of the selected icon
    EXPECT_EQ(run(), QStringList{"b.bmp"});
    EXPECT_EQ(fakes.prompts.texts(), QStringList({"This file type is not supported.",
                                                  "This file type is not supported."}));
    for (const auto& m : fakes.prompts.messages) EXPECT_EQ(m.buttons, Buttons::OkCancel);
    expectIdleAfterTheEnd();
}

// f1 is deleted during f0's wait; the prompt carries the platform's error text and f1 gets no
// wait.
TEST_F(SlideshowTest, VanishedFileGivesThePlatformsWords) {
    pictures(3);
    Form1& f = form();
    f.File1->setListIndex(0);
    QStringList shown = run([&](int wait, const QString&) {
        if (wait == 0) QFile::remove(folder + "/f1.bmp");
    });
    EXPECT_EQ(shown, QStringList({"f0.bmp", "f2.bmp"}));
    EXPECT_EQ(fakes.prompts.texts(), QStringList{"No such file or directory"});
}

// Option1 selects text viewing and Combo2 filters to *.txt; each text in Text1 carries a trailing
// CRLF, even one that had none on disk.
TEST_F(SlideshowTest, TextViewerShowsEachTextWithItsLabel) {
    writeFile(folder + "/a.txt", "one\r\ntwo");
    writeFile(folder + "/b.txt", "three");
    Form1& f = form();
    f.Option1->setValue(true);
    f.Combo2->setText("*.txt");
    f.File1->setListIndex(0);
    QStringList texts;
    run([&](int, const QString&) { texts << f.Text1->text(); });
    EXPECT_EQ(texts, QStringList({"one\r\ntwo\r\n", "three\r\n"}));
    EXPECT_EQ(f.Label1->caption(), "Complete file displayed");
}

TEST_F(SlideshowTest, SecondStartInsideAWaitRunsToItsEndFirst) {
    pictures(5);
    Form1& f = form();
    f.File1->setListIndex(0);
    fakes.prompts.answers = {Answer::Yes};  // the nested show asks "Start from f1.bmp?"
    // The recorded list holds the nested show's files, f1 to f4, between the outer show's f1 and
    // its resumption.
    QStringList shown = run([&](int wait, const QString&) {
        if (wait == 1) f.slideshow().start();  // as the full-screen key c does
    });
    // The first show then goes on after the file it showed through the list's end.
    EXPECT_EQ(shown, QStringList({"f0.bmp", "f1.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f4.bmp",
                                  "f1.bmp", "f2.bmp", "f3.bmp", "f4.bmp"}));
    expectIdleAfterTheEnd();
}

// The start rounds to 86399 and the single 2-second wait ends at 86401, past the 86400 seconds of
// a day rather than wrapping to a small value.
TEST_F(SlideshowTest, WaitThatSpansMidnightEnds) {
    pictures(1);
    Form1& f = form();
    f.File1->setListIndex(0);
    fakes.timing.now = 86399.4;
    run();
    EXPECT_EQ(fakes.timing.waits, 1);
    EXPECT_DOUBLE_EQ(fakes.timing.now, 86399 + 2);
}

// During wait 0, f1 is rewritten at 64 by 32. The OldWSize read during f1's wait is 64 + 4, so the
// file on disk is read again rather than an earlier decode being used. The last value, 16 + 4,
// comes from f2.
TEST_F(SlideshowTest, PrefetchedPictureChangedOnDiskIsReadAgain) {
    pictures(3);
    Form1& f = form();
    f.File1->setListIndex(0);
    int widthOfF1 = 0;
    run([&](int wait, const QString& name) {
        if (wait == 0) {
            // f1 is being decoded in the background now; replace it on disk.
            QImage big(64, 32, QImage::Format_RGB32);
            big.fill(Qt::blue);
            big.save(folder + "/f1.bmp", "BMP");
        }
        if (name == "f1.bmp") widthOfF1 = f.fields.OldWSize;
    });
    EXPECT_EQ(widthOfF1, 64 + 4);
    EXPECT_EQ(f.fields.OldWSize, 16 + 4);
    EXPECT_TRUE(fakes.prompts.messages.empty());
}

// At 120 dpi the metafile's 8 cm by 4 cm comes to 8 / 2.54 × 120 ≈ 377.95 by 4 / 2.54 × 120 ≈
// 188.98, which gives 378 by 189. The size shown during b's wait must equal the size a user click
// on b gives.
TEST_F(SlideshowTest, PrefetchedMetafileHasTheSizeAClickGivesOnA120DpiScreen) {
    setLogicalDpiOverride(120);
    for (const char* name : {"a.wmf", "b.wmf"})
        ASSERT_TRUE(QFile::copy(PICTAVO_TEST_DATA "/wmf/shapes.wmf", folder + "/" + name));
    Form1& f = form("*.wmf");
    f.File1->setListIndex(0);
    QSize shownBySlideshow;
    run([&](int, const QString& name) {
        if (name == "b.wmf") shownBySlideshow = f.Image1->picture().naturalPixels;
    });
    ASSERT_TRUE(fakes.prompts.messages.empty());
    // Clicking list item 1 shows b.wmf the ordinary way, for comparison with the size the
    // slideshow showed.
    f.File1->userClick(1);
    EXPECT_EQ(shownBySlideshow, QSize(378, 189));  // 8 cm x 4 cm
    EXPECT_EQ(shownBySlideshow, f.Image1->picture().naturalPixels);
}

}  // namespace
