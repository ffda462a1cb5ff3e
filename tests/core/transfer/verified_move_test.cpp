// Moving pictures safely: copies verified before they get their real names,
// sources deleted only when their copies were verified, and a fault at any
// step losing nothing.

#include "core/transfer/verified_move.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>

#include "core/transfer/temporary_copy.h"
#include "support/fakes.h"
#include "support/faulty_file_io.h"
#include "support/move_scene.h"

// Readable failures: QString shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
// PrintTo sits in QString's namespace so googletest finds it by argument-dependent lookup.
QT_END_NAMESPACE

namespace pictavo {
namespace {

// The fault cases below treat offsets that are multiples of kMiB as chunk boundaries: kMiB starts
// the second chunk, 2 * kMiB the third.
constexpr qint64 kMiB = 1 << 20;

// status returns an error_code that is false on success. On failure the expectation is recorded
// and whatever status holds is returned.
FileTime modified(const QString& path) {
    FileStatus status;
    EXPECT_FALSE(makeSystemFileIo()->status(path, status)) << path.toStdString();
    return status.modified;
}

// The time is set through an open file. An ASSERT failing here returns only from this helper, and
// the calling test goes on.
void setModified(const QString& path, const FileTime& time) {
    std::unique_ptr<OpenFile> file;
    ASSERT_FALSE(makeSystemFileIo()->openForReading(path, ReadFrom::Memory, file));
    ASSERT_FALSE(file->setModificationTime(time));
}

// Member order matters: system is built before files wraps it, and home before scene uses
// home.file.
class VerifiedMoveTest : public ::testing::Test {
protected:
    std::unique_ptr<FileIo> system = makeSystemFileIo();
    test::FaultyFileIo files{*system};
    test::TempHome home;
    test::MoveScene scene{home.file("card/DCIM"), home.file("Pictures")};
};

TEST_F(VerifiedMoveTest, MovesVerifiedCopiesWithTheirTimesAndReportsProgressWithinAFile) {
    const QString small = scene.addPhoto("IMG_0001.JPG", 3000);
    const QString large = scene.addPhoto("IMG_0002.JPG", 2 * kMiB + 123);
    const QString empty = scene.addPhoto("IMG_0003.JPG", 0);
    // The 123 ms part checks that the copy keeps sub-second time, not just whole seconds.
    const QDateTime takenAt(QDate(2003, 5, 26), QTime(10, 0, 0, 123), Qt::UTC);
    for (const QString& path : {small, large, empty}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(takenAt, QFileDevice::FileModificationTime));
    }
    const QStringList sources{small, large, empty};
    std::vector<MoveProgress> reports;
    VerifiedMove move(files, sources, [&](const MoveProgress& p) { reports.push_back(p); });
    EXPECT_EQ(move.progress().filesTotal, 3);
    // Totals are known at construction from the sources' sizes: 3000 + 2097152 + 123 = 2100275
    // bytes.
    EXPECT_EQ(move.progress().bytesTotal, 3000 + 2 * kMiB + 123);

    int reportsBeforeLarge = 0;
    for (const QString name : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"}) {
        // Remembers where the large file's reports start, so that only they are counted below.
        if (QString(name) == "IMG_0002.JPG") reportsBeforeLarge = int(reports.size());
        const CopyResult result = move.copy(scene.source(name), scene.destination(name), false);
        EXPECT_EQ(result.outcome, CopyOutcome::Copied)
            << name.toStdString() << ": " << result.error.message();
        EXPECT_EQ(test::fileBytes(scene.destination(name)), scene.photo(name))
            << name.toStdString();
        // The copy keeps the source's modification time.
        EXPECT_EQ(modified(scene.destination(name)), modified(scene.source(name)))
            << name.toStdString();
    }
    EXPECT_TRUE(scene.nothingPartial());

