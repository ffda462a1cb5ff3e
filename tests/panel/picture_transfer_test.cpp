// The transfer half of the panel: the path boxes and the buttons they
// enable, Make Folder, and moving the pictures of a card's folder so that no
// picture is ever lost.

#include "panel/picture_transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>

#include "core/browsing/add_type_dialog.h"
#include "mainwindow/main_window_fixture.h"
#include "panel/folder_picker.h"
#include "panel/print_panel.h"
#include "support/faulty_file_io.h"
#include "system/message.h"
#include "system/ports.h"
#include "system/settings_store.h"

namespace pictavo::test {
namespace {

class PictureTransferTest : public FolderWindowTest {
protected:
    // The card folder must exist and the window's folder must hold a picture before open(), since
    // opening reads both.
    PictureTransferTest() {
        QDir().mkpath(card);
        addPicture("shown.png");
        open();
        form->load();  // gives File2 its picture patterns
        // p points into the form and stays valid only while form lives; every test reaches the
        // panel through it.
        p = &form->panel();
    }

    QString put(const QString& path, const QByteArray& bytes) { return writeFile(path, bytes); }
    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Fills both boxes as the user would and presses Move; the move runs on.
    void startMove(const QString& from, const QString& to) {
        // The source is cleared first so the box sees a new value even when from equals the text
        // it already held.
        p->Text2[0]->setText(QString());
        p->Text2[0]->setText(from);
        p->Text2[1]->setText(to);
        p->Command5[command5::MoveNow]->click();
    }
    // Lets the window answer the worker's questions until the move ends.
    void waitForMove() {
        // The loop polls for at most 20 seconds, handing the window 5 ms slices so the fake
        // prompts can answer the worker's questions.
        QElapsedTimer clock;
        clock.start();
        while (p->transfer->moving() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();  // the last progress shown
        EXPECT_FALSE(p->transfer->moving()) << "the move did not end";
    }
    void move(const QString& from, const QString& to) {
        startMove(from, to);
        waitForMove();
    }
    bool moveEnabled() const { return p->Command5[command5::MoveNow]->enabled(); }
    bool makeFolderEnabled() const { return p->Command5[command5::MakeFolder]->enabled(); }
    // No file of the destination carries a name other than the listed ones.
    void expectOnlyNamesIn(const QString& dir, QStringList names) {
        // Hidden files are listed as well, so a dot-named temporary copy left in the destination
        // would fail the comparison.
        QStringList found = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        names.sort();
        EXPECT_EQ(found, names) << dir.toStdString();
    }

    // Both folders end in a separator, so the tests build file paths by plain concatenation, as in
    // card + "a.jpg".
    QString card = home.file(QStringLiteral("card/DCIM/"));
    QString photos = home.file(QStringLiteral("photos/"));
    PrintPanel* p = nullptr;
};

TEST_F(PictureTransferTest, PathBoxesAreTrimmedAndCapitalised) {
    struct Case {
        QString source, destination, wantSource, wantDestination;
        // The boxes are trimmed, and a leading letter is capitalised ("e:/dcim/" becomes
        // "E:/dcim/"); a path starting with '/' is only trimmed. " /x " trims to "/x", two
        // characters, too short for Make Folder.
        bool makeFolder;  // the destination does not exist and has 4 or more characters
    } cases[] = {
        {"e:/dcim/", "  d:/photos ", "E:/dcim/", "D:/photos", true},
        {"   ", "x", "", "x", false},  // an empty source stops before the destination is touched
        {" a ", "  ", "A", "", false},
        {"/media/card/", " /x ", "/media/card/", "/x", false},
    };
    for (const Case& c : cases) {
        p->Text2[0]->setText(c.source);
        p->Text2[1]->setText(c.destination);
        EXPECT_EQ(p->Text2[0]->text(), c.wantSource) << c.source.toStdString();
        EXPECT_EQ(p->Text2[1]->text(), c.wantDestination) << c.destination.toStdString();
        // None of these sources holds pictures, so Move stays off in every case.
        EXPECT_FALSE(moveEnabled());
        EXPECT_EQ(makeFolderEnabled(), c.makeFolder) << c.source.toStdString();
    }
}

TEST_F(PictureTransferTest, ButtonsFollowTheBoxes) {
    put(card + "a.jpg", "A");
    const QString empty = home.file(QStringLiteral("empty/"));
    QDir().mkpath(empty);
    QDir().mkpath(photos);
    struct Case {
        const char* name;
        QString source, destination;
        bool makeFolder, moveNow;
    } cases[] = {
        {"existing destination", card, photos, false, true},
        {"no separator on the source", card.chopped(1), photos, false, true},
        {"boxes equal without case", card, card.toUpper(), false, false},
        {"missing destination", card, photos + "new", true, false},
        {"empty source folder", empty, photos, false, false},
        {"source shorter than 2", "/", photos, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty source box so the previous case's source cannot carry
        // over.
        p->Text2[0]->setText(QString());
        p->Text2[0]->setText(c.source);
        p->Text2[1]->setText(c.destination);
        EXPECT_EQ(makeFolderEnabled(), c.makeFolder) << c.name;
        EXPECT_EQ(moveEnabled(), c.moveNow) << c.name;
    }
}

TEST_F(PictureTransferTest, ShortMissingDestinationLeavesMakeFolderAsItWas) {
    put(card + "a.jpg", "A");
    for (bool before : {false, true}) {
        p->Text2[0]->setText(card);
        // "/zq" is missing but only three characters, under the four needed, so Make Folder keeps
        // whatever state it was set to, while Move ends up the opposite of it.
        p->Command5[command5::MakeFolder]->setEnabled(before);
        p->Text2[1]->setText("/zq");
        EXPECT_EQ(makeFolderEnabled(), before);
        EXPECT_EQ(moveEnabled(), !before);
        // The destination is emptied so the next pass sets "/zq" as a fresh value.
        p->Text2[1]->setText(QString());
    }
}

TEST_F(PictureTransferTest, MakeFolderCreatesTheDestination) {
    put(card + "a.jpg", "A");
    // The target lies two levels below home, so Make Folder has to create parent folders as well.
    const QString target = home.file(QStringLiteral("photos/2026/june"));
    p->Text2[0]->setText(card);
    p->Text2[1]->setText(target + "/");
    ASSERT_TRUE(makeFolderEnabled());
    fakes.prompts.answers = {Answer::Yes};

    p->Command5[command5::MakeFolder]->click();

    // The question names the folder without the trailing separator, but the box keeps the
    // separator as it was typed.
    EXPECT_EQ(fakes.prompts.texts(),
              QStringList{target + " does not exist, do you want to create it?"});
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(p->Text2[1]->text(), target + "/");
    EXPECT_FALSE(makeFolderEnabled());
    EXPECT_TRUE(moveEnabled());
    // Once the folder exists, the destination is stored in the settings and Move takes over from
    // Make Folder.
    EXPECT_EQ(ports().settings->read("Pictavo", "Content", "Moveto"), target + "/");
}

TEST_F(PictureTransferTest, MakeFolderAnsweredNoCreatesNothing) {
    const QString target = home.file(QStringLiteral("nothing"));
    p->Text2[0]->setText(card);
    p->Text2[1]->setText(target);
    fakes.prompts.answers = {Answer::No};
    p->Command5[command5::MakeFolder]->click();
    EXPECT_FALSE(QFileInfo::exists(target));
    // Answering No stores nothing in the settings.
    EXPECT_TRUE(ports().settings->read("Pictavo", "Content", "MoveTo").isEmpty());
}

TEST_F(PictureTransferTest, MovesOnlyPicturesAndShowsTheDestination) {
    put(card + "a.jpg", "picture a");
    put(card + "b.gif", "picture b");
    put(card + "notes.txt", "not a picture");
    // A stale temporary copy is planted in the destination; the name check below shows it is gone
    // after the move.
    put(photos + ".a.jpg.3k2j9d1x0q.part", "left by a crash");
    fakes.prompts.answers = {Answer::Yes, Answer::Yes};

    move(card, photos);

    // The copy question, the deletion question, then a notice counting the non-picture files left
    // behind; the two Yes answers cover the two questions.
    EXPECT_EQ(fakes.prompts.texts(),
              (QStringList{"Copy all files from " + card + " to " + photos + "  ?",
                           "All files have been copied. Do you want to delete all the files in " +
                               card + " ?",
                           "1 file that is not a picture stays on the card."}));
    EXPECT_EQ(contentOf(photos + "a.jpg"), "picture a");
    EXPECT_EQ(contentOf(photos + "b.gif"), "picture b");
    expectOnlyNamesIn(photos, {"a.jpg", "b.gif"});
    expectOnlyNamesIn(card, {"notes.txt"});
    // After the move, the main window's file list shows the destination.
    EXPECT_EQ(QDir::cleanPath(form->File1->path()), QDir::cleanPath(photos));
    EXPECT_TRUE(moveEnabled());  // the update looks for any file, and notes.txt is one
    // The progress counts only the two pictures; notes.txt is neither copied nor counted.
    EXPECT_TRUE(p->Label3->caption().contains("2 of 2 files"))
        << p->Label3->caption().toStdString();
}

// A picture type the user added leaves the card too, with its sidecar.
TEST_F(PictureTransferTest, PicturesOfAnAddedTypeMoveWithTheirSidecars) {
    // This adds *.tga through the add-type dialog with Option2 set; the upper-case scan.TGA still
    // matches the lower-case pattern.
    form->ADDIT->click();
    form->form2()->Text1->setText(QStringLiteral("*.tga"));
    form->form2()->Option2->setValue(true);
    form->form2()->Command1->click();
    put(card + "scan.TGA", "targa");
    put(card + "scan.xmp", "sidecar");
    QDir().mkpath(photos);
    fakes.prompts.answers = {Answer::Yes, Answer::Yes};

    move(card, photos);

    expectOnlyNamesIn(photos, {"scan.TGA", "scan.xmp"});
    // Both the picture and its .xmp sidecar leave the card, so nothing is left there.
    expectOnlyNamesIn(card, {});
    EXPECT_EQ(contentOf(photos + "scan.TGA"), "targa");
}

// A card as a phone and a camera leave it. Every picture leaves with its
// sidecars, verified; a RAW+JPEG pair moves whole; what is not a picture
// stays and the end says how many; an overwrite question covers a picture's
// sidecars; the progress counts only what was copied.
TEST_F(PictureTransferTest, AMixedCardLeavesWithEveryPictureAndWhatBelongsToIt) {
    const QStringList mixedCard{"IMG_0001.JPG",  "IMG_0001.XMP",  "IMG_0002.JPG",  "IMG_0003.jpg",
                                "IMG_0004.JPG",  "IMG_0005.JPG",  "IMG_0010.HEIC", "IMG_0010.AAE",
                                "IMG_0011.AVIF", "IMG_0012.webp", "IMG_0013.png",  "IMG_0014.TIF",
                                "IMG_0020.DNG",  "IMG_0020.JPG",  "IMG_0020.xmp",  "MVI_0030.MP4",
                                "MVI_0031.MP4"};
    // Dropping the two MP4 files leaves the 15 files that are moved, sidecars included, which
    // matches "15 of 15 files" below.
    QStringList mixedCardPictures = mixedCard;
    mixedCardPictures.removeIf([](const QString& name) { return name.endsWith(".MP4"); });
    const QString deletion =
        "All files have been copied. Do you want to delete all the files in " + card + " ?";
    const auto overwrite = [&](const QString& name) {
        return "The file " + photos + name + " already exists. Do you want to overwrite it?";
    };
    const struct {
        const char* what;
        QStringList onCard;
        QStringList inPhotos;        // there before, holding something else
        std::deque<Answer> answers;  // after Yes to the copy question
        QStringList messages;        // after the copy question
        QStringList moved;           // in the photos folder, whole
        QStringList leftOnCard;
        // An empty progress is contained in any caption, so the videos-only case places no demand
        // on Label3.
        QString progress;  // part of Label3
    } cases[] = {
        {"a phone's and a camera's card",
         mixedCard,
         {},
         {Answer::Yes},
         {deletion, "2 files that are not pictures stay on the card."},
         mixedCardPictures,
         {"MVI_0030.MP4", "MVI_0031.MP4"},
         "15 of 15 files"},
        {"No for the JPEG of a RAW+JPEG pair keeps it and the pair's sidecar on the card",
         {"IMG_0020.DNG", "IMG_0020.JPG", "IMG_0020.XMP"},
         {"IMG_0020.JPG"},
         {Answer::No, Answer::Yes},
         {overwrite("IMG_0020.JPG"), deletion,
          "1 picture was kept on the card because it was not copied."},
         {"IMG_0020.DNG", "IMG_0020.XMP"},
         {"IMG_0020.JPG", "IMG_0020.XMP"},
         "2 of 3 files"},
        {"the question for a picture whose sidecar is there already covers the sidecar",
         {"IMG_0001.JPG", "IMG_0001.XMP"},
         {"IMG_0001.XMP"},
         {Answer::Yes, Answer::Yes},
         {overwrite("IMG_0001.XMP"), deletion},
         {"IMG_0001.JPG", "IMG_0001.XMP"},
         {},
         "2 of 2 files"},
        {"No to that question keeps the picture with its sidecar",
         {"IMG_0001.JPG", "IMG_0001.XMP", "IMG_0002.JPG"},
         {"IMG_0001.XMP"},
         {Answer::No, Answer::Yes},
         {overwrite("IMG_0001.XMP"), deletion,
          "1 picture was kept on the card because it was not copied."},
         {"IMG_0002.JPG"},
         {"IMG_0001.JPG", "IMG_0001.XMP"},
         "1 of 3 files"},
        {"a file skipped with No is not counted as copied",
         {"IMG_0001.JPG"},
         {"IMG_0001.JPG"},
         {Answer::No},
         {overwrite("IMG_0001.JPG")},
         {},
         {"IMG_0001.JPG"},
         "0 of 1 files, 0.0 of 0.4 MB"},
        {"a card of videos only says why nothing moved",
         {"MVI_0030.MP4", "MVI_0031.MP4"},
         {},
         {},
         {"2 files that are not pictures stay on the card."},
         {},
         {"MVI_0030.MP4", "MVI_0031.MP4"},
         {}},
    };
    // Each file its own bytes, some 0.4 MB.
    const auto bytesOf = [](const QString& name) { return name.toUtf8().repeated(35000); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the card's parent folder clears the whole card, so every case starts from only
        // its own files.
        QDir(home.file("card")).removeRecursively();
        QDir(photos).removeRecursively();
        QDir().mkpath(photos);
        for (const QString& name : c.onCard) put(card + name, bytesOf(name));
        for (const QString& name : c.inPhotos) put(photos + name, "already there");
        p->Label3->setCaption(QString());
        fakes.prompts.messages.clear();
        // The first Yes answers the copy question; the case's own answers follow it in order.
        fakes.prompts.answers = {Answer::Yes};
        fakes.prompts.answers.insert(fakes.prompts.answers.end(), c.answers.begin(),
                                     c.answers.end());

        move(card, photos);

        // mid(1) drops the copy question, which every case shares; the joined strings give a
        // readable diff on failure.
        EXPECT_EQ(fakes.prompts.texts().mid(1).join('|').toStdString(),
                  c.messages.join('|').toStdString());
        for (const QString& name : c.moved)
            EXPECT_EQ(contentOf(photos + name), bytesOf(name)) << name.toStdString();
        // The destination should hold the moved files plus the files that were there before and
        // were not overwritten.
        QStringList inPhotos = c.moved;
        for (const QString& name : c.inPhotos)
            if (!inPhotos.contains(name)) inPhotos << name;
        expectOnlyNamesIn(photos, inPhotos);
        expectOnlyNamesIn(card, c.leftOnCard);
        for (const QString& name : c.leftOnCard) EXPECT_EQ(contentOf(card + name), bytesOf(name));
        EXPECT_TRUE(p->Label3->caption().contains(c.progress))
            << p->Label3->caption().toStdString();
    }
}

TEST_F(PictureTransferTest, OverwriteQuestions) {
    struct Case {
        const char* name;
        std::deque<Answer> answers;
        QStringList stayInCard;
        QByteArray aInPhotos;
        bool deletionAsked;
        QString keptText;
    } cases[] = {
        // A file skipped at its overwrite question stays, whatever the deletion answer.
        {"No, then Yes to deletion",
         {Answer::Yes, Answer::No, Answer::Yes, Answer::Ok},
         {"a.jpg"},
         "old a",
         true,
         "1 picture was kept on the card because it was not copied."},
        {"Yes, then Yes to deletion",
         {Answer::Yes, Answer::Yes, Answer::Yes},
         {},
         "new a",
         true,
         {}},
        {"Cancel at the first",
         {Answer::Yes, Answer::Cancel},
         {"a.jpg", "b.jpg"},
         "old a",
         false,
         {}},
    };
    for (const Case& c : cases) {
        QDir(home.file("card")).removeRecursively();
        QDir(photos).removeRecursively();
        put(card + "a.jpg", "new a");
        put(card + "b.jpg", "new b");
        put(photos + "a.jpg", "old a");
        fakes.prompts.messages.clear();
        fakes.prompts.answers = c.answers;

        move(card, photos);

        const QStringList texts = fakes.prompts.texts();
        // texts[0] is always the copy question and texts[1] the overwrite question, so at least
        // two prompts must have been shown.
        ASSERT_GE(texts.size(), 2) << c.name;
        EXPECT_EQ(texts[1],
                  "The file " + photos + "a.jpg already exists. Do you want to overwrite it?")
            << c.name;
        EXPECT_EQ(fakes.prompts.messages[1].buttons, Buttons::YesNoCancel) << c.name;
        // For example, "No, then Yes to deletion" gives 2 + 1 + 1 = 4 prompts, and Cancel gives
        // just the two.
        EXPECT_EQ(texts.size(), 2 + int(c.deletionAsked) + int(!c.keptText.isEmpty())) << c.name;
        if (!c.keptText.isEmpty()) EXPECT_EQ(texts.back(), c.keptText) << c.name;
        expectOnlyNamesIn(card, c.stayInCard);
        EXPECT_EQ(contentOf(photos + "a.jpg"), c.aInPhotos) << c.name;
        // With deletion asked, b.jpg was copied whatever was answered for a.jpg.
        if (c.deletionAsked) EXPECT_EQ(contentOf(photos + "b.jpg"), "new b") << c.name;
        if (!c.deletionAsked) {
            EXPECT_FALSE(QFile::exists(photos + "b.jpg")) << c.name;
            EXPECT_TRUE(moveEnabled()) << c.name;
        }
    }
}

TEST_F(PictureTransferTest, NoToDeletionKeepsTheSources) {
    put(card + "a.jpg", "A");
    QDir().mkpath(photos);
    fakes.prompts.answers = {Answer::Yes, Answer::No};
    move(card, photos);
    EXPECT_EQ(contentOf(photos + "a.jpg"), "A");
    expectOnlyNamesIn(card, {"a.jpg"});
    // The source still holds a.jpg, so Move stays available.
    EXPECT_TRUE(moveEnabled());
}

TEST_F(PictureTransferTest, RefusesTheSameFolderWithoutAQuestion) {
    put(card + "a.jpg", "A");
    const QString link = home.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(card, link));
    // An upper-case spelling and a symbolic link both name the card folder itself, so the move
    // must be refused before the copy question is asked.
    for (const QString& destination : {card.toUpper(), link + "/"}) {
        fakes.prompts.messages.clear();
        p->Text2[0]->setText(card.chopped(1));  // Move adds the separator
        // The button is enabled by hand because the boxes alone would not enable it; this reaches
        // the same-folder check inside the move.
        p->Command5[command5::MoveNow]->setEnabled(true);
        move(card.chopped(1), destination);
        EXPECT_TRUE(fakes.prompts.messages.empty()) << destination.toStdString();
        EXPECT_FALSE(moveEnabled());
        expectOnlyNamesIn(card, {"a.jpg"});
    }
}

TEST_F(PictureTransferTest, ASecondMoveCannotStartWhileOneRuns) {
    put(card + "a.jpg", "A");
    put(card + "b.jpg", "B");
    QDir().mkpath(photos);
    fakes.prompts.answers = {Answer::Yes, Answer::Yes};
    std::unique_ptr<FileIo> real = makeSystemFileIo();
    auto held = std::make_unique<FaultyFileIo>(*real);
    std::atomic<bool> clickedAgain = false;
    // The worker's first read is held for up to 5 seconds, until the second click has happened, so
    // that click is sure to come while the move runs.
    held->beforeRead = [&](const QString&, qint64) {
        for (int i = 0; i < 5000 && !clickedAgain; ++i) QThread::msleep(1);
        return std::error_code();
    };
    p->transfer->useFileIo(std::move(held));

    startMove(card, photos);
    EXPECT_TRUE(p->transfer->moving());
    p->Command5[command5::MoveNow]->setEnabled(true);  // an edit of a box may enable it
    p->Command5[command5::MoveNow]->click();
    clickedAgain = true;
    waitForMove();

    // Only the copy question and the deletion question appear, so the second click asked nothing
    // and started nothing.
    EXPECT_EQ(fakes.prompts.texts().size(), 2);
    expectOnlyNamesIn(photos, {"a.jpg", "b.jpg"});
    expectOnlyNamesIn(card, {});
}

// A card pulled before Move or during it: nothing was copied, so the
// deletion is never offered.
TEST_F(PictureTransferTest, ASourceThatCannotBeReadNeverGetsTheDeletionQuestion) {
    std::unique_ptr<FileIo> real = makeSystemFileIo();
    // The expected reports are built from the platform's own wording for each error, so they match
    // whatever locale the message text uses.
    const QString eio = QString::fromLocal8Bit(std::make_error_code(std::errc::io_error).message());
    const QString enoent = QString::fromLocal8Bit(
        std::make_error_code(std::errc::no_such_file_or_directory).message());
    const QString eacces =
        QString::fromLocal8Bit(std::make_error_code(std::errc::permission_denied).message());
    struct Case {
        const char* name;
        std::function<void(FaultyFileIo&)> fault;  // after the button was enabled
        std::deque<Answer> answers;
        QStringList reports;  // after the copy question
    } cases[] = {
        {"card pulled before Move",
         [&](FaultyFileIo&) { QDir(home.file("card")).removeRecursively(); },
         {Answer::Yes, Answer::Ok},
         {enoent + CR + "Unable to copy the file " + card}},
        {"folder cannot be read",
         [&](FaultyFileIo& io) {
             io.beforeList = [&](const QString& path) {
                 return path == card ? std::make_error_code(std::errc::permission_denied)
                                     : std::error_code();
             };
         },
         {Answer::Yes, Answer::Ok},
         {eacces + CR + "Unable to copy the file " + card}},
        {"card pulled during the move, OK to each report",
         [&](FaultyFileIo& io) {
             io.beforeRead = [&](const QString& path, qint64) {
                 return path.startsWith(card) ? std::make_error_code(std::errc::io_error)
                                              : std::error_code();
             };
         },
         {Answer::Yes, Answer::Ok, Answer::Ok},
         {eio + CR + "Unable to copy the file " + card + "a.jpg",
          eio + CR + "Unable to copy the file " + card + "b.jpg"}},
    };
    for (const Case& c : cases) {
        QDir(home.file("card")).removeRecursively();
        QDir(photos).removeRecursively();
        put(card + "a.jpg", "A");
        put(card + "b.jpg", "B");
        QDir().mkpath(photos);
        // The boxes are filled before the fault is set, while the card still exists, so the button
        // is enabled for the click below.
        p->Text2[0]->setText(QString());
        p->Text2[0]->setText(card);
        p->Text2[1]->setText(photos);
        ASSERT_TRUE(moveEnabled()) << c.name;
        auto faulty = std::make_unique<FaultyFileIo>(*real);
        c.fault(*faulty);
        p->transfer->useFileIo(std::move(faulty));
        fakes.prompts.messages.clear();
        fakes.prompts.answers = c.answers;

        p->Command5[command5::MoveNow]->click();
        waitForMove();

        EXPECT_EQ(fakes.prompts.texts(),
                  QStringList{"Copy all files from " + card + " to " + photos + "  ?"} + c.reports)
            << c.name;
        // After a failed move, Move is offered again and the destination holds nothing.
        EXPECT_TRUE(moveEnabled()) << c.name;
        expectOnlyNamesIn(photos, {});
    }
}

// Exit during a move: the file at hand stops, its temporary copy goes, and
// nothing is deleted.
TEST_F(PictureTransferTest, ExitDuringAMoveStopsAfterTheFileAtHand) {
    // a.jpg is 3 MB (3 << 20 = 3145728 bytes), so its copy is still under way when a read starts
    // at the 1 MB offset.
    put(card + "a.jpg", QByteArray(3 << 20, 'a'));
    put(card + "b.jpg", "B");
    QDir().mkpath(photos);
    std::unique_ptr<FileIo> real = makeSystemFileIo();
    auto faulty = std::make_unique<FaultyFileIo>(*real);
    std::atomic<bool> midFile = false;
    faulty->beforeRead = [&](const QString& path, qint64 offset) {
        // At that offset the worker signals the test and then waits, up to 5 seconds, for the stop
        // request that Exit raises.
        if (path == card + "a.jpg" && offset == (1 << 20)) {
            midFile = true;
            for (int i = 0; i < 5000 && !p->transfer->stopRequested(); ++i) QThread::msleep(1);
        }
        return std::error_code();
    };
    p->transfer->useFileIo(std::move(faulty));
    fakes.prompts.answers = {Answer::Yes};

    startMove(card, photos);
    QElapsedTimer clock;
    clock.start();
    while (!midFile && clock.elapsed() < 10000) QThread::msleep(1);
    ASSERT_TRUE(midFile);
    // The checks follow at once, so they rely on Exit having ended the move and removed the
    // partial copy before it returns.
    form->Exit->click();

    EXPECT_EQ(fakes.prompts.texts().size(), 1);  // neither a report nor the deletion question
    expectOnlyNamesIn(photos, {});
    expectOnlyNamesIn(card, {"a.jpg", "b.jpg"});
    EXPECT_EQ(contentOf(card + "a.jpg"), QByteArray(3 << 20, 'a'));
}

// Faults through the file port: the failure reports with OK and Cancel, and
// no source lost and no partial file under a real name.
TEST_F(PictureTransferTest, FailureReportsKeepEverySourceNotVerified) {
    std::unique_ptr<FileIo> real = makeSystemFileIo();
    struct Case {
        const char* name;
        std::function<void(FaultyFileIo&)> fault;
        std::deque<Answer> answers;  // to the copy question, the report, the deletion question
        QString reportStart;
        QStringList inPhotos;
        QString lastMessage;  // the one message at the end
    } cases[] = {
        {"read-back differs, OK",
         [](FaultyFileIo& io) {
             // Flipping a bit in the first byte read back from a.jpg makes its verification fail,
             // although the written copy itself is whole.
             io.alterReadBack = [](const QString& path, qint64, char* data, qint64 got) {
                 if (path.contains("a.jpg") && got > 0) data[0] ^= 1;
             };
         },
         {Answer::Yes, Answer::Ok, Answer::Yes, Answer::Ok},
         "Unable to copy the file ",
         {"b.jpg"},
         "1 picture was kept on the card because its copy could not be checked."},
        {"no space at write, Cancel",
         [](FaultyFileIo& io) {
             io.beforeWrite = [](const QString& path, qint64) -> std::error_code {
                 if (path.contains("a.jpg"))
                     return std::make_error_code(std::errc::no_space_on_device);
                 return {};
             };
         },
         {Answer::Yes, Answer::Cancel},
         "Unable to copy the file ",
         {},
         {}},
        {"delete fails, OK",
         [](FaultyFileIo& io) {
             io.beforeRemove = [](const QString& path) -> std::error_code {
                 if (path.endsWith("DCIM/a.jpg"))
                     return std::make_error_code(std::errc::permission_denied);
                 return {};
             };
         },
         {Answer::Yes, Answer::Yes, Answer::Ok},
         "Unable to delete the file ",
         {"a.jpg", "b.jpg"},
         {}},
    };
    for (const Case& c : cases) {
        QDir(home.file("card")).removeRecursively();
        QDir(photos).removeRecursively();
        put(card + "a.jpg", QByteArray(100000, 'a'));
        put(card + "b.jpg", "B");
        QDir().mkpath(photos);
        auto faulty = std::make_unique<FaultyFileIo>(*real);
        c.fault(*faulty);
        p->transfer->useFileIo(std::move(faulty));
        fakes.prompts.messages.clear();
        fakes.prompts.answers = c.answers;

        move(card, photos);

        const QStringList texts = fakes.prompts.texts();
        // A report is the error text, a carriage return (13), then the sentence and the path, so
        // it is found by that join rather than by matching the whole text.
        const auto report = std::find_if(texts.begin(), texts.end(), [&](const QString& t) {
            return t.contains(QChar(13) + c.reportStart + card + "a.jpg");
        });
        ASSERT_NE(report, texts.end()) << c.name << " " << texts.join('|').toStdString();
        EXPECT_EQ(fakes.prompts.messages[report - texts.begin()].buttons, Buttons::OkCancel);
        if (!c.lastMessage.isEmpty()) EXPECT_EQ(texts.back(), c.lastMessage) << c.name;
        // Only a failed check keeps a picture on the card with a notice; a failed write that is
        // cancelled, or a failed delete, gives no such line.
        EXPECT_EQ(texts.filter("kept on the card").size(), c.lastMessage.isEmpty() ? 0 : 1)
            << c.name;
        EXPECT_EQ(contentOf(card + "a.jpg"), QByteArray(100000, 'a')) << c.name;
        // Only finished copies lie in the destination, and no temporary file.
        expectOnlyNamesIn(photos, c.inPhotos);
        if (c.inPhotos.contains("a.jpg"))
            EXPECT_EQ(contentOf(photos + "a.jpg"), QByteArray(100000, 'a'));
        // The last answer tells the cancelled case apart from the two that went on to delete.
        if (c.answers.back() == Answer::Cancel) {
            EXPECT_TRUE(moveEnabled()) << c.name;
            expectOnlyNamesIn(card, {"a.jpg", "b.jpg"});
        } else {
            EXPECT_EQ(contentOf(photos + "b.jpg"), "B") << c.name;
            EXPECT_FALSE(QFile::exists(card + "b.jpg")) << c.name;
        }
    }
}

TEST_F(PictureTransferTest, FormatButtonFollowsTheRemovableDriveScan) {
    struct Case {
        const char* name;
        QList<Drive> drives;
        QHash<QString, DriveType> types;
        bool before, after;
    } cases[] = {
        {"removable at the second entry",
         {{"/", "", "", ""}, {"/media/card", "", "", ""}},
         {{"/media/card", DriveType::Removable}},
         false,
         true},
        {"removable only at the first entry",
         {{"/", "", "", ""}, {"/home", "", "", ""}},
         {{"/", DriveType::Removable}},
         true,
         false},
        {"nothing examined", {{"/", "", "", ""}}, {{"/", DriveType::Removable}}, true, true},
    };
    for (const Case& c : cases) {
        fakes.drives.list = c.drives;
        fakes.drives.types = c.types;
        // Drive2 rereads the fake drive list, so the scan sees this case's drives.
        p->Drive2->reload();
        // The button is preset to the state the case starts from, so an update that leaves it
        // alone can be told apart from one that sets it.
        p->Command5[command5::Format]->setEnabled(c.before);
        p->transfer->formatButtonUpdate();
        EXPECT_EQ(p->Command5[command5::Format]->enabled(), c.after) << c.name;
    }
}

TEST_F(PictureTransferTest, SourceBrowseTakesTheFolderOfTheChosenFile) {
    put(card + "a.jpg", "A");
    QDir().mkpath(photos);
    p->Text2[1]->setText(photos);
    p->Text2[0]->setText("/old/");
    // The dialog returns a file; the box takes that file's folder, with a trailing separator.
    fakes.prompts.fileAnswers = {card + "a.jpg"};

    p->Command5[command5::SourceBrowse]->click();

    ASSERT_EQ(fakes.prompts.fileDialogs.size(), 1u);
    // The dialog opens on what the source box held.
    EXPECT_EQ(fakes.prompts.fileDialogs[0].initialFolder, "/old/");
    EXPECT_EQ(fakes.prompts.fileDialogs[0].title, kSourceBrowseTitle);
    EXPECT_TRUE(fakes.prompts.fileDialogs[0].hideReadOnly);
    EXPECT_EQ(p->Text2[0]->text(), card);
    EXPECT_EQ(ports().settings->read("Pictavo", "Content", "MoveFrom"), card);
    EXPECT_TRUE(moveEnabled());

    // nullopt stands for a cancelled dialog, and the box keeps card.
    fakes.prompts.fileAnswers = {std::nullopt};  // cancelled: nothing changes
    p->Command5[command5::SourceBrowse]->click();
    EXPECT_EQ(p->Text2[0]->text(), card);
}

TEST_F(PictureTransferTest, FolderPickerFillsTheDestination) {
    put(card + "a.jpg", "A");
    QDir().mkpath(photos + "june");
    fakes.drives.list = {{"/", "", "/dev/sda1", "ext4"}};
    p->Text2[0]->setText(card);
    p->Text2[1]->setText(photos + "june");
    Form4& picker = p->transfer->picker();
    struct Case {
        const char* name;
        QString chosen;
        QString destination;
    } cases[] = {
        {"a folder", photos.chopped(1), photos}, {"a root folder", "/", "/"},  // one separator
    };
    for (const Case& c : cases) {
        p->Command5[command5::DestinationBrowse]->click();
        EXPECT_TRUE(picker.visible());
        // The picker stays on top only while it is open; OK hides it and drops that state.
        EXPECT_TRUE(picker.stayOnTop());
        ASSERT_TRUE(picker.Dir1->setPath(c.chosen));
        // Command1[0] accepts the chosen folder; Command1[1], used below, cancels.
        picker.Command1[0]->click();
        EXPECT_FALSE(picker.visible()) << c.name;
        EXPECT_FALSE(picker.stayOnTop()) << c.name;
        EXPECT_EQ(p->Text2[1]->text(), c.destination) << c.name;
        EXPECT_EQ(ports().settings->read("Pictavo", "Content", "Moveto"), c.destination) << c.name;
    }
}

TEST_F(PictureTransferTest, FolderPickerOpensOnTheDestinationAndCancelChangesNothing) {
    QDir().mkpath(photos + "june");
    const QString mounted = home.file(QStringLiteral("media/card"));
    QDir().mkpath(mounted);
    p->Text2[1]->setText(photos + "june");
    Form4& picker = p->transfer->picker();
    // This drive is added after the panel opened; the picker lists two drives, so it reads the
    // list again when it opens.
    fakes.drives.list = {{"/", "", "/dev/sda1", "ext4"}, {mounted, "", "/dev/sdb1", "vfat"}};

    p->Command5[command5::DestinationBrowse]->click();

    EXPECT_EQ(QDir::cleanPath(picker.Dir1->path()), QDir::cleanPath(photos + "june"));
    EXPECT_EQ(picker.Drive1->drives().size(), 2);  // a drive mounted since is listed
    // Choosing a drive moves the folder view to that drive's root.
    picker.Drive1->setDrive(mounted);
    EXPECT_EQ(QDir::cleanPath(picker.Dir1->path()), QDir::cleanPath(mounted));
    picker.Command1[1]->click();
    EXPECT_FALSE(picker.visible());
    EXPECT_EQ(p->Text2[1]->text(), photos + "june");
    // Cancel leaves the destination box alone and writes no setting.
    EXPECT_TRUE(ports().settings->read("Pictavo", "Content", "Moveto").isEmpty());
}

// Two cards in readers E and F, and the system's own drive first.
class CardReaderTest : public PictureTransferTest {
protected:
    // cardE is empty and cardF holds one picture; the system drive comes first in the list, the
    // position the scan never examines.
    CardReaderTest() {
        QDir().mkpath(cardE);
        QDir().mkpath(cardF);
        put(cardF + "/img_0001.jpg", "F");
        fakes.drives.list = {{"/", "", "/dev/sda1", "ext4"},
                             {cardE, "", "/dev/sdb1", "vfat"},
                             {cardF, "", "/dev/sdc1", "vfat"}};
    }
    // Sets which roots are removable, replacing any earlier choice, and reloads Drive2 so the
    // panel sees them.
    void removable(const QStringList& roots) {
        fakes.drives.types.clear();
        for (const QString& root : roots) fakes.drives.types[root] = DriveType::Removable;
        p->Drive2->reload();
    }
    QString cardE = home.file(QStringLiteral("media/e"));
    QString cardF = home.file(QStringLiteral("media/f"));
};

TEST_F(CardReaderTest, FindCardReaderNamesTheDrivesAndShowsTheLast) {
    struct Case {
        const char* name;
        QStringList removableRoots;
        QString message;
        QString shownFolder;  // empty: the main window stays where it was
    } cases[] = {
        {"two cards",
         {cardE, cardF},
         "Removeable drive was found on Drive(s) " + cardE + ", " + cardF +
             " . View the windows to the right to see if this is your card reader.",
         cardF},
        {"none", {}, "No removeable drives were found.", ""},
        {"only the first position", {"/"}, "No removeable drives were found.", ""},
    };
    for (const Case& c : cases) {
        removable(c.removableRoots);
        // The window starts on *.png and folder in each case, so a switch to the card, with *.*
        // shown, is visible.
        form->Combo1->setText("*.png");
        form->File1->setPath(folder);
        fakes.prompts.messages.clear();

        p->Command5[command5::FindCardReader]->click();

        EXPECT_EQ(fakes.prompts.texts(), QStringList{c.message}) << c.name;
        ASSERT_EQ(fakes.prompts.messages.size(), 1u) << c.name;
        EXPECT_EQ(fakes.prompts.messages[0].buttons, Buttons::Ok);
        if (c.shownFolder.isEmpty()) {
            EXPECT_EQ(form->File1->path(), folder) << c.name;
            continue;
        }
        EXPECT_TRUE(form->Option2->value());
        EXPECT_EQ(form->Combo1->text(), "*.*");
        EXPECT_EQ(form->Dir1->path(), c.shownFolder);
        EXPECT_EQ(form->File1->path(), c.shownFolder);
        // The view is switched to all files (Option2 on, *.*), so the card's picture is listed.
        EXPECT_EQ(form->File1->items(), QStringList{"img_0001.jpg"});
    }
}

TEST_F(CardReaderTest, TheFirstOpeningOfThePanelSeesACardInsertedBeforeTheStart) {
    // The card is marked removable before open(), so the panel's first opening already sees it.
    fakes.drives.types[cardE] = DriveType::Removable;
    open();  // the program starts with the card in its reader
    form->load();
    // Command2 opens the panel; its first update enables Format.
    form->Command2->click();  // More
    EXPECT_TRUE(form->panel().Command5[command5::Format]->enabled());
}

TEST_F(CardReaderTest, TheMainWindowsDriveListIsReadAgainBeforeItShowsTheCard) {
    const QString cardG = home.file(QStringLiteral("media/g"));
    put(cardG + "/img_0002.jpg", "G");
    // cardG is mounted after the window read its drive list; FindCardReader reloads the main
    // window's Drive1 so it can select cardG.
    fakes.drives.list << Drive{cardG, "", "/dev/sdd1", "vfat"};  // mounted since the start
    removable({cardG});
    fakes.prompts.answers = {Answer::Ok};
    p->Command5[command5::FindCardReader]->click();
    EXPECT_EQ(form->Drive1->drive(), cardG);
    EXPECT_TRUE(std::any_of(form->Drive1->drives().begin(), form->Drive1->drives().end(),
                            [&](const Drive& d) { return d.root == cardG; }));
    EXPECT_EQ(form->File1->items(), QStringList{"img_0002.jpg"});
}

TEST_F(PictureTransferTest, FolderPickerWithoutAUsableDestinationStartsOnTheMainWindowsFolder) {
    fakes.drives.list = {{"/", "", "/dev/sda1", "ext4"}};
    form->Dir1->setPath(folder);
    Form4& picker = p->transfer->picker();
    // An empty destination and a folder that no longer exists both make the picker open on the
    // main window's folder.
    for (const QString& destination : {QString(), home.file("gone/")}) {
        p->Text2[1]->setText(destination);
        p->Command5[command5::DestinationBrowse]->click();
        EXPECT_EQ(QDir::cleanPath(picker.Dir1->path()), QDir::cleanPath(folder))
            << destination.toStdString();
        EXPECT_FALSE(picker.Drive1->drive().isEmpty());
        // OK takes that starting folder as the destination.
        picker.Command1[0]->click();
        EXPECT_EQ(QDir::cleanPath(p->Text2[1]->text()), QDir::cleanPath(folder));
    }
}

TEST_F(CardReaderTest, FormatOpensTheDesktopDialogForTheChosenDrive) {
    const QString askE =
        "A removeable drive was found on " + cardE + " Is this the drive you want to format?";
    const QString askF = "A removeable drive was found on " + cardF +
                         " Is this the drive you want to format?" + CR + "It still holds 1 file.";
    struct Case {
        const char* name;
        QStringList removableRoots;
        std::deque<Answer> answers;
        bool starts;
        QStringList texts;
        QString device;
    } cases[] = {
        {"second drive chosen",
         {cardE, cardF},
         {Answer::Yes, Answer::No, Answer::Yes},
         true,
         {"Are you sure you want to format?", askE, askF},
         "/dev/sdc1"},
        {"only drive declined",
         {cardE},
         {Answer::Yes, Answer::No},
         true,
         {"Are you sure you want to format?", askE, "No removeable drive found to format."},
         ""},
        {"not sure", {cardE}, {Answer::No}, true, {"Are you sure you want to format?"}, ""},
        {"first position never offered",
         {"/"},
         {Answer::Yes},
         true,
         {"Are you sure you want to format?", "No removeable drive found to format."},
         ""},
        {"format program missing",
         {cardE},
         {Answer::Yes, Answer::Yes, Answer::Ok},
         false,
         {"Are you sure you want to format?", askE, kFormatProgramMissingText},
         "/dev/sdb1"},
    };
    for (const Case& c : cases) {
        removable(c.removableRoots);
        fakes.prompts.messages.clear();
        fakes.prompts.answers = c.answers;
        fakes.starter.calls.clear();
        fakes.starter.result = c.starts;
        // The button is enabled by hand so each case reaches the format questions whatever the
        // last scan set.
        p->Command5[command5::Format]->setEnabled(true);

        p->Command5[command5::Format]->click();

        EXPECT_EQ(fakes.prompts.texts(), c.texts) << c.name;
        if (c.device.isEmpty()) {
            EXPECT_TRUE(fakes.starter.calls.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(fakes.starter.calls.size(), 1u) << c.name;
        EXPECT_EQ(fakes.starter.calls[0].program, "gnome-disks");
        // The program gets the device of the chosen drive, never its mount folder.
        EXPECT_EQ(fakes.starter.calls[0].arguments,
                  (QStringList{"--block-device", c.device, "--format-device"}));
    }
}

// A drive that still holds files says so, with their number, before the
// format dialog can take them: what a file manager shows, hidden ones aside.
TEST_F(CardReaderTest, TheFormatQuestionSaysHowManyFilesTheDriveStillHolds) {
    const QString ask =
        "A removeable drive was found on " + cardE + " Is this the drive you want to format?";
    const struct {
        const char* what;
        QStringList files;  // on the card
        QString question;
    } cases[] = {
        {"an empty card", {}, ask},
        {"only hidden files and folders", {".Trash-1000/files/IMG_0001.JPG", ".DS_Store"}, ask},
        {"one video", {"DCIM/100CANON/MVI_0001.MP4"}, ask + CR + "It still holds 1 file."},
        {"pictures in folders, hidden files aside",
         {"DCIM/100CANON/IMG_0001.JPG", "DCIM/100CANON/IMG_0001.XMP", "DCIM/101CANON/IMG_0100.CR2",
          "MISC/AUTPRINT.MRK", ".hidden.jpg"},
         ask + CR + "It still holds 4 files."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(cardE).removeRecursively();
        // DCIM always exists, so the empty-card case still has a folder, and folders are not
        // counted.
        QDir().mkpath(cardE + "/DCIM");
        for (const QString& file : c.files) put(cardE + '/' + file, "x");
        removable({cardE});
        fakes.prompts.messages.clear();
        // Yes to the first question brings up the drive question checked below; No ends there.
        fakes.prompts.answers = {Answer::Yes, Answer::No};
        p->Command5[command5::Format]->setEnabled(true);

        p->Command5[command5::Format]->click();

        ASSERT_GE(fakes.prompts.texts().size(), 2);
        EXPECT_EQ(fakes.prompts.texts()[1], c.question);
        EXPECT_EQ(fakes.prompts.messages[1].buttons, Buttons::YesNo);
    }
}

// A card that stops answering while its files are counted is not taken for
// one that holds fewer, or none. The count runs on by itself until the card
// answers again.
TEST_F(CardReaderTest, ACardThatStopsAnsweringWhileCountedIsNotTakenForEmpty) {
    static const std::unique_ptr<FileIo> real = makeSystemFileIo();  // outlives the count
    const struct {
        const char* what;
        QString root;
        QString hangsAt;  // the folder whose listing does not come back in time
        QString sentence;
    } cases[] = {
        {"after one file", cardE, cardE + "/DCIM/100CANON", "It still holds at least 1 file."},
        {"at once", cardF, cardF, "It may still hold files."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.root + "/DCIM/100CANON/IMG_0001.JPG", "x");
        put(c.root + "/MISC/AUTPRINT.MRK", "x");
        // released is shared rather than a local, and hangsAt is captured by value, so the hook
        // stays valid if the count outlives this pass of the loop.
        auto released = std::make_shared<std::atomic<bool>>(false);
        auto faulty = std::make_unique<FaultyFileIo>(*real);
        faulty->beforeList = [hangsAt = c.hangsAt, released](const QString& path) {
            if (QDir::cleanPath(path) == QDir::cleanPath(hangsAt))
                for (int i = 0; i < 20000 && !*released; ++i) QThread::msleep(1);
            return std::error_code();
        };
        p->transfer->useFileIo(std::move(faulty));
        removable({c.root});
        fakes.prompts.messages.clear();
        fakes.prompts.answers = {Answer::Yes, Answer::No};
        p->Command5[command5::Format]->setEnabled(true);

        // The click returns with the listing still held; the flag is set only afterwards, so the
        // question was formed from a count that had not finished.
        p->Command5[command5::Format]->click();
        *released = true;

        ASSERT_GE(fakes.prompts.texts().size(), 2);
        // A count that did not finish never claims an exact number: one file seen before the hang
        // gives "at least 1 file", and a hang at the root gives "may still hold files".
        EXPECT_EQ(fakes.prompts.texts()[1], "A removeable drive was found on " + c.root +
                                                " Is this the drive you want to format?" + CR +
                                                c.sentence);
    }
}

}  // namespace
}  // namespace pictavo::test
