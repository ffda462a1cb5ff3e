// Rename's safe rename: the port's rename on one volume; across volumes the
// verified move of one file, off the UI thread, losing nothing at any fault.

#include "mainwindow/safe_rename.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "core/transfer/move_errors.h"
#include "core/transfer/ui_thread_bridge.h"
#include "mainwindow/main_window_fixture.h"
#include "support/fakes.h"
#include "support/faulty_file_io.h"
#include "support/move_scene.h"
#include "support/qt_app.h"
#include "system/message.h"

namespace pictavo::test {
namespace {

// One MiB, 1048576 bytes. The 2 * kMiB + 5 byte photo therefore spans more than one write, and the
// last write is only partly filled.
constexpr qint64 kMiB = 1 << 20;

// Wraps a std::errc in the generic category, the form in which the results are compared.
std::error_code errorOf(std::errc error) { return std::make_error_code(error); }

class SafeRenameTest : public ::testing::Test {
protected:
    // Only renames of the source itself are refused with cross_device_link, which forces the copy
    // path. A rename of the temporary copy onto the target still goes through.
    SafeRenameTest() {
        ensureGuiApp();
        // The card and the disk stand for two volumes: the rename from the
        // one to the other is refused as the system refuses it.
        files.beforeRename = [this](const QString& from, const QString&) {
            return from == source ? errorOf(std::errc::cross_device_link) : std::error_code();
        };
    }

