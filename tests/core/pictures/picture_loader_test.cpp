/*
 * Tests loadPicture and readNaturalSize across formats. Pictures are built in memory with Qt's
 * encoders or with hand-written TGA and icon bytes, or read from fixtures. They are written into a
 * temporary home and loaded at a shown size or at none. The checks cover decoded and natural
 * sizes, colours sampled at known points, EXIF turns, failure kinds and their system texts, and
 * the gate that holds Qt's plug-ins back. They also cover memory limits, damaged JPEGs and loads
 * from several threads, and compare the eighth-size JPEG decoder directly with Qt's scaled decode.
 */
#include <gtest/gtest.h>

#include "support/picture_fixtures.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <chrono>
#include <future>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture_loader.h"
#include "core/pictures/qt_decoder_gate.h"
#include "support/fakes.h"

using namespace pictavo::test;

namespace pictavo {
namespace {

// Pure colours, so a sample within a channel distance of 40 still shows which half or quadrant it
// came from after lossy encoding.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

QString fixture(const char* name)
{
    return QStringLiteral(PICTAVO_TEST_DATA "/pictures/") + QLatin1String(name);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened; the tests that need content check its
    // size or a later parse.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Red on the left, blue on the right.
QImage halves(int width, int height)
{
    // The split falls at width / 2 in integer division: for width 37, columns 0 to 17 are red and
    // 18 to 36 blue, so the samples at x = 4 and x = 32 fall well inside each half.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, x < width / 2 ? kRed : kBlue);
    return image;
}

// Red, green on top; blue, white below.
QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Both axes use the same integer halving; for 320 x 160 each quadrant is 160 x 80.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            image.setPixelColor(x, y, bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed));
        }
    return image;
}

QByteArray encoded(const QImage& image, const char* format, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT lets the helper still return, handing back whatever bytes were
    // written, possibly none.
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes;
}

// An uncompressed, top-down TGA, version 2 (Qt reads it but writes none).
QByteArray tga(const QImage& image)
{
    // The 18-byte header stays zero apart from the fields set below: byte 2 the image type, bytes
    // 12 and 14 the width and height, byte 16 the bits per pixel (24, matching the three bytes
    // written per pixel), and 0x20 in byte 17 for top-down rows.
    QByteArray bytes(18, '\0');
    bytes[2] = 2;
    qToLittleEndian<quint16>(quint16(image.width()), bytes.data() + 12);
    qToLittleEndian<quint16>(quint16(image.height()), bytes.data() + 14);
    bytes[16] = 24;
    bytes[17] = 0x20;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each TGA pixel is stored as blue, green, red.
            bytes += char(qBlue(p));
            bytes += char(qGreen(p));
            bytes += char(qRed(p));
        }
    // The footer is eight zero bytes followed by the 17-character signature and its terminating
    // zero, 18 bytes in all.
    return bytes + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);  // version 2 footer
}

// A classic icon image: 32-bit DIB, bottom-up, with an all-opaque mask.
QByteArray iconDib(const QImage& image)
{
    QByteArray header(40, '\0');
    // A 40-byte info header; the height is doubled because an icon's DIB counts the colour rows
    // and the mask rows together, and bytes 12 and 14 give one plane and 32 bits per pixel.
    qToLittleEndian<quint32>(40, header.data());
    qToLittleEndian<qint32>(image.width(), header.data() + 4);
    qToLittleEndian<qint32>(image.height() * 2, header.data() + 8);
    qToLittleEndian<quint16>(1, header.data() + 12);
    qToLittleEndian<quint16>(32, header.data() + 14);
    QByteArray pixels;
    // Rows are written from the bottom up, each pixel as blue, green, red and an alpha of 0xFF.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            pixels += char(qBlue(p));
            pixels += char(qGreen(p));
            pixels += char(qRed(p));
            pixels += char(0xFF);
        }
    // The mask has one bit per pixel, with each row padded to four bytes: width 37 needs 37 bits,
    // rounded up to 64 bits or 8 bytes per row, and the zero bits leave every pixel shown.
    const QByteArray mask(((image.width() + 31) / 32) * 4 * image.height(), '\0');
    return header + pixels + mask;
}

