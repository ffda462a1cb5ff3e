/*
 * Tests PicturePrefetcher by handing it GatedLoad, a fake loader that records each request and
 * holds it until opened, so each test can fix which requests reach the worker and when. The tests
 * check that a replaced job never starts, that destroying the prefetcher waits for a running load,
 * that take matches the requested dpi, and that a file changed on disk after prefetching is not
 * handed out.
 */
#include "core/pictures/picture_prefetch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/pictures/picture_loader.h"
#include "support/fakes.h"
#include "support/qt_print.h"

using namespace pictavo::test;

namespace pictavo {
namespace {

// Stands for the picture loader: records what it is asked to load and holds
// every load until it is opened.
class GatedLoad {
public:
    // The returned load captures this object, so a GatedLoad must outlive any prefetcher using it;
    // each test declares it first for that reason.
    PicturePrefetcher::Load function() {
        return [this](const PictureRequest& request) {
            std::unique_lock lock(mutex_);
            started_ << request.path;
            changed_.notify_all();
            // The start is recorded and notified before this wait, so waitUntilStarted sees a load
            // that has begun even while it is still held here.
            changed_.wait(lock, [this] { return open_; });
            finished_ << request.path;
            PictureResult result;
            // The result is a 1x1 picture tagged with the requested path, so the tests tell loads
            // apart by their path.
            result.picture =
                Picture{QImage(1, 1, QImage::Format_RGB32), QSize(1, 1), request.path, {}};
            return result;
        };
    }
    void open() {
        std::lock_guard lock(mutex_);
        // open_ never goes back to false, so every later load passes straight through.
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
    QStringList finished() {
        std::lock_guard lock(mutex_);
        return finished_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    QStringList started_;
    QStringList finished_;
};

// Every request made here has the same size and 96 dpi, so two requests differ only by path.
PictureRequest request(const QString& path) { return {path, QSize(425, 345), 96.0}; }

TEST(PicturePrefetcherTest, ReplacedJobsAreCancelled) {
    GatedLoad load;
    PicturePrefetcher prefetcher(load.function());
    prefetcher.prefetch(request("a"));
    load.waitUntilStarted(1);
    prefetcher.prefetch(request("b"));  // waits for the worker, which decodes "a"
    prefetcher.prefetch(request("c"));  // "b" never starts
    load.open();

    const std::optional<PictureResult> c = prefetcher.take(request("c"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->picture.path, "c");
    EXPECT_FALSE(prefetcher.take(request("a")));
    // "b" was replaced by "c" before the worker reached it, so the loader only ever saw "a" and
    // "c".
    EXPECT_EQ(load.started(), QStringList({"a", "c"}));
}

TEST(PicturePrefetcherTest, EndWaitsForEveryJob) {
    GatedLoad load;
    auto prefetcher = std::make_unique<PicturePrefetcher>(load.function());
    prefetcher->prefetch(request("a"));
    load.waitUntilStarted(1);
    prefetcher->prefetch(request("b"));  // "a" runs on, replaced; "b" waits for the worker
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        load.open();
    });
    // Destroying the prefetcher while "a" is held blocks until the opener thread opens the gate 50
    // ms later; by then "a" has finished and "b" has never started.
    prefetcher.reset();
    EXPECT_EQ(load.finished(), QStringList{"a"});
    opener.join();
    EXPECT_EQ(load.started(), QStringList{"a"});
}

TEST(PicturePrefetcherTest, DecodesAtTheRequestedDpi) {
    TempHome home;
    const QString path = home.file("shapes.wmf");
    ASSERT_TRUE(QFile::copy(PICTAVO_TEST_DATA "/wmf/shapes.wmf", path));
    const PictureRequest at120{path, QSize(425, 345), 120.0};
    const PictureResult direct = loadPicture(at120);
    ASSERT_TRUE(direct.ok());
    EXPECT_EQ(direct.picture.naturalSize, QSize(378, 189));  // 8 cm x 4 cm

    PicturePrefetcher prefetcher;
    prefetcher.prefetch(at120);
    // The same path and size at 96 dpi find nothing, and the 120 dpi result is still there for the
    // next take.
    EXPECT_FALSE(prefetcher.take({path, QSize(425, 345), 96.0}));
    const std::optional<PictureResult> prefetched = prefetcher.take(at120);
    ASSERT_TRUE(prefetched);
    EXPECT_EQ(prefetched->picture.naturalSize, direct.picture.naturalSize);
    EXPECT_EQ(prefetched->picture.image, direct.picture.image);
}

TEST(PicturePrefetcherTest, FileChangedOnDiskMeanwhileIsReadAgain) {
    TempHome home;
    const QString path = home.file("f.png");
    const auto save = [&](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image.save(path, "PNG");
    };
    struct Case {
        const char* what;
        std::function<bool()> meanwhile;
        bool handedOut;
    };
    const std::vector<Case> cases = {
        {"unchanged", [] { return true; }, true},
        {"rewritten", [&] { return save(QSize(64, 32)); }, false},
        {"removed", [&] { return QFile::remove(path); }, false},
    };
    // Each case writes a fresh 16x8 file, prefetches it, then keeps, rewrites or removes it. Only
    // the unchanged file is handed out, at the size read when it was prefetched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(save(QSize(16, 8)));
        PicturePrefetcher prefetcher;
        prefetcher.prefetch(request(path));
        ASSERT_TRUE(c.meanwhile());
        const std::optional<PictureResult> taken = prefetcher.take(request(path));
        ASSERT_EQ(taken.has_value(), c.handedOut);
        if (taken) {
            EXPECT_EQ(taken->picture.naturalSize, QSize(16, 8));
        }
    }
}

}  // namespace
}  // namespace pictavo
