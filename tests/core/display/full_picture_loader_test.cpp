// The background decode of a zoomed view's full picture: only the latest
// request is delivered, on the thread that asked, and nothing outlives the
// loader.

#include "core/display/full_picture_loader.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/display/zoom_test_helpers.h"
#include "support/qt_app.h"

namespace pictavo::test {
namespace {

// Stands for the picture loader: records each load and holds it until opened.
class GatedLoad {
public:
    FullPictureLoader::Load function() {
        return [this](const PictureRequest& request) {
            std::unique_lock lock(mutex_);
            started_ << request.path;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            PictureResult result;
            result.picture =
                Picture{QImage(2, 2, QImage::Format_RGB32), QSize(2, 2), request.path, {}};
            return result;
        };
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void waitUntilStarted(qsizetype count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_.size() >= count; });
    }
    QStringList started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    QStringList started_;
};

PictureRequest full(const QString& path) {
    return PictureRequest{path, QSize(), 96.0, DecodeQuality::Full};
}

class FullPictureLoaderTest : public ::testing::Test {
protected:
    FullPictureLoaderTest() { ensureGuiApp(); }
    // Collects what is delivered, and on which thread.
    FullPictureLoader::Ready collect() {
        return [this](PictureResult result) {
            delivered << result.picture.path;
            onCallerThread = onCallerThread && QThread::currentThread() == caller;
        };
    }
    QStringList delivered;
    QThread* caller = QThread::currentThread();
    bool onCallerThread = true;
};

TEST_F(FullPictureLoaderTest, OnlyTheLatestRequestIsDeliveredOnTheCallersThread) {
    GatedLoad gate;
    FullPictureLoader loader(gate.function());
    loader.load(full("a.jpg"), collect());
    gate.waitUntilStarted(1);
    loader.load(full("b.jpg"), collect());  // a.jpg runs on: its result is dropped
    loader.load(full("c.jpg"), collect());  // b.jpg never starts
    EXPECT_TRUE(loader.busy());
    gate.open();
    ASSERT_TRUE(processEventsUntil([&] { return !loader.busy(); }));
    EXPECT_EQ(gate.started(), (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_EQ(delivered, QStringList{"c.jpg"});
    EXPECT_TRUE(onCallerThread);
}

TEST_F(FullPictureLoaderTest, ACancelledDecodeIsNeverDelivered) {
    GatedLoad gate;
    FullPictureLoader loader(gate.function());
    loader.load(full("a.jpg"), collect());
    gate.waitUntilStarted(1);
    loader.cancel();
    EXPECT_FALSE(loader.busy());
    gate.open();
    loader.load(full("b.jpg"), collect());
    ASSERT_TRUE(processEventsUntil([&] { return !loader.busy(); }));
    EXPECT_EQ(delivered, QStringList{"b.jpg"});

    // Finished but not yet handed over: cancelled before the event loop runs.
    loader.load(full("c.jpg"), collect());
    gate.waitUntilStarted(3);
    QThread::msleep(50);
    loader.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, QStringList{"b.jpg"});
}

TEST_F(FullPictureLoaderTest, TheLoaderWaitsForARunningDecodeAndDeliversNothingAfter) {
    GatedLoad gate;
    std::thread opener;
    {
        FullPictureLoader loader(gate.function());
        loader.load(full("a.jpg"), collect());
        gate.waitUntilStarted(1);
        opener = std::thread([&] {
            QThread::msleep(50);
            gate.open();
        });
    }  // waits for a.jpg's decode, which the opener lets end
    opener.join();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.isEmpty());
}

}  // namespace
}  // namespace pictavo::test