// An icon file holding the given images (DIB or PNG encoded) in this order.
QByteArray icon(const std::vector<std::pair<QSize, QByteArray>>& images)
{
    QByteArray bytes("\0\0\x01\0", 4);
    bytes += char(images.size());
    bytes += char(0);
    // Image data starts after the six-byte header and the 16-byte entries; with two images the
    // first lies at 6 + 32 = 38 and the second right after it.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const auto& [size, data] : images) {
        QByteArray entry(16, '\0');
        // Width and height keep only their low byte, so a size of 256 is written as 0.
        entry[0] = char(size.width() & 0xFF);
        entry[1] = char(size.height() & 0xFF);
        entry[4] = 1;
        entry[6] = 32;
        // Byte 8 holds the data size and byte 12 its offset; these offsets are right only because
        // the data are appended below in the same order as the entries.
        qToLittleEndian<quint32>(quint32(data.size()), entry.data() + 8);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        offset += quint32(data.size());
        bytes += entry;
    }
    for (const auto& image : images)
        bytes += image.second;
    return bytes;
}


// Mean and largest channel difference of two pictures of the same size.
std::pair<double, int> difference(const QImage& a, const QImage& b)
{
    // b is read at a's coordinates, so it must be at least as large as a.
    double sum = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = channelDistance(a.pixelColor(x, y), b.pixelColor(x, y));
            sum += d;
            most = std::max(most, d);
        }
    return {sum / (a.width() * a.height()), most};
}

