// A JPEG file far larger than its picture: the first bytes are a real photo,
// the rest a hole of a sparse file, so the test takes no disk space. The
// address space is capped, so a read of the whole file fails at once, as it
// would on a machine without the memory, instead of taking the test
// machine's memory.

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <vector>

#include "core/pictures/picture_loader.h"
#include "core/pictures/picture_prefetch.h"
#include "support/address_space_ceiling.h"
#include "support/fakes.h"
#include "support/qt_print.h"

using namespace pictavo::test;

namespace pictavo {
namespace {

constexpr qint64 kMiB = 1024 * 1024;

class HugeJpegFileTest : public ::testing::Test {
protected:
    // photo_420.jpg (160 x 120), made `bytes` long.
    QString hugeJpeg(qint64 bytes) {
        QFile photo(QStringLiteral(PICTAVO_TEST_DATA "/pictures/photo_420.jpg"));
        if (!photo.open(QIODevice::ReadOnly)) return QString();
        const QString path = writeFile(home.file(QStringLiteral("huge.jpg")), photo.readAll());
        return QFile(path).resize(bytes) ? path : QString();
    }

    TempHome home;
    AddressSpaceCeiling ceiling{512 * kMiB};
};

TEST_F(HugeJpegFileTest, IsOutOfMemoryAndNeverEndsTheProgram) {
    if (!AddressSpaceCeiling::capped()) GTEST_SKIP() << "no address-space cap under the sanitizers";
    struct Case {
        const char* what;
        qint64 bytes;
        QSize shown;
        PictureFailure expected;
    };
    const std::vector<Case> cases = {
        {"beyond the budget, shown at an eighth", 4608 * kMiB, QSize(20, 15),
         PictureFailure::OutOfMemory},
        {"beyond the budget, at its natural size", 4608 * kMiB, QSize(),
         PictureFailure::OutOfMemory},
        {"within the budget, no memory to hold it", 900 * kMiB, QSize(20, 15),
         PictureFailure::OutOfMemory},
        // Only the header is read: the quick route does not apply, and the
        // general route reads no further than the picture.
        {"within the budget, not for the quick route", 900 * kMiB, QSize(), PictureFailure::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = hugeJpeg(c.bytes);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(readNaturalSize(path), QSize(160, 120));
        const PictureResult result = loadPicture(path, c.shown);
        EXPECT_EQ(result.failure, c.expected) << result.errorText.toStdString();
        if (result.ok()) {
            EXPECT_EQ(result.picture.image.size(), QSize(160, 120));
        }
    }
}

TEST_F(HugeJpegFileTest, IsOutOfMemoryOnThePrefetchWorkerToo) {
    if (!AddressSpaceCeiling::capped()) GTEST_SKIP() << "no address-space cap under the sanitizers";
    const QString path = hugeJpeg(4608 * kMiB);
    ASSERT_FALSE(path.isEmpty());
    const PictureRequest shown{path, QSize(20, 15), 96.0};
    PicturePrefetcher prefetcher;
    prefetcher.prefetch(shown);
    // A failed decode is not handed out: the display loads the file itself
    // and reports what it finds.
    EXPECT_FALSE(prefetcher.take(shown));
    EXPECT_EQ(loadPicture(shown).failure, PictureFailure::OutOfMemory);
}

}  // namespace
}  // namespace pictavo
