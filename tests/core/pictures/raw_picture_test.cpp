// Camera RAW files (make_raw_fixtures.py): DNG files whose sensor image is
// bright on its left half and dark on its right, with a JPEG preview red on
// its left half and blue on its right. raw_preview.dng is turned a quarter
// clockwise to show upright: its halves lie top and bottom.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "core/pictures/picture_loader.h"
#include "support/qt_print.h"

namespace pictavo {
namespace {

QString fixture(const char* name) {
    return QStringLiteral(PICTAVO_TEST_DATA "/pictures/") + QLatin1String(name);
}

enum class Look { Red, Blue, Bright, Dark };

Look lookOf(QColor c) {
    if (c.red() > 150 && c.green() < 80 && c.blue() < 80) return Look::Red;
    if (c.blue() > 150 && c.red() < 80 && c.green() < 80) return Look::Blue;
    const int spread =
        std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
    if (spread < 60 && c.lightness() > 170) return Look::Bright;
    if (spread < 60 && c.lightness() < 110) return Look::Dark;
    ADD_FAILURE() << "neither preview nor sensor image: " << c.name().toStdString();
    return Look::Red;
}

// The looks of the image's top and bottom (across rows) or left and right.
std::pair<Look, Look> halvesOf(const QImage& image, bool acrossRows) {
    const int w = image.width();
    const int h = image.height();
    if (acrossRows)
        return {lookOf(image.pixelColor(w / 2, h / 8)),
                lookOf(image.pixelColor(w / 2, h - 1 - h / 8))};
    return {lookOf(image.pixelColor(w / 8, h / 2)), lookOf(image.pixelColor(w - 1 - w / 8, h / 2))};
}

// The preview (64 x 48 as stored) stands for the picture on the screen when
// it is at least the size shown and of the sensor image's shape; else the
// sensor data is developed. "Actual image size" and printing always develop.
TEST(RawPictureTest, ThePreviewServesOnlyWhereTheRulesAllowAndTheTurnIsApplied) {
    const struct {
        const char* name;
        QSize shown;
        DecodeQuality quality;
        QSize natural;
        QSize decoded;
        std::pair<Look, Look> halves;
    } cases[] = {
        {"raw_preview.dng",
         {48, 64},
         DecodeQuality::Screen,
         {96, 128},
         {48, 64},
         {Look::Red, Look::Blue}},
        {"raw_preview.dng",
         {24, 100},
         DecodeQuality::Screen,
         {96, 128},
         {24, 32},
         {Look::Red, Look::Blue}},
        {"raw_preview.dng",
         {49, 66},
         DecodeQuality::Screen,
         {96, 128},
         {49, 66},
         {Look::Bright, Look::Dark}},
        {"raw_preview.dng",
         {},
         DecodeQuality::Screen,
         {96, 128},
         {96, 128},
         {Look::Bright, Look::Dark}},
        {"raw_preview.dng",
         {48, 64},
         DecodeQuality::Full,
         {96, 128},
         {48, 64},
         {Look::Bright, Look::Dark}},
        // At half size and whole; the other shape's preview is passed over.
        {"raw_no_preview.dng",
         {32, 24},
         DecodeQuality::Screen,
         {128, 96},
         {32, 24},
         {Look::Bright, Look::Dark}},
        {"raw_no_preview.dng",
         {},
         DecodeQuality::Screen,
         {128, 96},
         {128, 96},
         {Look::Bright, Look::Dark}},
        {"raw_square_preview.dng",
         {32, 24},
         DecodeQuality::Screen,
         {128, 96},
         {32, 24},
         {Look::Bright, Look::Dark}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.name << " " << c.shown.width() << "x" << c.shown.height()
                     << (c.quality == DecodeQuality::Full ? " full" : " screen"));
        EXPECT_EQ(readNaturalSize(fixture(c.name)), c.natural);
        const PictureResult result = loadPicture(fixture(c.name), c.shown, 96.0, c.quality);
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(result.picture.naturalSize, c.natural);
        ASSERT_EQ(result.picture.image.size(), c.decoded);
        EXPECT_EQ(halvesOf(result.picture.image, c.natural.height() > c.natural.width()), c.halves);
    }
}

// A copy of the picture made by this test's own code, byte by byte: under the
// sanitizers a read of memory the picture does not own (freed when the
// reader returned) is caught here, where Qt's own reads are not instrumented.
QImage copiedByHand(const QImage& image) {
    QImage copy(image.size(), image.format());
    const qsizetype rowBytes = qsizetype(image.width()) * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* from = image.constScanLine(y);
        uchar* to = copy.scanLine(y);
        for (qsizetype x = 0; x < rowBytes; ++x) to[x] = from[x];
    }
    return copy;
}

// At its natural size, for the screen's "actual size" and for printing, the
// developed picture is handed out as LibRaw developed it: its pixels must
// outlive the reader that developed them.
TEST(RawPictureTest, APictureDevelopedAtItsNaturalSizeOwnsItsPixels) {
    const struct {
        const char* what;
        const char* name;
        QSize shown;
        DecodeQuality quality;
    } cases[] = {
        {"natural size", "raw_no_preview.dng", {}, DecodeQuality::Screen},
        {"natural size, turned", "raw_preview.dng", {}, DecodeQuality::Screen},
        {"printed larger than natural", "raw_no_preview.dng", {4000, 3000}, DecodeQuality::Full},
        {"printed larger, turned", "raw_preview.dng", {3000, 4000}, DecodeQuality::Full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureResult result = loadPicture(fixture(c.name), c.shown, 96.0, c.quality);
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // What else the program allocates meanwhile must not land in its pixels.
        std::vector<QByteArray> others;
        for (int i = 0; i < 64; ++i) others.emplace_back(64 * 1024, char(0x5A + i));
        const QImage copy = copiedByHand(result.picture.image);
        ASSERT_EQ(copy.size(), result.picture.naturalSize);
        EXPECT_EQ(halvesOf(copy, copy.height() > copy.width()),
                  std::make_pair(Look::Bright, Look::Dark));
    }
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(RawPictureTest, FilesWithNeitherAPreviewNorSensorDataCannotBeReadAsPictures) {
    QFile original(fixture("raw_no_preview.dng"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray good = original.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"garbage.dng", QByteArray("II*\0", 4) + QByteArray(600, '\x11')},
        {"header_only.dng", good.left(8)},
        {"cut_short.dng", good.left(good.size() / 2)},
        {"garbage.orf", QByteArray("IIRO", 4) + QByteArray(600, '\x22')},
        {"garbage.cr3", QByteArray("\0\0\0\x18"
                                   "ftypcrx ",
                                   12) +
                            QByteArray(600, '\x33')},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        writeFile(path, c.bytes);
        EXPECT_EQ(readNaturalSize(path), std::nullopt);
        const PictureResult result = loadPicture(path, QSize(64, 48));
        EXPECT_EQ(result.failure, PictureFailure::NotAPicture);
        EXPECT_TRUE(result.picture.image.isNull());
    }
}

// TIFF-laid RAW files are known by their ending: by content alone the same
// bytes are a TIFF, which the image plug-ins cannot develop.
TEST(RawPictureTest, ADngIsReadAsRawByItsEndingWhateverItsCase) {
    QFile original(fixture("raw_no_preview.dng"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMG_0001.DNG"));
    writeFile(path, bytes);
    const PictureResult result = loadPicture(path, QSize(32, 24));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_EQ(result.picture.naturalSize, QSize(128, 96));
    EXPECT_EQ(halvesOf(result.picture.image, false), std::make_pair(Look::Bright, Look::Dark));
}

}  // namespace
}  // namespace pictavo
