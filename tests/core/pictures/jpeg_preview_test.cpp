// Camera photos decoded from the preview they carry. The fixtures' main
// images are red and their previews green (make_preview_fixtures.py).

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/pictures/picture_loader.h"
#include "core/pictures/preview_stand_in.h"
#include "support/qt_print.h"

namespace pictavo {
namespace {

QString fixture(const char* name) {
    return QStringLiteral(PICTAVO_TEST_DATA "/pictures/") + QLatin1String(name);
}

bool isGreen(QColor c) { return c.green() > 150 && c.red() < 80; }
bool isRed(QColor c) { return c.red() > 150 && c.green() < 80; }

TEST(JpegPreviewTest, ASuitablePreviewIsDecodedInsteadOfTheFullImage) {
    const struct {
        const char* name;
        bool fromPreview;
    } cases[] = {
        {"preview_mpf.jpg", true},          {"preview_exif.jpg", true},
        {"preview_letterbox.jpg", false},    // black bars: not the same picture
        {"preview_other_shape.jpg", false},  // 16:9 preview of a 4:3 photo
        {"preview_stereo.jpg", false},       // an MPF image that is no preview
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureResult result = loadPicture(fixture(c.name), QSize(200, 150));
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(result.picture.naturalSize, QSize(640, 480));
        EXPECT_EQ(result.picture.image.size(), QSize(200, 150));
        const QColor centre = result.picture.image.pixelColor(100, 75);
        EXPECT_TRUE(c.fromPreview ? isGreen(centre) : isRed(centre)) << centre.name().toStdString();
        // Where the letterboxed preview has its bars, the full image shows.
        EXPECT_EQ(c.fromPreview, isGreen(result.picture.image.pixelColor(100, 2)));
    }
}

// A preview smaller than the size shown would blur the picture; printing
// and "Actual image size" always take the full image.
TEST(JpegPreviewTest, TheFullImageIsDecodedWhenThePreviewIsTooSmallOrForPrinting) {
    const struct {
        QSize shown;
        QSize decoded;
    } cases[] = {{{321, 241}, {321, 241}}, {{640, 480}, {640, 480}}, {{}, {640, 480}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.width());
        const PictureResult result = loadPicture(fixture("preview_mpf.jpg"), c.shown);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.picture.naturalSize, QSize(640, 480));
        EXPECT_EQ(result.picture.image.size(), c.decoded);
        EXPECT_TRUE(isRed(result.picture.image.pixelColor(c.decoded.width() / 2, 10)));
    }
    EXPECT_TRUE(isGreen(loadPicture(fixture("preview_mpf.jpg"), QSize(320, 240))
                            .picture.image.pixelColor(160, 120)));
}

// A damaged MP entry leaves the full image to be decoded.
TEST(JpegPreviewTest, APreviewEntryPointingAtNoPreviewIsPassedOver) {
    QFile original(fixture("preview_mpf.jpg"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray good = original.readAll();
    // The second MP entry: 4 bytes of type, then its size and offset.
    const qsizetype entry = good.indexOf(QByteArray("MPF\0", 4)) + 4 + 50 + 16;
    ASSERT_GT(entry, 50);
    const struct {
        const char* what;
        qsizetype field;
        quint32 value;
    } cases[] = {
        {"offset past the end", 8, 0xFFFFFFF0u},
        {"size past the end", 4, 0xFFFFFFFFu},
        {"offset into the main image", 8, 200},
        {"size cut short", 4, 100},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray damaged = good;
        qToLittleEndian<quint32>(c.value, damaged.data() + entry + c.field);
        const QString path = folder.filePath(QStringLiteral("damaged.jpg"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
        out.close();
        const PictureResult result = loadPicture(path, QSize(200, 150));
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(result.picture.image.size(), QSize(200, 150));
        EXPECT_TRUE(isRed(result.picture.image.pixelColor(100, 75)));
    }
}

TEST(JpegPreviewTest, BarsAreBlackRowsTopAndBottomOrBlackColumnsLeftAndRight) {
    const auto image = [](QRect content) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::black);
        for (int y = content.top(); y <= content.bottom(); ++y)
            for (int x = content.left(); x <= content.right(); ++x)
                img.setPixel(x, y, qRgb(90, 120, 60));
        return img;
    };
    const struct {
        QRect content;
        bool bars;
    } cases[] = {
        {{0, 0, 40, 30}, false},  // filled
        {{0, 4, 40, 22}, true},   // letterbox
        {{5, 0, 30, 30}, true},   // pillarbox
        {{0, 4, 40, 26}, false},  // dark at the top only: a photo's dark sky
        {{5, 0, 35, 30}, false},  // dark at the left only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.y() * 100 + c.content.x());
        EXPECT_EQ(hasBlackBars(image(c.content)), c.bars);
    }
}

}  // namespace
}  // namespace pictavo
