// Pictures that carry a colour profile show in sRGB through every decoder
// route; the plug-in formats show upright at their upright size.
//
// The fixtures (tests/data/pictures/make_colour_fixtures.py) are flat
// pictures of one colour, (150, 100, 70) as stored, tagged with profiles of
// colord-data. The sRGB colours they must show are lcms's conversions of it,
// printed by the script.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <vector>

#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture_loader.h"
#include "core/pictures/webp_orientation.h"
#include "support/fakes.h"
#include "support/move_scene.h"  // fileBytes
#include "support/picture_fixtures.h"

namespace pictavo::test {
namespace {

const QColor kStored(150, 100, 70);
const QColor kFromAdobe(166, 100, 66);
const QColor kFromProPhoto(206, 104, 80);
const QColor kFromSwapped(100, 150, 70);
// Compression and scaling move a flat colour by a level or two; a picture
// shown unconverted is 16 levels or more away.
constexpr int kTolerance = 5;

QString colourFixture(const char* name) {
    return pictureFixture(QStringLiteral("colour/") + QLatin1String(name));
}

QColor centreOf(const QImage& image) {
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// What the file display and the other routes rely on: the picture they get
// is in sRGB, whether it says so or carries no colour space at all.
void expectShownIn(const PictureResult& result, QSize size, QColor colour) {
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    const QImage& image = result.picture.image;
    EXPECT_EQ(image.size(), size);
    EXPECT_LE(channelDistance(centreOf(image), colour), kTolerance)
        << centreOf(image).name().toStdString() << " for " << colour.name().toStdString();
    EXPECT_TRUE(!image.colorSpace().isValid() || image.colorSpace() == QColorSpace::SRgb);
}

struct Route {
    const char* what;
    QSize shown;     // invalid: the natural size
    QSize expected;  // the picture's size
};
// The flat fixtures are 64 x 48. At 8 x 6 a baseline JPEG is decoded from
// its DC coefficients by our own decoder; at 32 x 24 by Qt's, scaled.
const Route kNatural{"natural size", {}, {64, 48}};
const Route kFitted{"fitted", {32, 30}, {32, 24}};
const Route kEighth{"eighth", {8, 6}, {8, 6}};

TEST(TrueColoursTest, TaggedPicturesShowInSrgbOnEveryDecoderRoute) {
    struct Case {
        const char* file;
        QColor shown;
        std::vector<Route> routes;
    };
    const std::vector<Case> cases = {
        {"adobe.jpg", kFromAdobe, {kNatural, kFitted, kEighth}},
        {"prophoto.jpg", kFromProPhoto, {kNatural, kFitted, kEighth}},
        {"swapped.jpg", kFromSwapped, {kNatural, kFitted, kEighth}},
        {"adobe.png", kFromAdobe, {kNatural, kFitted}},
        {"prophoto.png", kFromProPhoto, {kNatural, kFitted}},
        {"swapped.png", kFromSwapped, {kNatural, kFitted}},
        {"adobe.webp", kFromAdobe, {kNatural, kFitted}},
        {"prophoto.webp", kFromProPhoto, {kNatural, kFitted}},
        {"swapped.webp", kFromSwapped, {kNatural, kFitted}},
        {"adobe.tif", kFromAdobe, {kNatural, kFitted}},
        // Untagged pictures are sRGB: shown as stored.
        {"untagged.jpg", kStored, {kNatural, kFitted, kEighth}},
    };
    for (const Case& c : cases) {
        for (const Route& route : c.routes) {
            SCOPED_TRACE(std::string(c.file) + ", " + route.what);
            expectShownIn(loadPicture(colourFixture(c.file), route.shown), route.expected, c.shown);
        }
    }
}

// A camera's preview seldom carries a profile of its own: it is in the main
// image's colours. The preview here is the one of (150, 100, 70); the main
// image has another colour, so the colour also tells which was decoded.
TEST(TrueColoursTest, APreviewWithoutAProfileShowsInTheMainImagesColours) {
    const PictureResult result = loadPicture(colourFixture("adobe_preview.jpg"), QSize(320, 240));
    expectShownIn(result, QSize(320, 240), kFromAdobe);
    EXPECT_EQ(result.picture.naturalSize, QSize(640, 480));
}

// Turning the picture upright must not lose its profile on the way: Qt's own
// turn drops the colour space, so the general route turns it itself.
TEST(TrueColoursTest, ATurnedTaggedPhotoShowsUprightInItsColours) {
    TempHome home;
    const QString path = writeFile(home.file(QStringLiteral("turned.jpg")),
                                   jpegWithOrientation(fileBytes(colourFixture("swapped.jpg")), 6));
    for (const Route& route :
         {Route{"natural size", {}, {48, 64}}, Route{"fitted", {24, 40}, {24, 32}},
          Route{"eighth", {6, 8}, {6, 8}}}) {
        SCOPED_TRACE(route.what);
        const PictureResult result = loadPicture(path, route.shown);
        expectShownIn(result, route.expected, kFromSwapped);
        EXPECT_EQ(result.picture.naturalSize, QSize(48, 64));
    }
}

// The profile of a JPEG comes in numbered APP2 chunks; our own decoder's
// route (the eighth) joins them itself. Taken from the Adobe RGB fixture, as
// Qt's reader reads it.
TEST(TrueColoursTest, OurJpegRouteJoinsTheProfileChunksByTheirNumbers) {
    const QByteArray plain = fileBytes(colourFixture("untagged.jpg"));
    QImage tagged(colourFixture("adobe.jpg"));
    const QByteArray profile = tagged.colorSpace().iccProfile();
    ASSERT_GT(profile.size(), 3000);
    const qsizetype third = profile.size() / 3;
    const QByteArray a = profile.left(third), b = profile.mid(third, third),
                     c = profile.mid(2 * third);
    struct Case {
        const char* what;
        std::vector<IccChunk> chunks;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"one chunk", {{1, 1, profile}}, true},
        {"three in order", {{1, 3, a}, {2, 3, b}, {3, 3, c}}, true},
        {"three out of order", {{3, 3, c}, {1, 3, a}, {2, 3, b}}, true},
        {"one missing", {{1, 3, a}, {3, 3, c}}, false},
        {"one twice", {{1, 3, a}, {2, 3, b}, {2, 3, b}, {3, 3, c}}, false},
        {"counts disagree", {{1, 3, a}, {2, 2, b}, {3, 3, c}}, false},
        {"number zero", {{0, 1, profile}}, false},
        {"number above the count", {{2, 1, profile}}, false},
    };
    TempHome home;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QByteArray bytes = jpegWithIccChunks(plain, k.chunks);
        const auto stream =
            jpeg::readStream(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->iccProfile, k.whole ? profile : QByteArray());
        const QString path = writeFile(home.file(QStringLiteral("chunks.jpg")), bytes);
        // A profile that does not come whole is no profile: the picture is sRGB.
        expectShownIn(loadPicture(path, kEighth.shown), kEighth.expected,
                      k.whole ? kFromAdobe : kStored);
    }
}

// A profile Qt cannot read (one built of lookup tables has none of the
// primaries and curves Qt reads; here they are renamed away) leaves the
// picture as stored, as if it were sRGB, on both JPEG routes and Qt's.
TEST(TrueColoursTest, AProfileQtCannotReadShowsThePictureAsStored) {
    QByteArray profile = QImage(colourFixture("adobe.jpg")).colorSpace().iccProfile();
    ASSERT_FALSE(profile.isEmpty());
    for (const char* tag : {"rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"}) {
        const qsizetype at = profile.indexOf(tag);
        ASSERT_GT(at, 128) << tag;  // in the tag table after the header
        profile.replace(at, 4, "A2B0");
    }
    ASSERT_FALSE(QColorSpace::fromIccProfile(profile).isValid());
    TempHome home;
    const QString jpegPath =
        writeFile(home.file(QStringLiteral("tables.jpg")),
                  jpegWithIccChunks(fileBytes(colourFixture("untagged.jpg")), {{1, 1, profile}}));
    for (const Route& route : {kNatural, kEighth}) {
        SCOPED_TRACE(route.what);
        expectShownIn(loadPicture(jpegPath, route.shown), route.expected, kStored);
    }
}

// Qt's TIFF reader turns a TIFF upright; its WebP reader leaves the EXIF
// orientation aside, which the loader applies. Both fixtures are stored
// 64 x 32, red, green over blue, white, and tagged 6 (a quarter turn to the
// right shows them upright): blue, red over white, green.
TEST(TrueColoursTest, TurnedTiffAndWebpShowUprightAtTheirUprightSize) {
    for (const char* file : {"turned.tif", "turned.webp"}) {
        for (const Route& route :
             {Route{"natural size", {}, {32, 64}}, Route{"fitted", {16, 40}, {16, 32}}}) {
            SCOPED_TRACE(std::string(file) + ", " + route.what);
            EXPECT_EQ(readNaturalSize(colourFixture(file)), QSize(32, 64));
            const PictureResult result = loadPicture(colourFixture(file), route.shown);
            ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
            EXPECT_EQ(result.picture.naturalSize, QSize(32, 64));
            const QImage& image = result.picture.image;
            ASSERT_EQ(image.size(), route.expected);
            EXPECT_LE(channelDistance(quarterColour(image, 0, 0), Qt::blue), 40);
            EXPECT_LE(channelDistance(quarterColour(image, 1, 0), Qt::red), 40);
            EXPECT_LE(channelDistance(quarterColour(image, 0, 1), Qt::white), 40);
            EXPECT_LE(channelDistance(quarterColour(image, 1, 1), Qt::green), 40);
        }
    }
}

// The EXIF chunk of a WebP follows the image data; a damaged or hostile
// file gives no turn, and the device is left where it was.
TEST(TrueColoursTest, WebpOrientationOfDamagedFilesIsUpright) {
    const QByteArray turned = fileBytes(colourFixture("turned.webp"));
    ASSERT_FALSE(turned.isEmpty());
    const qsizetype exif = turned.indexOf("EXIF");
    ASSERT_GT(exif, 12);
    QByteArray hugeChunk = turned;
    hugeChunk[16] = char(0xFF);  // the first chunk claims about 4 GiB
    hugeChunk[17] = char(0xFF);
    hugeChunk[18] = char(0xFF);
    hugeChunk[19] = char(0xFF);
    QByteArray manyChunks = turned.left(12);
    for (int i = 0; i < 100; ++i) manyChunks += QByteArray("JUNK\0\0\0\0", 8);
    manyChunks += turned.mid(exif);
    struct Case {
        const char* what;
        QByteArray bytes;
        int orientation;
    };
    const std::vector<Case> cases = {
        {"whole", turned, 6},
        {"cut inside the EXIF data", turned.left(exif + 20), 1},
        {"cut before the EXIF chunk", turned.left(exif), 1},
        {"a chunk larger than the file", hugeChunk, 1},
        {"EXIF after a hundred chunks", manyChunks, 1},
        {"not a WebP", QByteArray("RIFF\0\0\0\0WAVEfmt ", 16), 1},
        {"empty", QByteArray(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        buffer.seek(std::min<qint64>(5, bytes.size()));
        EXPECT_EQ(webpOrientation(buffer), c.orientation);
        EXPECT_EQ(buffer.pos(), std::min<qint64>(5, bytes.size()));
    }
}

}  // namespace
}  // namespace pictavo::test