// Mean difference of brightness (the JPEG's Y), where colour handling does
// not count.
double lumaDifference(const QImage& a, const QImage& b)
{
    // These are the weights of the YCbCr luma, so colour differences that leave brightness alone
    // count little here.
    const auto luma = [](QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); };
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(luma(a.pixel(x, y)) - luma(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

QImage qtDecodeAt(const QString& path, QSize size)
{
    QImageReader reader(path);
    // The reader decodes straight to `size`, which becomes the reference for the eighth decoder;
    // converting to RGB32 lets pixels be compared by value.
    reader.setScaledSize(size);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

class PictureLoaderTest : public ::testing::Test {
protected:
    // Files go into each test's own TempHome; the returned path is what test::writeFile gives
    // back, and loadPicture must report it as picture.path.
    QString write(const QString& name, const QByteArray& bytes) { return test::writeFile(home.file(name), bytes); }

    test::TempHome home;
};

TEST_F(PictureLoaderTest, EachFormatLoadsAtItsNaturalSize)
{
    const QImage picture = halves(37, 23);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"a.bmp", encoded(picture, "bmp")},   {"a.jpg", encoded(picture, "jpeg")},
        {"a.jpeg", encoded(picture, "jpeg")}, {"a.png", encoded(picture, "png")},
        {"a.ico", icon({{picture.size(), iconDib(picture)}})},   {"a.tif", encoded(picture, "tiff")},
        {"a.webp", encoded(picture, "webp", 100)}, {"a.tga", tga(picture)},
        {"a.gif", readAll(fixture("halves.gif"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        // With no shown size the picture must come out at its natural 37 x 23 in every format.
        EXPECT_EQ(readNaturalSize(path), QSize(37, 23));
        const PictureResult result = loadPicture(path);
        ASSERT_EQ(result.failure, PictureFailure::None) << result.errorText.toStdString();
        EXPECT_EQ(result.picture.naturalSize, QSize(37, 23));
        EXPECT_EQ(result.picture.path, path);
        ASSERT_EQ(result.picture.image.size(), QSize(37, 23));
        EXPECT_LT(channelDistance(result.picture.image.pixelColor(4, 11), kRed), 40);
        EXPECT_LT(channelDistance(result.picture.image.pixelColor(32, 11), kBlue), 40);
    }
}

// A GIF's header gives its first frame's size; the decoder gives its whole
// screen, which may be larger. The picture is what was decoded, fitted.
TEST_F(PictureLoaderTest, GifScreenLargerThanItsFrameIsFittedAsDecoded)
{
    QByteArray bytes = readAll(fixture("halves.gif"));
    ASSERT_GT(bytes.size(), 10);
    bytes[6] = char(0xA0);  // screen width 4000, little endian
    bytes[7] = char(0x0F);
    const QString path = write("wide_screen.gif", bytes);
    const PictureResult result = loadPicture(path, QSize(400, 300));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    // The 4000 x 23 screen fitted to 400 wide is scaled by a tenth, which leaves about 2.3 rows,
    // hence a height of at most 3.
    EXPECT_EQ(result.picture.naturalSize, QSize(4000, 23));
    EXPECT_EQ(result.picture.image.width(), 400);
    EXPECT_LE(result.picture.image.height(), 3);
}

// The picture named on the command line starts decoding before the
// application is built. Until then Qt's plug-ins must wait; our own JPEG
// decoder at an eighth needs none and goes on.
TEST_F(PictureLoaderTest, PlugInDecodesWaitForTheGateOwnJpegDecodesDoNot)
{
    using namespace std::chrono_literals;
    const QString png = write("a.png", encoded(halves(40, 20), "png"));
    const QString jpeg = fixture("photo_420.jpg");  // 160 x 120: 20 x 15 is an eighth
    // Its destructor reopens the gate, so an ASSERT that leaves the test early does not keep the
    // gate closed for later tests.
    struct OpenAtEnd {
        ~OpenAtEnd() { openQtDecoderGate(); }
    } openAtEnd;
    closeQtDecoderGate();
    auto pngLoad = std::async(std::launch::async, [&] { return loadPicture(png, QSize(40, 20)); });
    auto jpegLoad = std::async(std::launch::async, [&] { return loadPicture(jpeg, QSize(20, 15)); });
    ASSERT_EQ(jpegLoad.wait_for(30s), std::future_status::ready);
    EXPECT_TRUE(jpegLoad.get().ok());
    // The PNG load must still be waiting after 300 ms while the gate is shut; opening the gate
    // then lets it finish at its requested size.
    EXPECT_EQ(pngLoad.wait_for(300ms), std::future_status::timeout);
    openQtDecoderGate();
    const PictureResult loaded = pngLoad.get();
    EXPECT_TRUE(loaded.ok()) << loaded.errorText.toStdString();
    EXPECT_EQ(loaded.picture.image.size(), QSize(40, 20));
}

TEST_F(PictureLoaderTest, ContentDecidesTheFormatNotTheName)
{
    const QImage picture = halves(20, 10);
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureFailure expected;
    };
    // Names and contents disagree on purpose; text files, an empty file and a JPEG cut to its
    // first 40 bytes must all be NotAPicture.
    const std::vector<Case> cases = {
        {"png.jpg", encoded(picture, "png"), PictureFailure::None},
        {"jpeg.png", encoded(picture, "jpeg"), PictureFailure::None},
        {"bmp.gif", encoded(picture, "bmp"), PictureFailure::None},
        {"notes.jpg", "Dear diary,\r\ntoday I took no pictures.\r\n", PictureFailure::NotAPicture},
        {"cars.bmp", "BMW and other cars\n", PictureFailure::NotAPicture},
        {"empty.jpg", "", PictureFailure::NotAPicture},
        {"header.jpg", encoded(picture, "jpeg").left(40), PictureFailure::NotAPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        const PictureResult result = loadPicture(path, QSize(425, 345));
        EXPECT_EQ(result.failure, c.expected) << result.errorText.toStdString();
        // The image is null exactly when loading fails, and readNaturalSize gives a size exactly
        // when loading succeeds.
        EXPECT_EQ(result.picture.image.isNull(), c.expected != PictureFailure::None);
        EXPECT_EQ(readNaturalSize(path).has_value(), c.expected == PictureFailure::None);
    }
}

// EXIF orientations, each through the full-size decode and through the
// quick decode at an eighth. The stored picture is red, green over blue,
// white; `topLeft` and `topRight` are what shows upright.
struct OrientationCase {
    int orientation;
    QColor topLeft;
    QColor topRight;
};

class OrientationTest : public PictureLoaderTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, PictureShowsUprightWithSwappedSizeForQuarterTurns)
{
    const OrientationCase c = GetParam();
    // jpegWithOrientation, from the support code, takes the encoded 320 x 160 quadrants and the
    // case's orientation value.
    const QString path = write(QStringLiteral("turned.jpg"), jpegWithOrientation(encoded(quadrants(320, 160), "jpeg"), c.orientation));
    // Values 5 to 8 include a quarter turn and swap width and height; values 1 to 4 keep 320 x
    // 160.
    const QSize natural = c.orientation >= 5 ? QSize(160, 320) : QSize(320, 160);
    EXPECT_EQ(readNaturalSize(path), natural);

    // An invalid QSize asks for the full-size decode; natural / 8 asks for 40 x 20, or 20 x 40
    // when turned.
    for (const QSize shown : {QSize(), natural / 8}) {
        SCOPED_TRACE(shown.isValid() ? "eighth" : "full size");
        const PictureResult result = loadPicture(path, shown);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.picture.naturalSize, natural);
        ASSERT_EQ(result.picture.image.size(), shown.isValid() ? shown : natural);
        // quarterColour, from the support code, samples the given quadrant; the top two must match
        // the case's expected colours.
        EXPECT_LT(channelDistance(quarterColour(result.picture.image, 0, 0), c.topLeft), 40);
        EXPECT_LT(channelDistance(quarterColour(result.picture.image, 1, 0), c.topRight), 40);
    }
}

// For 1 the stored layout shows as it is; 3 (a half turn) puts white and blue on top, and 6 puts
// blue and then red on top.
INSTANTIATE_TEST_SUITE_P(AllEight, OrientationTest,
                         ::testing::Values(OrientationCase{1, kRed, kGreen}, OrientationCase{2, kGreen, kRed},
                                           OrientationCase{3, kWhite, kBlue}, OrientationCase{4, kBlue, kWhite},
                                           OrientationCase{5, kRed, kBlue}, OrientationCase{6, kBlue, kRed},
                                           OrientationCase{7, kWhite, kGreen}, OrientationCase{8, kGreen, kWhite}));

TEST_F(PictureLoaderTest, DecodesAtTheShownSizeKeepingTheAspectAndNeverEnlarging)
{
    struct Case {
        const char* format;
        QSize natural;
        QSize shown;
        QSize expected;
    };
    // The fit takes the smaller ratio and rounds down: 800 x 600 into 425 x 345 uses 425/800 =
    // 0.531 rather than 0.575, giving 425 x 318.75, so 318; 6400 x 800 gives 53 rows; 600 x 800
    // uses 345/800 = 0.431, giving 258.75, so 258; 100 x 50 already fits and stays.
    const std::vector<Case> cases = {
        {"jpeg", {800, 600}, {425, 345}, {425, 318}},   // decoder scales by 1/2, then smooths
        {"png", {800, 600}, {425, 345}, {425, 318}},
        {"jpeg", {6400, 800}, {425, 345}, {425, 53}},   // an eighth or less: DC decode
        {"jpeg", {600, 800}, {425, 345}, {258, 345}},
        {"png", {100, 50}, {425, 345}, {100, 50}},
        {"jpeg", {800, 600}, {}, {800, 600}},           // no limit: natural size, for printing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(c.format).arg(c.natural.width()).arg(c.natural.height()).toStdString());
        const QString path = write(QStringLiteral("picture.%1").arg(c.format), encoded(quadrants(c.natural.width(), c.natural.height()), c.format));
        const PictureResult result = loadPicture(path, c.shown);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.picture.naturalSize, c.natural);
        EXPECT_EQ(result.picture.image.size(), c.expected);
        // The bottom-right quadrant is white at every size, so scaling must keep the picture's
        // layout.
        EXPECT_LT(channelDistance(quarterColour(result.picture.image, 1, 1), kWhite), 40);
    }
}

TEST_F(PictureLoaderTest, FilesThatCannotBeReadAreOtherFailuresInTheSystemsWords)
{
    const PictureResult missing = loadPicture(home.file(QStringLiteral("gone.jpg")), QSize(425, 345));
    EXPECT_EQ(missing.failure, PictureFailure::Other);
    // errorText carries the system's own wording, checked word for word for a missing file.
    EXPECT_EQ(missing.errorText, QStringLiteral("No such file or directory"));
    EXPECT_FALSE(readNaturalSize(home.file(QStringLiteral("gone.jpg"))));

    // A folder named like a JPEG must also fail as Other, with some error text.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("folder.jpg")));
    const PictureResult folder = loadPicture(home.file(QStringLiteral("folder.jpg")));
    EXPECT_EQ(folder.failure, PictureFailure::Other);
    EXPECT_FALSE(folder.errorText.isEmpty());
}

TEST_F(PictureLoaderTest, LockedFileIsAnOtherFailure)
{
    // Root can read a file whatever its permissions, so the denied read cannot be produced there.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = write(QStringLiteral("locked.png"), encoded(halves(8, 8), "png"));
    // WriteOwner alone removes every read permission, so opening the file for reading is denied.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    const PictureResult result = loadPicture(path);
    EXPECT_EQ(result.failure, PictureFailure::Other);
    EXPECT_EQ(result.errorText, QStringLiteral("Permission denied"));
}

TEST_F(PictureLoaderTest, PicturesBeyondTheMemoryBudgetAreOutOfMemory)
{
    const QString png = write(QStringLiteral("huge.png"), pngHeaderOnly(60000, 60000));
    // pngHeaderOnly gives a PNG header that claims 60000 x 60000, and readNaturalSize reports that
    // size from the header alone.
    EXPECT_EQ(readNaturalSize(png), QSize(60000, 60000));
    // Every format but JPEG is decoded whole before it is scaled.
    EXPECT_EQ(loadPicture(png, QSize(425, 345)).failure, PictureFailure::OutOfMemory);

    // A JPEG whose frame header says 60000 x 60000: too large to print. Its
    // file is long enough to hold that many blocks (a hole of a sparse file).
    QByteArray jpeg = readAll(fixture("photo_420.jpg"));
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // In a baseline frame header the height is two bytes at offset 5 from the marker and the width
    // follows at offset 7, both big-endian.
    qToBigEndian<quint16>(60000, jpeg.data() + frame + 5);
    qToBigEndian<quint16>(60000, jpeg.data() + frame + 7);
    const QString big = write(QStringLiteral("huge.jpg"), jpeg);
    // Growing the file to 32 MiB gives the declared frame bytes to read; loading with no shown
    // size asks for the natural 60000 x 60000 and must fail as OutOfMemory.
    ASSERT_TRUE(QFile(big).resize(32 * 1024 * 1024));
    EXPECT_EQ(readNaturalSize(big), QSize(60000, 60000));
    EXPECT_EQ(loadPicture(big).failure, PictureFailure::OutOfMemory);
}

TEST_F(PictureLoaderTest, IconGivesItsFirstImage)
{
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(kRed);
    QImage blue(32, 32, QImage::Format_RGB32);
    blue.fill(kBlue);
    // Both kinds of first entry are tried, each followed by a 32 x 32 blue PNG entry.
    for (const bool pngFirst : {false, true}) {
        SCOPED_TRACE(pngFirst ? "PNG entry first" : "DIB entry first");
        const QByteArray first = pngFirst ? encoded(red, "png") : iconDib(red);
        const QString path = write(QStringLiteral("two.ico"), icon({{red.size(), first}, {blue.size(), encoded(blue, "png")}}));
        // The first entry sets both the natural size and the picture, and 16 x 16 is not enlarged
        // to the 425 x 345 shown.
        EXPECT_EQ(readNaturalSize(path), QSize(16, 16));
        const PictureResult result = loadPicture(path, QSize(425, 345));
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_EQ(result.picture.image.size(), QSize(16, 16));
        EXPECT_EQ(result.picture.image.pixelColor(8, 8), kRed);
    }
}

TEST(JpegEighthDecoderTest, MatchesTheJpegLibraryAtAnEighth)
{
    // Brightness is the library's to the rounding; colour planes stored
    // coarser are widened differently, so colours differ a little more.
    struct Case {
        const char* name;
        double meanLimit;
    };
    const std::vector<Case> cases = {
        {"photo_420.jpg", 6.0}, {"photo_420_odd.jpg", 6.0}, {"photo_422.jpg", 4.0},
        {"photo_444.jpg", 1.0}, {"photo_restart.jpg", 6.0}, {"photo_grey.jpg", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray data = readAll(fixture(c.name));
        const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
        const std::optional<jpeg::Stream> stream = jpeg::readStream(bytes, data.size());
        ASSERT_TRUE(stream);
        ASSERT_TRUE(jpeg::canDecodeEighth(*stream));
        const std::optional<QImage> eighth = jpeg::decodeEighth(*stream, bytes, data.size());
        ASSERT_TRUE(eighth);
        // (w + 7) / 8 rounds up, so a width of 161 would give 21 and 160 gives 20.
        const QSize expected((stream->width + 7) / 8, (stream->height + 7) / 8);
        ASSERT_EQ(eighth->size(), expected);
        const QImage library = qtDecodeAt(fixture(c.name), expected);
        // Brightness must match within 1.5 on average for every fixture, the per-case limit bounds
        // the mean colour difference, and no channel may differ by more than 80 anywhere.
        EXPECT_LE(lumaDifference(*eighth, library), 1.5);
        const auto [mean, most] = difference(*eighth, library);
        EXPECT_LE(mean, c.meanLimit);
        EXPECT_LE(most, 80);
    }
}

TEST(JpegEighthDecoderTest, ProgressivePicturesTakeTheGeneralRoute)
{
    const QByteArray data = readAll(fixture("photo_progressive.jpg"));
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const std::optional<jpeg::Stream> stream = jpeg::readStream(bytes, data.size());
    ASSERT_TRUE(stream);
    // canDecodeEighth refuses the progressive stream, yet loadPicture must still give the 20 x 15
    // picture.
    EXPECT_FALSE(jpeg::canDecodeEighth(*stream));

    const PictureResult result = loadPicture(fixture("photo_progressive.jpg"), QSize(20, 15));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.picture.image.size(), QSize(20, 15));
    const PictureResult baseline = loadPicture(fixture("photo_420.jpg"), QSize(20, 15));
    // Both images are converted to RGB32, and the mean difference from the baseline photo's load
    // must be at most 6.
    EXPECT_LE(difference(result.picture.image.convertToFormat(QImage::Format_RGB32),
                         baseline.picture.image.convertToFormat(QImage::Format_RGB32)).first, 6.0);
}

TEST_F(PictureLoaderTest, DamagedJpegsNeverCrashAndNeverGiveAWrongSize)
{
    const QByteArray good = readAll(fixture("photo_restart.jpg"));
    std::vector<QByteArray> damaged;
    // Cuts range from 3 bytes up to two bytes short of the whole file.
    for (int cut : {3, 100, 300, 700, 1500, 2500, int(good.size()) - 2})
        damaged.push_back(good.left(cut));
    quint32 seed = 12345;
    for (int i = 0; i < 150; ++i) {
        // A fixed linear congruential sequence from a fixed seed, so the same 150 damaged files
        // are tried on every run.
        seed = seed * 1103515245u + 12345u;
        QByteArray bytes = good;
        // `at` starts at 2, so the first two bytes stay intact, and the XOR value runs from 1 to
        // 255, so the chosen byte always changes.
        const int at = 2 + int((seed >> 8) % quint32(good.size() - 2));
        bytes[at] = char(bytes[at] ^ (1 + (seed >> 24) % 255));
        damaged.push_back(bytes);
    }
    const QString path = home.file(QStringLiteral("damaged.jpg"));
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        test::writeFile(path, damaged[i]);
        for (const QSize shown : {QSize(), QSize(20, 15)}) {
            const PictureResult result = loadPicture(path, shown);
            // Damage may only lead to success or NotAPicture, never to another failure kind.
            EXPECT_TRUE(result.failure == PictureFailure::None || result.failure == PictureFailure::NotAPicture);
            if (result.ok()) {
                const QSize natural = result.picture.naturalSize;
                // On success, a shown 20 x 15 is bounded by the natural size, and with no shown
                // size the image has the natural size itself.
                EXPECT_EQ(result.picture.image.size(), shown.isValid() ? QSize(20, 15).boundedTo(natural) : natural);
            }
        }
    }
}

TEST_F(PictureLoaderTest, LoadsFromSeveralThreadsAtOnce)
{
    const QString png = write(QStringLiteral("a.png"), encoded(quadrants(300, 200), "png"));
    const QString jpeg = fixture("photo_420.jpg");
    // Reference images decoded once on this thread, before any concurrency.
    const QImage pngAlone = loadPicture(png, QSize(100, 100)).picture.image;
    const QImage jpegAlone = loadPicture(jpeg, QSize(20, 15)).picture.image;
    const QImage jpegLarge = loadPicture(jpeg, QSize(100, 100)).picture.image;

    // Each thread counts into its own slot, so no counter is shared between threads.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Four threads each run 20 rounds of three loads, and every result must equal its
                // reference pixel for pixel.
                mismatches[t] += loadPicture(png, QSize(100, 100)).picture.image != pngAlone;
                mismatches[t] += loadPicture(jpeg, QSize(20, 15)).picture.image != jpegAlone;
                mismatches[t] += loadPicture(jpeg, QSize(100, 100)).picture.image != jpegLarge;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace pictavo
