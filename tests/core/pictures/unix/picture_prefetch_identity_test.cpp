// A picture read ahead is handed out only while its file is the one it was
// decoded from. An edit in place that keeps the size and puts the
// modification time back (as metadata tools do when told to keep it), or a
// file of the same size and time put in its place, is a change too.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <functional>
#include <thread>

#include "core/pictures/picture_prefetch.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

using namespace pictavo::test;

namespace pictavo {
namespace {

// A BMP's size depends only on its dimensions, so two colours weigh the same.
QByteArray bmp(QColor color) { return solidPicture(QSize(16, 8), color, "BMP"); }

bool write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

struct timespec modifiedTime(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

bool setModifiedTime(const QString& path, struct timespec time) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

TEST(PicturePrefetchIdentityTest, AFileRewrittenWithTheSameSizeAndTimeIsReadAgain) {
    TempHome home;
    const QString path = home.file("photo.bmp");
    const QString other = home.file("other.bmp");
    const QByteArray red = bmp(Qt::red);
    const QByteArray green = bmp(Qt::green);
    ASSERT_EQ(red.size(), green.size());

    const struct {
        const char* what;
        std::function<bool(struct timespec kept)> meanwhile;
        bool handedOut;
    } cases[] = {
        {"unchanged", [](struct timespec) { return true; }, true},
        {"edited in place, size and time kept",
         [&](struct timespec kept) {
             return write(path, green, QIODevice::ReadWrite) && setModifiedTime(path, kept);
         },
         false},
        {"replaced by a file of the same size and time",
         [&](struct timespec kept) {
             return write(other, green, QIODevice::WriteOnly | QIODevice::Truncate) &&
                    setModifiedTime(other, kept) &&
                    ::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(path).constData()) == 0;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write(path, red, QIODevice::WriteOnly | QIODevice::Truncate));
        const struct timespec kept = modifiedTime(path);
        const PictureRequest request{path, QSize(425, 345), 96.0};
        PicturePrefetcher prefetcher;
        prefetcher.prefetch(request);
        // The file system's clock ticks in milliseconds: the change comes a tick later.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(c.meanwhile(kept));
        ASSERT_EQ(QFileInfo(path).size(), red.size());
        const struct timespec now = modifiedTime(path);
        ASSERT_TRUE(now.tv_sec == kept.tv_sec && now.tv_nsec == kept.tv_nsec);

        const std::optional<PictureResult> taken = prefetcher.take(request);
        ASSERT_EQ(taken.has_value(), c.handedOut);
        if (taken) {
            EXPECT_EQ(taken->picture.image.pixelColor(0, 0), QColor(Qt::red));
        }
    }
}

}  // namespace
}  // namespace pictavo