    // Within the large file: reports while copying, then while checking it.
    ASSERT_FALSE(reports.empty());
    // While the large file is handled, exactly one file, the small one, is done. Its 2 MiB + 123
    // bytes span three 1 MiB chunks, read once to copy and once to check, hence at least 3 + 3
    // reports.
    int withinLarge = 0;
    for (size_t i = size_t(reportsBeforeLarge); i < reports.size(); ++i)
        if (reports[i].filesCopied == 1) ++withinLarge;
    EXPECT_GE(withinLarge, 3 + 3);
    // Progress never runs backwards, and the bytes copied never pass the total.
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].bytesCopied, reports[i - 1].bytesCopied);
        EXPECT_GE(reports[i].filesCopied, reports[i - 1].filesCopied);
        EXPECT_LE(reports[i].bytesCopied, reports[i].bytesTotal);
    }
    // The empty third file still counts as copied, and the last report ends with all bytes copied.
    EXPECT_EQ(reports.back().filesCopied, 3);
    EXPECT_EQ(reports.back().bytesCopied, reports.back().bytesTotal);

    for (const QString& source : sources)
        EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Deleted);
    for (const QString& source : sources) EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_TRUE(scene.nothingLost());
}

TEST_F(VerifiedMoveTest, TimesLongBefore1970AndFarInTheFutureAreKeptExactly) {
    const struct {
        const char* when;
        FileTime time;
    } cases[] = {
        {"1950, a scan", {-631152000 + 123, 123456789}},
        {"half a second before 1970", {-1, 500000000}},
        {"a dead clock battery: 1 January 1970", {0, 0}},
        {"the year 2400, past 64-bit nanoseconds", {13569465600, 999999999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // The previous case deleted the source, so it is added again. Removing the old destination
        // makes each case copy afresh rather than meet an existing file.
        const QString source = scene.addPhoto("IMG_0001.JPG", 5000);
        QFile::remove(scene.destination("IMG_0001.JPG"));
        setModified(source, c.time);
        // Stops the case if the file system cannot hold the time at all, so the copy is not blamed
        // for it.
        ASSERT_EQ(modified(source), c.time);
        VerifiedMove move(files, {source});
        const CopyResult result = move.copy(source, scene.destination("IMG_0001.JPG"), false);
        EXPECT_EQ(result.outcome, CopyOutcome::Copied) << result.error.message();
        // Each case's time must come back exactly. The year 2400 is 13569465600 s, and times 10^9
        // that is about 1.36×10^19 ns, past 2^63−1 ≈ 9.22×10^18. Such a time survives only as
        // seconds plus nanoseconds. In the second case, -1 s plus 500000000 ns is half a second
        // before 1970.
        EXPECT_EQ(modified(scene.destination("IMG_0001.JPG")), c.time);
        EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Deleted);
        EXPECT_TRUE(scene.nothingLost());
    }
}

TEST_F(VerifiedMoveTest, AnExistingDestinationIsReplacedOnlyWhenTheUserAgreed) {
    const struct {
        bool replace;
        CopyOutcome outcome;
        std::error_code error;
        bool destinationIsThePhoto;
        DeleteOutcome deletion;
    } cases[] = {
        {false, CopyOutcome::Failed, std::make_error_code(std::errc::file_exists), false,
         DeleteOutcome::Kept},
        {true, CopyOutcome::Copied, {}, true, DeleteOutcome::Deleted},
    };
    // Without agreement the older picture stays and the copy fails with file_exists, so its source
    // is kept. With agreement the destination becomes the photo and its source is deleted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replace ? "replace" : "keep");
        const QString source = scene.addPhoto("IMG_0001.JPG", 5000);
        const QString destination = scene.addExisting("IMG_0001.JPG", "an older picture");
        VerifiedMove move(files, {source});
        const CopyResult result = move.copy(source, destination, c.replace);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(test::fileBytes(destination) == scene.photo("IMG_0001.JPG"),
                  c.destinationIsThePhoto);
        EXPECT_TRUE(scene.nothingPartial());
        EXPECT_EQ(move.deleteSource(source).outcome, c.deletion);
        EXPECT_TRUE(scene.nothingLost());
    }
}

