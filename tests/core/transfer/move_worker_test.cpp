// The move of Move Pictures Now on its worker thread: two moves into one
// folder at once, and a window that closes while its move runs.

#include "core/transfer/move_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

#include "support/fakes.h"
#include "support/faulty_file_io.h"
#include "support/move_scene.h"
#include "support/qt_app.h"

namespace pictavo {
namespace {

constexpr qint64 kMiB = 1 << 20;

// What a window hears of its move.
class RecordingView : public MoveView {
public:
    std::vector<MoveEnd> ends;
    int calls = 0;
    void showMoveProgress(const MoveProgress&) override { ++calls; }
    void showDestination(const QString&) override { ++calls; }
    void moveEnded(const MoveEnd& end) override {
        ++calls;
        ends.push_back(end);
    }
};

// Waits on the UI thread, running what the workers hand it, for `done`.
bool processEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Waits on a worker thread for `flag`, at most ten seconds.
void waitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 10000 && !flag; ++i) QThread::msleep(1);
}

QString folderOf(const QString& path) { return QDir::cleanPath(path); }

class MoveWorkerTest : public ::testing::Test {
protected:
    MoveWorkerTest() { test::ensureGuiApp(); }

    // A worker thread moving the pictures of `card` into the photos folder.
    std::thread start(const QString& card, std::shared_ptr<FileIo> files, QObject& target,
                      MoveView& view) {
        auto worker = std::make_shared<MoveWorker>(
            MoveRequest{card + '/', photos + '/', QStringLiteral("*.jpg")}, std::move(files),
            &target, view);
        return std::thread([worker] { worker->run(); });
    }

    test::TempHome home;
    test::FakePorts fakes;
    std::unique_ptr<FileIo> system = makeSystemFileIo();
    QString photos = home.file("Photos");
};

// Two windows move two cards into one folder at once. The second move starts
// while the first one's copy is half written: its clean-up of leftover
// copies must leave that copy alone.
TEST_F(MoveWorkerTest, TwoMovesIntoOneFolderBothFinishWithEveryPictureVerified) {
    test::MoveScene cardA(home.file("cardA/DCIM"), photos);
    test::MoveScene cardB(home.file("cardB/DCIM"), photos);
    for (int i = 1; i <= 3; ++i) {
        cardA.addPhoto(QStringLiteral("A_%1.JPG").arg(i, 3, 10, QChar('0')), 2 * kMiB + i);
        cardB.addPhoto(QStringLiteral("B_%1.JPG").arg(i, 3, 10, QChar('0')), 2 * kMiB + i);
    }
    auto filesA = std::make_shared<test::FaultyFileIo>(*system);
    auto filesB = std::make_shared<test::FaultyFileIo>(*system);
    std::atomic<bool> aHalfWritten = false, bCleanedUp = false;
    filesA->beforeWrite = [&](const QString&, qint64 written) {
        if (written == kMiB && !aHalfWritten) {
            aHalfWritten = true;
            waitFor(bCleanedUp);
        }
        return std::error_code();
    };
    filesB->beforeList = [&](const QString& path) {
        if (folderOf(path) == folderOf(photos)) waitFor(aHalfWritten);
        return std::error_code();
    };
    filesB->beforeWrite = [&](const QString&, qint64) {
        bCleanedUp = true;  // B writes only after its clean-up
        return std::error_code();
    };
    fakes.prompts.answers = {Answer::Yes, Answer::Yes};  // both deletion questions
    QObject windowA, windowB;
    RecordingView viewA, viewB;

    std::thread a = start(home.file("cardA/DCIM"), filesA, windowA, viewA);
    std::thread b = start(home.file("cardB/DCIM"), filesB, windowB, viewB);
    const bool ended =
        processEventsUntil([&] { return !viewA.ends.empty() && !viewB.ends.empty(); });
    a.join();
    b.join();
    QCoreApplication::processEvents();

    ASSERT_TRUE(ended);
    EXPECT_TRUE(bCleanedUp);
    for (const RecordingView* view : {&viewA, &viewB}) {
        ASSERT_EQ(view->ends.size(), 1u);
        EXPECT_EQ(view->ends[0].ending, MoveEnding::SourcesDeleted);
        EXPECT_EQ(view->ends[0].message, QString());  // no picture was kept
    }
    EXPECT_EQ(fakes.prompts.texts().filter("Unable to").size(), 0)
        << fakes.prompts.texts().join('|').toStdString();
    for (const test::MoveScene* card : {&cardA, &cardB}) EXPECT_TRUE(card->nothingLost());
    EXPECT_EQ(QDir(photos).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"A_001.JPG", "A_002.JPG", "A_003.JPG", "B_001.JPG", "B_002.JPG",
                           "B_003.JPG"}));  // and no temporary copy
    EXPECT_TRUE(QDir(home.file("cardA/DCIM")).isEmpty());
    EXPECT_TRUE(QDir(home.file("cardB/DCIM")).isEmpty());
}

// The window goes while a copy runs: nothing more reaches it, the worker
// ends by itself, and nothing is deleted that was not asked for.
TEST_F(MoveWorkerTest, AWindowThatIsGoneHearsNothingMoreAndTheMoveEnds) {
    test::MoveScene card(home.file("card/DCIM"), photos);
    const QString source = card.addPhoto("IMG_0001.JPG", 3 * kMiB);
    auto files = std::make_shared<test::FaultyFileIo>(*system);
    std::atomic<bool> midCopy = false, windowGone = false;
    files->beforeRead = [&](const QString& path, qint64 offset) {
        if (path == source && offset == kMiB && !midCopy) {
            midCopy = true;
            waitFor(windowGone);
        }
        return std::error_code();
    };
    auto window = std::make_unique<QObject>();
    RecordingView view;
    auto worker = std::make_shared<MoveWorker>(
        MoveRequest{home.file("card/DCIM/"), photos + '/', QStringLiteral("*.jpg")}, files,
        window.get(), view);
    std::atomic<bool> finished = false;
    std::thread thread([&, worker] {
        worker->run();
        finished = true;
    });

    ASSERT_TRUE(processEventsUntil([&] { return bool(midCopy); }));
    QCoreApplication::processEvents();
    const int callsBefore = view.calls;
    window.reset();
    windowGone = true;
    EXPECT_TRUE(processEventsUntil([&] { return bool(finished); }));
    thread.join();
    QCoreApplication::processEvents();

    EXPECT_EQ(view.calls, callsBefore);
    EXPECT_TRUE(view.ends.empty());
    EXPECT_TRUE(fakes.prompts.messages.empty());  // the deletion question was never asked
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_TRUE(card.nothingPartial());
}

}  // namespace
}  // namespace pictavo
