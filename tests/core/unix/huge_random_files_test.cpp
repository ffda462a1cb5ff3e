// Files of random bytes far larger than any picture or text, named as the
// viewer's own types: each is refused or read within the memory budget, and
// read only as far as it needs. The 2 GiB files are sparse (random bytes at
// their start, a hole after), so the test takes no disk space; the endless
// ones are the system's random device under a picture's or a text's name, and
// a named pipe with no writer, whose opening would wait forever.

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <sys/stat.h>
#include <vector>

#include "core/display/text_reading.h"
#include "core/pictures/picture_loader.h"
#include "support/address_space_ceiling.h"
#include "support/fakes.h"
#include "support/qt_app.h"

using namespace pictavo::test;

namespace pictavo {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kTwoGiB = 2048 * kMiB;

QByteArray randomBytes(qint64 count, quint32 seed) {
    QRandomGenerator generator(seed);
    QByteArray bytes(count, Qt::Uninitialized);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

// What a file starts with before its random bytes: nothing, or the leading
// bytes of a format, so that the format's own reader takes it.
const QByteArray kJpegStart = QByteArray::fromHex("ffd8ffe0");
const QByteArray kWmfStart = QByteArray::fromHex("d7cdc69a");  // a placeable metafile

class HugeRandomFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApp(); }

    QString sparseFile(const QString& name, const QByteArray& start) {
        const QString path = writeFile(home.file(name), start + randomBytes(kMiB, 13));
        return QFile(path).resize(kTwoGiB) ? path : QString();
    }
    QString endlessFile(const QString& name) {
        const QString path = home.file(name);
        return QFile::link(QStringLiteral("/dev/urandom"), path) ? path : QString();
    }
    QString pipeWithoutWriter(const QString& name) {
        const QString path = home.file(name);
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    }

    TempHome home;
    AddressSpaceCeiling ceiling{kPictureMemoryBudgetHeadroom};

    // The picture budget is 1 GiB; the readers may use it, not the file's size.
    static constexpr qint64 kPictureMemoryBudgetHeadroom = 1536 * kMiB;
};

TEST_F(HugeRandomFilesTest, PicturesAreRefusedAsNoPicture) {
    enum Kind { Sparse, Endless, Pipe };
    struct Case {
        const char* name;
        QByteArray start;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"random.jpg", {}, Sparse},
        {"random.wmf", {}, Sparse},
        {"jpeg_start.jpg", kJpegStart, Sparse},
        {"wmf_start.wmf", kWmfStart, Sparse},
        {"endless.jpg", {}, Endless},
        {"endless.wmf", {}, Endless},
        {"pipe.jpg", {}, Pipe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.kind == Endless ? endlessFile(c.name)
                             : c.kind == Pipe  ? pipeWithoutWriter(c.name)
                                               : sparseFile(c.name, c.start);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_FALSE(readNaturalSize(path));
        const PictureResult result = loadPicture(path, QSize(640, 480));
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.failure, PictureFailure::Other) << result.errorText.toStdString();
        EXPECT_TRUE(result.picture.image.isNull());
    }
}

TEST_F(HugeRandomFilesTest, TextShowsItsBeginningOnly) {
    const QString path = sparseFile("random.txt", {});
    ASSERT_FALSE(path.isEmpty());
    const TextReading reading = readTextFile(path);
    ASSERT_TRUE(reading.ok) << reading.errorText.toStdString();
    EXPECT_FALSE(reading.text.isEmpty());
    // Every byte read may become a character and a CR LF may follow each line.
    EXPECT_LE(reading.text.size(), 2 * kTextReadLimit);
    EXPECT_EQ(reading.label, QStringLiteral("First 25 lines displayed"));
}

// A device or pipe has no end to show: it is no file to the text viewer.
TEST_F(HugeRandomFilesTest, EndlessTextIsNoFile) {
    for (const QString& path : {endlessFile("endless.txt"), pipeWithoutWriter("pipe.txt")}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_FALSE(path.isEmpty());
        const TextReading reading = readTextFile(path);
        EXPECT_FALSE(reading.ok);
        EXPECT_EQ(reading.errorText, QStringLiteral("Not a file"));
        EXPECT_TRUE(reading.text.isEmpty());
    }
}

}  // namespace
}  // namespace pictavo
