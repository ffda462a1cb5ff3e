// HEIC and AVIF pictures, made by heif-enc, avifenc and
// make_heif_thumbnail_fixture (make_heif_fixtures.sh): 128 x 96, red on the
// left half and blue on the right, some turned or mirrored; the thumbnail of
// heif_green_thumbnail.heic is green.

#include <gtest/gtest.h>

#include <QColor>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/pictures/camera_formats_module.h"
#include "core/pictures/picture_loader.h"
#include "support/qt_print.h"

namespace pictavo {
namespace {

QString fixture(const char* name) {
    return QStringLiteral(PICTAVO_TEST_DATA "/pictures/") + QLatin1String(name);
}

enum class Hue { Red, Blue, Green };

Hue hueOf(QColor c) {
    if (c.green() > 150 && c.red() < 80) return Hue::Green;
    if (c.red() > 150 && c.blue() < 80) return Hue::Red;
    if (c.blue() > 150 && c.red() < 80) return Hue::Blue;
    ADD_FAILURE() << "no clear hue: " << c.name().toStdString();
    return Hue::Green;
}

// The hues at the middle of the image's top and bottom, or of its left and
// right edge.
struct Sides {
    Hue first;
    Hue second;
};

Sides sidesOf(const QImage& image, bool acrossRows) {
    const int w = image.width();
    const int h = image.height();
    if (acrossRows)
        return {hueOf(image.pixelColor(w / 2, h / 8)),
                hueOf(image.pixelColor(w / 2, h - 1 - h / 8))};
    return {hueOf(image.pixelColor(w / 8, h / 2)), hueOf(image.pixelColor(w - 1 - w / 8, h / 2))};
}

TEST(HeifPictureTest, ShowsThePrimaryImageUprightAtItsNaturalSize) {
    const struct {
        const char* name;
        QSize natural;
        bool halvesAcrossRows;  // the halves lie top and bottom once turned
        Hue first;              // left or top
        Hue second;
    } cases[] = {
        {"heif_plain.heic", {128, 96}, false, Hue::Red, Hue::Blue},
        {"heif_thumbnail.heic", {128, 96}, false, Hue::Red, Hue::Blue},
        {"avif_plain.avif", {128, 96}, false, Hue::Red, Hue::Blue},
        // A quarter anticlockwise: the left half comes to the bottom.
        {"avif_turned.avif", {96, 128}, true, Hue::Blue, Hue::Red},
        {"avif_mirrored.avif", {128, 96}, false, Hue::Blue, Hue::Red},
        // A quarter clockwise: the left half comes to the top.
        {"heif_green_thumbnail.heic", {96, 128}, true, Hue::Red, Hue::Blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readNaturalSize(fixture(c.name)), c.natural);
        const PictureResult result = loadPicture(fixture(c.name));
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(result.picture.naturalSize, c.natural);
        ASSERT_EQ(result.picture.image.size(), c.natural);
        const Sides sides = sidesOf(result.picture.image, c.halvesAcrossRows);
        EXPECT_EQ(sides.first, c.first);
        EXPECT_EQ(sides.second, c.second);
    }
}

// The thumbnail (48 x 64 once turned, green) stands for the picture only on
// the screen, shown no larger than the thumbnail; never at the natural size
// and never for printing.
TEST(HeifPictureTest, TheThumbnailServesOnlyWhereItIsLargeEnoughAndOnlyOnTheScreen) {
    const struct {
        QSize shown;
        DecodeQuality quality;
        QSize decoded;
        bool fromThumbnail;
    } cases[] = {
        {{48, 64}, DecodeQuality::Screen, {48, 64}, true},
        {{30, 100}, DecodeQuality::Screen, {30, 40}, true},
        {{49, 66}, DecodeQuality::Screen, {49, 66}, false},
        {{96, 128}, DecodeQuality::Screen, {96, 128}, false},
        {{}, DecodeQuality::Screen, {96, 128}, false},
        {{48, 64}, DecodeQuality::Full, {48, 64}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.shown.width() << "x" << c.shown.height()
                     << (c.quality == DecodeQuality::Full ? " full" : " screen"));
        const PictureResult result =
            loadPicture(fixture("heif_green_thumbnail.heic"), c.shown, 96.0, c.quality);
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(result.picture.naturalSize, QSize(96, 128));
        ASSERT_EQ(result.picture.image.size(), c.decoded);
        const Sides sides = sidesOf(result.picture.image, true);
        if (c.fromThumbnail) {
            EXPECT_EQ(sides.first, Hue::Green);
        } else {
            EXPECT_EQ(sides.first, Hue::Red);
            EXPECT_EQ(sides.second, Hue::Blue);
        }
    }
}

// The colour step that follows works from the profile the picture carries.
// The reader attaches the file's profile; the loader then shows the picture
// in sRGB.
TEST(HeifPictureTest, TheFilesColourProfileIsAttachedAndShownInSrgb) {
    const CameraFormatReaders* readers = cameraFormatsModule().readers();
    ASSERT_NE(readers, nullptr) << cameraFormatsModule().failureText().toStdString();
    const auto readerColours = [readers](const char* name) {
        QFile file(fixture(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return readers->loadHeifPicture(file, QSize(64, 48), DecodeQuality::Screen)
            .picture.image.colorSpace();
    };
    EXPECT_EQ(readerColours("avif_adobe_rgb.avif").primaries(), QColorSpace::Primaries::AdobeRgb);
    EXPECT_EQ(readerColours("avif_display_p3.avif"), QColorSpace(QColorSpace::DisplayP3));

    for (const char* name : {"avif_adobe_rgb.avif", "avif_display_p3.avif"}) {
        SCOPED_TRACE(name);
        const PictureResult shown = loadPicture(fixture(name), QSize(64, 48));
        ASSERT_TRUE(shown.ok());
        EXPECT_EQ(shown.picture.image.colorSpace(), QColorSpace(QColorSpace::SRgb));
    }
}

TEST(HeifPictureTest, DamagedFilesCannotBeReadAsPictures) {
    QFile original(fixture("heif_thumbnail.heic"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray good = original.readAll();
    QByteArray noisyData = good;
    // Past the boxes: the coded pictures.
    for (qsizetype i = good.size() - 300; i < good.size(); i += 3) noisyData[i] = char(0x5A);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"header only", good.left(24)},
        {"cut short", good.left(good.size() / 2)},
        {"garbage after the file type", good.left(32) + QByteArray(400, '\x7F')},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("damaged.heic"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const PictureResult result = loadPicture(path, QSize(64, 48));
        EXPECT_EQ(result.failure, PictureFailure::NotAPicture);
        EXPECT_TRUE(result.picture.image.isNull());
    }
    // Scrambled coded data: a failure or a picture of the right size, never a crash.
    const QString path = dir.filePath(QStringLiteral("noisy.heic"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(noisyData);
    file.close();
    const PictureResult noisy = loadPicture(path, QSize(64, 48));
    if (noisy.ok()) {
        EXPECT_EQ(noisy.picture.image.size(), QSize(64, 48));
    } else {
        EXPECT_EQ(noisy.failure, PictureFailure::NotAPicture);
    }
}

}  // namespace
}  // namespace pictavo