    TempHome home;
    // Declared before `files`, which holds a reference to it, so the real file io exists when the
    // faulty wrapper is built.
    std::unique_ptr<FileIo> system = makeSystemFileIo();
    FaultyFileIo files{*system};
    // The source photo is created under card and the target path points into disk.
    MoveScene scene{home.file("card"), home.file("disk")};
    QString source = scene.addPhoto("photo.jpg", 2 * kMiB + 5);
    QString target = scene.destination("Beach.jpg");
};

// One fault is injected per case. The source must still exist unless the outcome is Done, the
// target must hold the photo's bytes unless it is NotMoved, a surviving source must be
// byte-for-byte intact, and no temporary copy may remain.
TEST_F(SafeRenameTest, AFaultAtAnyStepAcrossVolumesLosesNothing) {
    const struct {
        const char* what;
        std::function<void(FaultyFileIo&)> inject;
        RenameOutcome outcome;
        std::error_code error;
    } cases[] = {
        {"nothing goes wrong", {}, RenameOutcome::Done, {}},
        {"the source cannot be opened",
         [&](FaultyFileIo& f) {
             f.beforeOpen = [&](const QString& path) {
                 return path == source ? errorOf(std::errc::permission_denied) : std::error_code();
             };
         },
         RenameOutcome::NotMoved, errorOf(std::errc::permission_denied)},
        {"no space left at the second write",
         [](FaultyFileIo& f) {
             // Fails every write that would start at or beyond 1 MiB already written, so the first
             // write succeeds and a partial copy is left to be cleaned up.
             f.beforeWrite = [](const QString&, qint64 written) {
                 return written >= kMiB ? errorOf(std::errc::no_space_on_device)
                                        : std::error_code();
             };
         },
         RenameOutcome::NotMoved, errorOf(std::errc::no_space_on_device)},
        {"the copy reads back differently",
         [](FaultyFileIo& f) {
             // Flips the lowest bit of the last byte read back, so the check after the copy sees a
             // difference and reports CopyDiffers.
             f.alterReadBack = [](const QString&, qint64, char* data, qint64 got) {
                 if (got > 0) data[got - 1] ^= 1;
             };
         },
         RenameOutcome::NotMoved, make_error_code(MoveError::CopyDiffers)},
        {"the copy cannot be given the new name",
         [&](FaultyFileIo& f) {
             f.beforeRename = [&](const QString& from, const QString&) {
                 // Every rename fails: the source's with cross_device_link, which forces the copy,
                 // and the placing of the copy under its new name with io_error.
                 return errorOf(from == source ? std::errc::cross_device_link
                                               : std::errc::io_error);
             };
         },
         RenameOutcome::NotMoved, errorOf(std::errc::io_error)},
        {"the source cannot be deleted",
         [&](FaultyFileIo& f) {
             // The copy is placed before the source is deleted. A refused delete therefore gives
             // SourceKept, with the photo in both places.
             f.beforeRemove = [&](const QString& path) {
                 return path == source ? errorOf(std::errc::permission_denied) : std::error_code();
             };
         },
         RenameOutcome::SourceKept, errorOf(std::errc::permission_denied)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The source is recreated and the target removed, because an earlier case may have moved
        // or placed them.
        scene.addPhoto("photo.jpg", 2 * kMiB + 5);
        QFile::remove(target);
        // A fresh wrapper for each case, so no hook from an earlier case stays active; only the
        // cross-volume rename hook is carried over.
        FaultyFileIo faulty(*system);
        faulty.beforeRename = files.beforeRename;
        if (c.inject) c.inject(faulty);

        const RenameResult result = renameSafely(faulty, source, target, false);

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error) << result.error.message();
        EXPECT_EQ(QFileInfo::exists(source), c.outcome != RenameOutcome::Done);
        EXPECT_EQ(fileBytes(target) == scene.photo("photo.jpg"),
                  c.outcome != RenameOutcome::NotMoved);
        if (QFileInfo::exists(source)) {
            EXPECT_EQ(fileBytes(source), scene.photo("photo.jpg"));
        }
        // At most one temporary copy, removed unless it was placed.
        EXPECT_LE(faulty.created.size(), 1);
        for (const QString& temporary : faulty.created) EXPECT_FALSE(QFileInfo::exists(temporary));
    }
}

TEST_F(SafeRenameTest, ATakenNameIsReplacedOnlyWhenAskedAlsoAcrossVolumes) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        scene.addPhoto("photo.jpg", 2 * kMiB + 5);
        scene.addExisting("Beach.jpg", "the user's beach");
        // Without replace, an existing Beach.jpg keeps the user's content and the source stays.
        // With replace, the photo takes the name and the source is removed.
        const RenameResult result = renameSafely(files, source, target, replace);
        EXPECT_EQ(result.outcome, replace ? RenameOutcome::Done : RenameOutcome::NotMoved);
        EXPECT_EQ(fileBytes(target),
                  replace ? scene.photo("photo.jpg") : QByteArray("the user's beach"));
        EXPECT_EQ(QFileInfo::exists(source), !replace);
        // Hidden files are listed too, so a dot-named temporary copy left behind would show up
        // here.
        EXPECT_EQ(QDir(home.file("disk")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Beach.jpg"});  // no temporary copy left
    }
}

TEST_F(SafeRenameTest, OnOneVolumeTheRenameIsThePortsOwnAndCopiesNothing) {
    // An error other than cross_device_link is returned as is, with no copy attempted and nothing
    // on disk changed.
    files.beforeRename = [](const QString&, const QString&) {
        return errorOf(std::errc::permission_denied);
    };
    const RenameResult result = renameSafely(files, source, target, false);
    EXPECT_EQ(result.outcome, RenameOutcome::NotMoved);
    EXPECT_EQ(result.error, std::errc::permission_denied);
    EXPECT_TRUE(files.created.isEmpty());
    EXPECT_TRUE(scene.nothingLost());

    // Once the hook is cleared the rename itself succeeds, again without creating a copy.
    files.beforeRename = {};
    EXPECT_EQ(renameSafely(files, source, target, false).outcome, RenameOutcome::Done);
    EXPECT_TRUE(files.created.isEmpty());
    EXPECT_EQ(fileBytes(target), scene.photo("photo.jpg"));
}

// The copy of a large photo onto another disk takes a while: the window
// repaints and answers meanwhile.
TEST_F(SafeRenameTest, TheCopyAcrossVolumesRunsOffTheUiThread) {
    // Atomics, because the write hook runs on the worker thread while the timer runs on the UI
    // thread.
    std::atomic<bool> uiAnswered = false, copiedOffUi = true, sawUiAnswer = false;
    files.beforeWrite = [&](const QString&, qint64 written) {
        copiedOffUi = copiedOffUi && !onUiThread();
        // At the 1 MiB write the worker waits up to 10 s for the timer. The timer can fire only if
        // the UI thread's event loop runs while renameSafely is waiting.
        if (written == kMiB) {
            QElapsedTimer clock;
            clock.start();
            while (!uiAnswered && clock.elapsed() < 10000) QThread::msleep(1);
            sawUiAnswer = bool(uiAnswered);
        }
        return std::error_code();
    };
    // A zero-delay single-shot timer, queued to the UI thread's event loop.
    QTimer::singleShot(0, [&] { uiAnswered = true; });
    EXPECT_EQ(renameSafely(files, source, target, false).outcome, RenameOutcome::Done);
    EXPECT_TRUE(copiedOffUi);
    EXPECT_TRUE(sawUiAnswer);
}

// The Rename command says what the outcome calls for (a copy across volumes
// that fails, a source that cannot be deleted after its copy).
class RenameAcrossVolumes : public FolderWindowTest {};

// The command's message names the source and says whether the target exists, matching the outcome.
// The source's content must survive in both cases.
TEST_F(RenameAcrossVolumes, TheCommandReportsACopyThatFailedAndASourceKept) {
    const struct {
        const char* what;
        // std::errc() has the value zero, so make_error_code turns it into an error_code that
        // means no error.
        std::errc removeFails;  // of the source, or no error
        std::errc writeFails;
        QString message;
        QStringList listed;
    } cases[] = {
        {"the copy fails",
         std::errc(),
         std::errc::no_space_on_device,
         "The file photo.jpg is in use. The file Beach.jpg does not exist.",
         {"photo.jpg"}},
        {"the source cannot be deleted",
         std::errc::permission_denied,
         std::errc(),
         "The file photo.jpg is in use and cannot be deleted. The file Beach.jpg does exist.",
         {"Beach.jpg", "photo.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder + "/Beach.jpg");
        const QString photo = writeFile(folder + "/photo.jpg", "photo");
        Form1& f = open();
        std::unique_ptr<FileIo> real = makeSystemFileIo();
        auto faulty = std::make_unique<FaultyFileIo>(*real);
        faulty->beforeRename = [&](const QString& from, const QString&) {
            return from == photo ? errorOf(std::errc::cross_device_link) : std::error_code();
        };
        faulty->beforeWrite = [&](const QString&, qint64) {
            return std::make_error_code(c.writeFails);
        };
        faulty->beforeRemove = [&](const QString& path) {
            return path == photo ? std::make_error_code(c.removeFails) : std::error_code();
        };
        f.commands().useFileIo(std::move(faulty));
        // Selects the file without showing it, since its content "photo" is not a picture.
        selectOnly(f.File1->items().indexOf("photo.jpg"));
        fakes.prompts.messages.clear();
        // The answer typed into the name prompt; the message and list report the result as
        // Beach.jpg.
        fakes.prompts.inputAnswers.push_back("beach");

        f.commands().rename();

        EXPECT_EQ(fakes.prompts.texts(), QStringList{c.message});
        EXPECT_EQ(f.File1->items(), c.listed);
        EXPECT_EQ(fileBytes(photo), "photo");
        // Destroys the window, and with it the file io whose hooks refer to this pass's `photo`,
        // `c` and `real`, before those go out of scope.
        form.reset();
    }
}

}  // namespace
}  // namespace pictavo::test
