#include "core/pictures/picture_prefetch.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/pictures/picture_loader.h"
#include "support/address_space_ceiling.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

using namespace pictavo::test;

namespace pictavo {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PicturePrefetcherTest, JpegTooLargeToHoldIsOutOfMemoryOnTheWorkerToo) {
    TempHome home;
    const AddressSpaceCeiling ceiling(qint64(512) << 20);
    const QString path = writeSparseFile(
        home.file("huge.jpg"), readAll(QStringLiteral(PICTAVO_TEST_DATA "/pictures/photo_420.jpg")),
        qint64(4608) << 20);
    ASSERT_FALSE(path.isEmpty());
    PicturePrefetcher prefetcher;
    prefetcher.prefetch(path, QSize(20, 15));
    // A failed decode is not handed out: the display loads the file itself
    // and reports what it finds.
    EXPECT_FALSE(prefetcher.take(path, QSize(20, 15)));
    EXPECT_EQ(loadPicture(path, QSize(20, 15)).failure, PictureFailure::OutOfMemory);
}

}  // namespace
}  // namespace pictavo