TEST_F(VerifiedMoveTest, ASkippedFileIsNotCountedAsCopiedAndItsSourceIsNeverDeleted) {
    const QString kept = scene.addPhoto("IMG_0001.JPG", 4000);
    scene.addExisting("IMG_0001.JPG", "the user's own edit");
    const QString moved = scene.addPhoto("IMG_0002.JPG", 6000);
    VerifiedMove move(files, {kept, moved});
    // A skipped file adds nothing to filesCopied or bytesCopied.
    move.skip(kept);  // No at the overwrite question
    EXPECT_EQ(move.progress().filesCopied, 0);
    EXPECT_EQ(move.progress().bytesCopied, 0);
    EXPECT_EQ(move.copy(moved, scene.destination("IMG_0002.JPG"), false).outcome,
              CopyOutcome::Copied);
    EXPECT_EQ(move.progress().filesCopied, 1);
    // Only the copied file adds to bytesCopied, while the totals still include the skipped one:
    // 4000 + 6000 = 10000.
    EXPECT_EQ(move.progress().bytesCopied, 6000);
    EXPECT_EQ(move.progress().filesTotal, 2);
    EXPECT_EQ(move.progress().bytesTotal, 10000);

    // Yes at the deletion question: only the verified copy's source goes.
    const DeleteResult keptResult = move.deleteSource(kept);
    // The skipped file is kept even though the user agreed to delete. Its reason says it was never
    // copied.
    EXPECT_EQ(keptResult.outcome, DeleteOutcome::Kept);
    EXPECT_EQ(keptResult.keptBecause, KeptBecause::NotCopied);
    EXPECT_EQ(move.deleteSource(moved).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(test::fileBytes(kept), scene.photo("IMG_0001.JPG"));
    EXPECT_TRUE(scene.nothingLost());
    EXPECT_TRUE(scene.nothingPartial());
}

// Paths are compared after resolving "..", trailing slashes and symbolic links. A missing folder,
// or two paths to the same file rather than a folder, is not the same folder.
TEST_F(VerifiedMoveTest, SameFolderIsRecognisedAlsoThroughALink) {
    const QString card = home.file("card/DCIM");
    const QString link = home.file("card-link");
    ASSERT_TRUE(QFile::link(card, link));
    const struct {
        QString first, second;
        bool same;
    } cases[] = {
        {card, card, true},
        {card, card + "/", true},
        {card, link, true},
        {card + "/../DCIM", link + "/", true},
        {card, home.file("Pictures"), false},
        {card, home.file("missing"), false},
        {scene.addPhoto("IMG_0001.JPG", 10), scene.source("IMG_0001.JPG"), false},  // files
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSameFolder(files, c.first, c.second), c.same)
            << c.first.toStdString() << " | " << c.second.toStdString();
}

// Even with replace set, a copy onto the source itself, directly or through a linked folder, fails
// with SameFile. The source stays whole and is not deleted.
TEST_F(VerifiedMoveTest, CopyingAFileOntoItselfIsRefusedEvenWhenReplacing) {
    const QString source = scene.addPhoto("IMG_0001.JPG", 5000);
    const QString link = home.file("card-link");
    ASSERT_TRUE(QFile::link(home.file("card/DCIM"), link));
    VerifiedMove move(files, {source});
    for (const QString& destination : {source, link + "/IMG_0001.JPG"}) {
        const CopyResult result = move.copy(source, destination, true);
        EXPECT_EQ(result.outcome, CopyOutcome::Failed);
        EXPECT_EQ(result.error, MoveError::SameFile);
        EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Kept);
        EXPECT_EQ(test::fileBytes(source), scene.photo("IMG_0001.JPG"));
    }
    // The card folder still holds only the source, with no temporary copy beside it.
    EXPECT_EQ(QDir(home.file("card/DCIM")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Faults during the copy: each leaves the source, removes the temporary file
// and puts nothing under the destination's name.
TEST_F(VerifiedMoveTest, AFaultAtAnyStepOfTheCopyLosesNothing) {
    // A single source is used by every case, since no case deletes it.
    const QString name = "IMG_0001.JPG";
    const QString source = scene.addPhoto(name, 3 * kMiB + 17);
    const QString destination = scene.destination(name);
    const auto eio = std::make_error_code(std::errc::io_error);
    const auto enospc = std::make_error_code(std::errc::no_space_on_device);
    const struct {
        const char* fault;
        std::function<void(test::FaultyFileIo&)> inject;
        std::error_code error;
    } cases[] = {
        {"source cannot be opened",
         [&](test::FaultyFileIo& f) {
             // Only opening the source fails. Opening the temporary copy still works.
             f.beforeOpen = [&](const QString& p) {
                 return p == source ? std::make_error_code(std::errc::permission_denied)
                                    : std::error_code();
             };
         },
         std::make_error_code(std::errc::permission_denied)},
        {"source read fails in the second chunk (a card pulled out)",
         [&](test::FaultyFileIo& f) {
             // Every read from the second chunk on fails, like a card pulled out mid-copy.
             f.beforeRead = [&](const QString& p, qint64 offset) {
                 return p == source && offset >= kMiB ? eio : std::error_code();
             };
         },
         std::make_error_code(std::errc::io_error)},
        {"no space left at the third write",
         [&](test::FaultyFileIo& f) {
             // written is the byte count already written, so the third 1 MiB write is the first
             // one that fails.
             f.beforeWrite = [&](const QString&, qint64 written) {
                 return written >= 2 * kMiB ? enospc : std::error_code();
             };
         },
         std::make_error_code(std::errc::no_space_on_device)},
        {"no space left at the flush",
         [&](test::FaultyFileIo& f) { f.beforeFlush = [&](const QString&) { return enospc; }; },
         std::make_error_code(std::errc::no_space_on_device)},
        {"the copy reads back differently",
         [&](test::FaultyFileIo& f) {
             // Flips one bit of byte 100 in the chunk read back at offset kMiB, so the check sees
             // a difference. The got > 100 guard keeps the write inside the data that was read.
             f.alterReadBack = [](const QString&, qint64 offset, char* data, qint64 got) {
                 if (offset == kMiB && got > 100) data[100] ^= 0x20;
             };
         },
         make_error_code(MoveError::CopyDiffers)},
        {"reading the copy back fails",
         [&](test::FaultyFileIo& f) {
             // Reads of any path but the source fail, which hits only the reading back of the
             // copy.
             f.beforeRead = [&](const QString& p, qint64) {
                 return p != source ? eio : std::error_code();
             };
         },
         std::make_error_code(std::errc::io_error)},
        {"the rename fails",
         [&](test::FaultyFileIo& f) {
             // The copy is written and verified but never gets its real name.
             f.beforeRename = [&](const QString&, const QString&) { return eio; };
         },
         std::make_error_code(std::errc::io_error)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh FaultyFileIo per case keeps one case's hooks from reaching the next.
        test::FaultyFileIo faulty(*system);
        c.inject(faulty);
        VerifiedMove move(faulty, {source});
        const CopyResult result = move.copy(source, destination, false);
        EXPECT_EQ(result.outcome, CopyOutcome::Failed);
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(QFileInfo::exists(destination));
        EXPECT_TRUE(scene.nothingPartial());
        // No fault leaves a partial file counted as copied in progress.
        EXPECT_EQ(move.progress().filesCopied, 0);  // nothing counts as copied
        EXPECT_EQ(move.progress().bytesCopied, 0);
        // With no verified copy, deleteSource keeps the source.
        EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Kept);
        EXPECT_EQ(test::fileBytes(source), scene.photo(name));
    }
}

TEST_F(VerifiedMoveTest, ASourceDeletedMidCopyStillGivesAWholeVerifiedCopy) {
    const QString source = scene.addPhoto("IMG_0001.JPG", 3 * kMiB);
    // Removes the source once the second chunk is reached, while the copy is running.
    files.beforeRead = [&](const QString& path, qint64 offset) {
        if (path == source && offset == kMiB) QFile::remove(source);
        return std::error_code();
    };
    VerifiedMove move(files, {source});
    EXPECT_EQ(move.copy(source, scene.destination("IMG_0001.JPG"), false).outcome,
              CopyOutcome::Copied);
    // The copy is still whole and verified, yet deleteSource reports Kept, and the verified copy
    // keeps nothingLost true.
    EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Kept);
    EXPECT_TRUE(scene.nothingLost());
    EXPECT_TRUE(scene.nothingPartial());
}

// A file appearing under the destination's name mid-copy is never overwritten. If its bytes
// differ, the copy fails with file_exists and the source is kept. If they equal the source, the
// result is AlreadyThere and the source may be deleted.
TEST_F(VerifiedMoveTest, ADestinationThatAppearsDuringTheCopyIsKept) {
    const struct {
        const char* appears;
        bool sameContent;
        CopyOutcome outcome;
        DeleteOutcome deletion;
    } cases[] = {
        {"another picture", false, CopyOutcome::Failed, DeleteOutcome::Kept},
        {"the same picture", true, CopyOutcome::AlreadyThere, DeleteOutcome::Deleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appears);
        const QString source = scene.addPhoto("IMG_0001.JPG", 2 * kMiB);
        const QString destination = scene.destination("IMG_0001.JPG");
        // Removes the destination left by the previous case, so the only one present is the file
        // created mid-copy.
        QFile::remove(destination);
        // Creates the destination after the first 1 MiB has been written, while the temporary copy
        // is still half done.
        files.beforeWrite = [&](const QString&, qint64 written) {
            if (written == kMiB)
                scene.addExisting("IMG_0001.JPG", c.sameContent ? scene.photo("IMG_0001.JPG")
                                                                : QByteArray("another"));
            return std::error_code();
        };
        VerifiedMove move(files, {source});
        const CopyResult result = move.copy(source, destination, false);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error,
                  c.sameContent ? std::error_code() : std::make_error_code(std::errc::file_exists));
        EXPECT_TRUE(scene.nothingPartial());
        EXPECT_EQ(move.deleteSource(source).outcome, c.deletion);
        EXPECT_TRUE(scene.nothingLost());
    }
}

TEST_F(VerifiedMoveTest, ALinkToTheSourceAppearingAtTheDestinationIsNoCopy) {
    const QString source = scene.addPhoto("IMG_0001.JPG", 2 * kMiB);
    const QString destination = scene.destination("IMG_0001.JPG");
    files.beforeWrite = [&](const QString&, qint64 written) {
        // Puts a link to the source under the destination's name partway through the copy.
        if (written == kMiB) QFile::link(source, destination);
        return std::error_code();
    };
    VerifiedMove move(files, {source});
    const CopyResult result = move.copy(source, destination, false);
    EXPECT_EQ(result.outcome, CopyOutcome::Failed);
    EXPECT_EQ(result.error, MoveError::SameFile);
    const DeleteResult deletion = move.deleteSource(source);
    EXPECT_EQ(deletion.outcome, DeleteOutcome::Kept);
    // The copy was never verified as a separate file, so the source is kept with the reason
    // NotChecked.
    EXPECT_EQ(deletion.keptBecause, KeptBecause::NotChecked);
    EXPECT_EQ(test::fileBytes(source), scene.photo("IMG_0001.JPG"));
    // The destination folder holds only the link, and the temporary copy is gone.
    EXPECT_EQ(QDir(home.file("Pictures")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"IMG_0001.JPG"});  // the link only, no temporary copy
}

TEST_F(VerifiedMoveTest, AStopEndsTheFileAtHandAndRemovesItsTemporaryCopy) {
    std::atomic<bool> stop = false;
    const struct {
        const char* when;
        bool whileCheckingTheCopy;
    } cases[] = {{"while copying", false}, {"while checking the copy", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        stop = false;
        const QString source = scene.addPhoto("IMG_0001.JPG", 3 * kMiB);
        const QString destination = scene.destination("IMG_0001.JPG");
        test::FaultyFileIo faulty(*system);
        faulty.beforeRead = [&](const QString& path, qint64 offset) {
            // Sets the stop at offset kMiB of the source when stopping while copying, and of any
            // other path, the copy being read back, when stopping while checking. (path == source)
            // != whileCheckingTheCopy selects between the two.
            if ((path == source) != c.whileCheckingTheCopy && offset == kMiB) stop = true;
            return std::error_code();
        };
        // No progress callback is passed, and a pointer to the stop flag is given for the copy to
        // watch.
        VerifiedMove move(faulty, {source}, {}, &stop);
        const CopyResult result = move.copy(source, destination, false);
        EXPECT_EQ(result.outcome, CopyOutcome::Failed);
        // A stop fails the copy with operation_canceled, leaves no destination and no temporary
        // file, and keeps the source.
        EXPECT_EQ(result.error, std::errc::operation_canceled);
        EXPECT_FALSE(QFileInfo::exists(destination));
        EXPECT_TRUE(scene.nothingPartial());
        EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Kept);
        EXPECT_EQ(test::fileBytes(source), scene.photo("IMG_0001.JPG"));
    }
}

TEST_F(VerifiedMoveTest, LeftoverTemporaryCopiesAreRemovedAndNothingElse) {
    const QString folder = home.file("Pictures");
    // Only hidden names of the form dot, picture name, dot, lowercase letters and digits, ".part"
    // count as leftovers. The ones kept show the limits: no leading dot, no ".part" ending, or an
    // uppercase middle part like "ZZ".
    const QStringList leftovers{".IMG_0001.JPG.k3j9x2m1q8a.part", ".a.0.part"};
    const QStringList kept{"IMG_0001.JPG", ".hidden.jpg", "x.part", ".IMG_0002.JPG.ZZ.part",
                           "IMG_0003.JPG.k3j9x2m1q8a.part"};
    for (const QString& name : leftovers + kept) test::writeFile(folder + '/' + name, "x");
    removeLeftoverCopies(files, folder);
    // Both lists are sorted because entryList's order need not follow the order they were written
    // in.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QStringList want = kept;
    left.sort();
    want.sort();
    EXPECT_EQ(left, want);
}

// A copy that a move in another window or program is writing or checking is
// locked: only a copy that nobody holds any more is a leftover.
TEST_F(VerifiedMoveTest, ACopyThatARunningMoveHoldsIsNoLeftover) {
    const QString folder = home.file("Pictures");
    const QString held = test::writeFile(folder + "/.IMG_0001.JPG.k3j9x2m1q8a.part", "written");
    const QString crashed = test::writeFile(folder + "/.IMG_0002.JPG.5v0q.part", "a crash's");
    const QString untestable = test::writeFile(folder + "/.IMG_0003.JPG.77.part", "unknown");
    std::unique_ptr<FileLock> runningMove;
    // This lock stands for another move still writing that copy.
    ASSERT_FALSE(system->lockFile(held, runningMove));
    std::unique_ptr<FileLock> second;
    // A second lock on the same file is refused even within this process. This is what lets the
    // clean-up below tell a held copy from an abandoned one.
    EXPECT_EQ(system->lockFile(held, second), std::errc::resource_unavailable_try_again);
    // A lock the file system cannot give at all, no_lock_available, leaves the copy's state
    // unknown, so it must be kept.
    files.beforeLock = [&](const QString& path) {
        return path == untestable ? std::make_error_code(std::errc::no_lock_available)
                                  : std::error_code();
    };

    removeLeftoverCopies(files, folder);
    EXPECT_TRUE(QFileInfo::exists(held));
    EXPECT_FALSE(QFileInfo::exists(crashed));
    EXPECT_TRUE(QFileInfo::exists(untestable));

    // Once the lock is released the same copy counts as a leftover and goes.
    runningMove.reset();  // that move ended without placing its copy
    removeLeftoverCopies(files, folder);
    EXPECT_FALSE(QFileInfo::exists(held));
}

// Between a temporary copy's creation and its lock, another move's clean-up
// may take it for a leftover: the copy is then written under another name.
TEST_F(VerifiedMoveTest, ACopyTakenForALeftoverBeforeItIsLockedGoesOnUnderAnotherName) {
    // The first lock on the new temporary copy fails in three ways. If the file is gone or held by
    // another, the copy starts again under a second name, making two created. If the file system
    // has no locks, it goes on with the first file, making one.
    const struct {
        const char* what;
        std::error_code firstLock;
        bool removedFirst;
        int created;
    } cases[] = {
        {"removed by the clean-up", std::make_error_code(std::errc::no_such_file_or_directory),
         true, 2},
        {"held by the clean-up", std::make_error_code(std::errc::resource_unavailable_try_again),
         false, 2},
        {"a file system without locks", std::make_error_code(std::errc::no_lock_available), false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = scene.addPhoto("IMG_0001.JPG", 5000);
        QFile::remove(scene.destination("IMG_0001.JPG"));
        test::FaultyFileIo faulty(*system);
        int locks = 0;
        faulty.beforeLock = [&](const QString& path) {
            // Only the first lock attempt is faulted, and every later one succeeds.
            if (++locks > 1) return std::error_code();
            if (c.removedFirst) QFile::remove(path);
            return c.firstLock;
        };
        VerifiedMove move(faulty, {source});
        const CopyResult result = move.copy(source, scene.destination("IMG_0001.JPG"), false);
        EXPECT_EQ(result.outcome, CopyOutcome::Copied) << result.error.message();
        // created records each temporary file that was made.
        EXPECT_EQ(faulty.created.size(), c.created);
        EXPECT_TRUE(scene.nothingPartial());
        EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Deleted);
        EXPECT_TRUE(scene.nothingLost());
    }
}

TEST_F(VerifiedMoveTest, DeletionKeepsTheSourceWhenItOrItsCopyChangedOrCannotBeMadeSafe) {
    const auto eacces = std::make_error_code(std::errc::permission_denied);
    const struct {
        const char* what;
        std::function<void(const QString& source, const QString& copy)> change;
        std::function<void(test::FaultyFileIo&)> inject;
        DeleteOutcome outcome;
        std::error_code error;
    } cases[] = {
        {"nothing changed", {}, {}, DeleteOutcome::Deleted, {}},
        {"inode numbers handed out afresh (vfat, exFAT)",
         {},
         [](test::FaultyFileIo& f) {
             // Shifting the file index alone still allows the deletion, so an index that changed
             // is not on its own taken as a change.
             f.alterStatus = [](const QString&, FileStatus& status) { status.index += 1000; };
         },
         DeleteOutcome::Deleted,
         {}},
        {"the source was written to since",
         [](const QString& source, const QString&) { test::writeFile(source, "edited"); },
         {},
         DeleteOutcome::Kept,
         {}},
        {"the source was rewritten with the same size and time",
         [](const QString& source, const QString&) {
             // The bytes change but the size and time are restored. A Kept result shows the check
             // looks beyond size and modification time.
             const FileTime before = modified(source);
             QThread::msleep(20);  // past the clock's coarsest tick
             QByteArray bytes = test::fileBytes(source);
             bytes[0] = char(bytes[0] ^ 1);
             test::writeFile(source, bytes);
             setModified(source, before);
         },
         {},
         DeleteOutcome::Kept,
         {}},
        {"the copy was replaced since",
         [](const QString&, const QString& copy) {
             // Removing and rewriting puts a different file under the copy's name.
             QFile::remove(copy);
             test::writeFile(copy, "something else");
         },
         {},
         DeleteOutcome::Kept,
         {}},
        {"the copy is gone",
         [](const QString&, const QString& copy) { QFile::remove(copy); },
         {},
         DeleteOutcome::Kept,
         {}},
        {"the destination folder cannot be flushed",
         {},
         [&](test::FaultyFileIo& f) {
             // If the destination folder cannot be flushed, deleting fails with that error and the
             // source stays.
             f.beforeFlushFolder = [&](const QString&) {
                 return std::make_error_code(std::errc::io_error);
             };
         },
         DeleteOutcome::Failed,
         std::make_error_code(std::errc::io_error)},
        {"the source cannot be deleted",
         {},
         [&](test::FaultyFileIo& f) { f.beforeRemove = [&](const QString&) { return eacces; }; },
         DeleteOutcome::Failed,
         std::make_error_code(std::errc::permission_denied)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = scene.addPhoto("IMG_0001.JPG", 5000);
        const QString copy = scene.destination("IMG_0001.JPG");
        // Removes the copy left by the previous case, so this case's copy succeeds.
        QFile::remove(copy);
        test::FaultyFileIo faulty(*system);
        VerifiedMove move(faulty, {source});
        ASSERT_EQ(move.copy(source, copy, false).outcome, CopyOutcome::Copied);
        // Changes and faults come only after the copy succeeded, so they affect only the deletion.
        if (c.change) c.change(source, copy);
        if (c.inject) c.inject(faulty);
        const DeleteResult result = move.deleteSource(source);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        // Every kept case is reported as ChangedSince.
        if (c.outcome == DeleteOutcome::Kept) {
            EXPECT_EQ(result.keptBecause, KeptBecause::ChangedSince);
        }
        // The source remains unless it was deleted, including when deleting failed.
        EXPECT_EQ(QFileInfo::exists(source), c.outcome != DeleteOutcome::Deleted);
    }
}

TEST_F(VerifiedMoveTest, TemporaryNamesAreHiddenAndMatchNoPicturePattern) {
    const QString source = scene.addPhoto("IMG_0001.JPG", 10);
    VerifiedMove move(files, {source});
    ASSERT_EQ(move.copy(source, scene.destination("IMG_0001.JPG"), false).outcome,
              CopyOutcome::Copied);
    // Exactly one temporary file is made for a copy that goes smoothly.
    ASSERT_EQ(files.created.size(), 1);
    const QFileInfo temporary(files.created[0]);
    // The temporary copy sits in the destination's own folder, so it is renamed into place within
    // one folder.
    EXPECT_EQ(temporary.absolutePath(), QFileInfo(scene.destination("x")).absolutePath());
    EXPECT_TRUE(temporary.fileName().startsWith(".IMG_0001.JPG."))
        << temporary.fileName().toStdString();
    // The leading dot and the ".part" ending keep it hidden and outside patterns such as "*.jpg".
    EXPECT_TRUE(temporary.fileName().endsWith(".part")) << temporary.fileName().toStdString();
}

}  // namespace
}  // namespace pictavo
