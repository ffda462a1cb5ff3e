// The full-size JPEG decoder: its picture must be the general route's (Qt's
// JPEG reader over the system's JPEG library), pixel for pixel, whether the
// scan is decoded on one thread or split at its restart markers or into
// chunks; what it cannot decode so it must leave to the general route.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/pictures/jpeg/jpeg_full_decoder.h"
#include "core/pictures/jpeg/jpeg_picture_source.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/raster_picture_source.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace pictavo::jpeg {
namespace {

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PICTAVO_THREAD_SANITIZER
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(PICTAVO_THREAD_SANITIZER)
constexpr bool kUnderThreadSanitizer = true;
#else
constexpr bool kUnderThreadSanitizer = false;
#endif

std::optional<Stream> streamOf(const QByteArray& data) {
    return readStream(reinterpret_cast<const uchar*>(data.constData()), data.size());
}

std::optional<QImage> decode(const QByteArray& data, int threads) {
    const std::optional<Stream> stream = streamOf(data);
    if (!stream) return std::nullopt;
    return decodeFull(*stream, reinterpret_cast<const uchar*>(data.constData()), data.size(),
                      threads);
}

// What the general route decodes: Qt's reader as the loader sets it up,
// without the EXIF turn and the colour profile, which both routes add alike.
QImage generalRoute(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    reader.setQuality(75);
    QImage image = reader.read();
    image.setColorSpace(QColorSpace());
    return image;
}

// Equal pictures, or the first pixel that differs.
::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " format "
               << actual.format() << ", expected " << expected.width() << "x" << expected.height()
               << " format " << expected.format();
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is "
                       << QString::number(actual.pixel(x, y), 16).toStdString() << ", expected "
                       << QString::number(expected.pixel(x, y), 16).toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

// The decode in `threads` parts against the one-thread decode.
void expectSplitDecodesAlike(const QByteArray& data, const std::optional<QImage>& single) {
    for (int threads : {2, 3, 5, 16}) {
        SCOPED_TRACE(threads);
        const std::optional<QImage> split = decode(data, threads);
        ASSERT_EQ(split.has_value(), single.has_value());
        if (single) {
            EXPECT_TRUE(samePixels(*split, *single));
        }
    }
}

// The decoder's picture is the general route's, in one part and in many.
void expectGeneralRoutePixels(const QByteArray& data) {
    const std::optional<QImage> single = decode(data, 1);
    ASSERT_TRUE(single);
    EXPECT_TRUE(samePixels(*single, generalRoute(data)));
    expectSplitDecodesAlike(data, single);
}

QByteArray fixture(const QString& name) {
    QFile file(test::pictureFixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(JpegFullDecodeTest, TestPhotosDecodeAsTheGeneralRouteInOnePartOrMany) {
    for (const char* name :
         {"photo_420.jpg", "photo_420_odd.jpg", "photo_422.jpg", "photo_444.jpg", "photo_grey.jpg",
          "photo_restart.jpg", "photo_restart_large.jpg", "preview_exif.jpg", "colour/adobe.jpg",
          "colour/untagged.jpg", "colour/prophoto.jpg"}) {
        SCOPED_TRACE(name);
        const QByteArray data = fixture(QLatin1String(name));
        ASSERT_FALSE(data.isEmpty());
        expectGeneralRoutePixels(data);
    }
}

// At full quality and its natural size a JPEG takes the full-size route:
// the picture must be the general route's, turned upright, with its colour
// profile and its natural size.
TEST(JpegFullDecodeTest, TheFullQualityRouteGivesTheGeneralRoutesPicture) {
    test::TempHome home;
    const struct {
        const char* what;
        const char* fixture;
        int orientation;
    } cases[] = {
        {"tagged, turned", "colour/swapped.jpg", 6},
        {"tagged", "colour/adobe.jpg", 1},
        {"4:2:0, upside down", "photo_420.jpg", 3},
        {"grey, turned back", "photo_grey.jpg", 8},
        {"restart markers, mirrored", "photo_restart_large.jpg", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray data =
            test::jpegWithOrientation(fixture(QLatin1String(c.fixture)), c.orientation);
        ASSERT_TRUE(decode(data, 1));
        const QString path = test::writeFile(home.file(QStringLiteral("photo.jpg")), data);
        QFile ours(path);
        QFile general(path);
        ASSERT_TRUE(ours.open(QIODevice::ReadOnly) && general.open(QIODevice::ReadOnly));
        const PictureResult full = loadJpegPicture(ours, QSize(), DecodeQuality::Full);
        const PictureResult expected = loadRasterPicture(general, "jpeg", QSize());
        ASSERT_TRUE(full.ok());
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(full.picture.naturalSize, expected.picture.naturalSize);
        EXPECT_EQ(full.picture.image.colorSpace(), expected.picture.image.colorSpace());
        EXPECT_TRUE(samePixels(full.picture.image, expected.picture.image));
    }
}

TEST(JpegFullDecodeTest, WhatItCannotDecodeExactlyIsLeftToTheGeneralRoute) {
    const QByteArray progressive = fixture(QStringLiteral("photo_progressive.jpg"));
    ASSERT_TRUE(streamOf(progressive));
    EXPECT_FALSE(canDecodeFull(*streamOf(progressive)));
    EXPECT_FALSE(decode(progressive, 1));
    // Components that share a name, in the frame and the scan: the library
    // pairs them one by one, our stream reader each with the first.
    QByteArray sameNames = fixture(QStringLiteral("photo_420.jpg"));
    const qsizetype frame = sameNames.indexOf("\xFF\xC0");
    const qsizetype scan = sameNames.indexOf("\xFF\xDA");
    ASSERT_GT(frame, 0);
    ASSERT_GT(scan, 0);
    for (qsizetype at : {frame + 13, frame + 16, scan + 7, scan + 9}) sameNames[at] = char(1);
    ASSERT_TRUE(streamOf(sameNames));
    EXPECT_FALSE(canDecodeFull(*streamOf(sameNames)));
    EXPECT_FALSE(decode(sameNames, 1));
    // Headers the library fails on and our stream reader reads: a second
    // start marker, a second frame, segments longer than their contents.
    const QByteArray good = fixture(QStringLiteral("photo_420.jpg"));
    const qsizetype tables = good.indexOf("\xFF\xDB");
    const QByteArray frameSegment = good.mid(frame, 19);
    QByteArray longerFrame = frameSegment + QByteArray(2, 0);
    longerFrame[3] = char(17 + 2);
    QByteArray longerScan = good;
    longerScan.insert(scan + 14, QByteArray(2, 0));
    longerScan[scan + 3] = char(12 + 2);
    const struct {
        const char* what;
        QByteArray data;
    } headers[] = {
        {"a second start marker", good.left(tables) + QByteArray("\xFF\xD8", 2) + good.mid(tables)},
        {"a second frame", good.left(scan) + frameSegment + good.mid(scan)},
        {"a longer frame", good.left(frame) + longerFrame + good.mid(frame + 19)},
        {"a longer scan header", longerScan},
    };
    for (const auto& c : headers) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(streamOf(c.data));
        EXPECT_TRUE(generalRoute(c.data).isNull());
        EXPECT_FALSE(decode(c.data, 1));
    }
}

// A scan's data with a zero stuffed after each 0xFF.
QByteArray stuffed(const QByteArray& bits) {
    QByteArray out;
    for (char byte : bits) {
        out += byte;
        if (uchar(byte) == 0xFF) out += char(0);
    }
    return out;
}

QByteArray segment(uchar marker, const QByteArray& payload) {
    QByteArray out(4, 0);
    out[0] = char(0xFF);
    out[1] = char(marker);
    qToBigEndian<quint16>(quint16(payload.size() + 2), out.data() + 2);
    return out + payload;
}

// A grey picture of one 8 x 8 block per `blocks` whose every coefficient is
// coded with the given 4-bit size, all set bits, under one quantization step:
// the largest coefficients those make.
QByteArray greyOfLargeCoefficients(int size, quint16 step, int blocks) {
    QByteArray frame(6, 0);
    frame[0] = 8;
    qToBigEndian<quint16>(8, frame.data() + 1);
    qToBigEndian<quint16>(quint16(8 * blocks), frame.data() + 3);
    frame[5] = 1;
    frame += QByteArray("\x01\x11\x00", 3);
    QByteArray quant(1, char(0x10));  // 16-bit steps
    for (int i = 0; i < 64; ++i) quant += QByteArray("\0\0", 2);
    for (int i = 0; i < 64; ++i) qToBigEndian<quint16>(step, quant.data() + 1 + 2 * i);
    // DC and AC tables of one 1-bit code each: DC size `size`, AC run 0 of `size`.
    QByteArray dc(17, 0);
    dc[1] = 1;
    dc += char(size);
    QByteArray ac(17, 0);
    ac[0] = 0x10;
    ac[1] = 1;
    ac += char(size);
    // Every coefficient, DC difference and AC alike: the code 0, then `size`
    // one bits, its largest value.
    QByteArray bits;
    int pending = 0;
    int count = 0;
    const auto put = [&](int value, int length) {
        for (int i = length - 1; i >= 0; --i) {
            pending = pending << 1 | ((value >> i) & 1);
            if (++count == 8) {
                bits += char(pending);
                pending = 0;
                count = 0;
            }
        }
    };
    for (int block = 0; block < blocks; ++block)
        for (int coefficient = 0; coefficient < 64; ++coefficient) put((1 << size) - 1, size + 1);
    if (count) put((1 << (8 - count)) - 1, 8 - count);
    return QByteArray("\xFF\xD8", 2) + segment(0xDB, quant) + segment(0xC0, frame) +
           segment(0xC4, dc) + segment(0xC4, ac) +
           segment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6)) + stuffed(bits) +
           QByteArray("\xFF\xD9", 2);
}

TEST(JpegFullDecodeTest, CoefficientsBeyondTheExactRangeAreLeftToTheGeneralRoute) {
    // Dequantized coefficients far beyond any encoder's, which the library's
    // vector and plain forms would not decode alike.
    const QByteArray hostile = greyOfLargeCoefficients(10, 200, 2);
    ASSERT_TRUE(streamOf(hostile));
    EXPECT_TRUE(canDecodeFull(*streamOf(hostile)));
    EXPECT_FALSE(decode(hostile, 1));
    // Large but inside: decoded, and as the general route decodes them.
    const QByteArray large = greyOfLargeCoefficients(3, 1, 2);
    expectGeneralRoutePixels(large);
}

TEST(JpegFullDecodeTest, AHeaderClaimingMoreBlocksThanItsScanCanHoldIsRefusedUnread) {
    // 60000 x 60000 pixels take 56 million blocks; 100 bytes hold 400.
    QByteArray data = greyOfLargeCoefficients(1, 1, 2);
    const std::optional<Stream> stream = streamOf(data);
    ASSERT_TRUE(stream);
    const qsizetype frame = data.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian<quint16>(60000, data.data() + frame + 5);
    qToBigEndian<quint16>(60000, data.data() + frame + 7);
    ASSERT_EQ(streamOf(data)->width, 60000);
    EXPECT_FALSE(decode(data, 1));
    EXPECT_FALSE(decode(data, 4));
}

// Something like a photo: smooth light, edges, fine texture and noise.
QImage photoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(24));
            const int texture = ((x / 3) ^ (y / 5)) & 1 ? 30 : 0;
            line[x] = qRgb(std::min(255, x * 200 / width + noise + texture),
                           std::min(255, y * 180 / height + noise),
                           std::min(255, (x + y) % 97 * 2 + noise));
        }
    }
    QPainter painter(&image);
    painter.setBrush(QColor(250, 240, 20));
    painter.drawEllipse(width / 4, height / 5, width / 3, height / 2);
    painter.setBrush(QColor(10, 0, 200));
    painter.drawRect(width / 2, height / 2, width / 5, height / 3);
    return image;
}

// The encoder's files, made in a temporary folder.
class JpegFullDecodeEncodedTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (kUnderThreadSanitizer)
            GTEST_SKIP() << "ThreadSanitizer stops at the fork that starts cjpeg";
        if (QStandardPaths::findExecutable(QStringLiteral("cjpeg")).isEmpty())
            GTEST_SKIP() << "cjpeg (libjpeg-turbo-progs) is not installed";
        ASSERT_TRUE(folder_.isValid());
    }

    QByteArray encode(QSize size, const QStringList& options) {
        const QString source =
            folder_.filePath(QStringLiteral("%1x%2.ppm").arg(size.width()).arg(size.height()));
        if (!QFile::exists(source) && !photoLike(size.width(), size.height()).save(source, "PPM"))
            return {};
        QProcess cjpeg;
        cjpeg.start(QStringLiteral("cjpeg"), options + QStringList{source});
        if (!cjpeg.waitForFinished(30000) || cjpeg.exitCode() != 0) return {};
        return cjpeg.readAllStandardOutput();
    }

    QTemporaryDir folder_;
};

struct EncodedCase {
    QSize size;
    QStringList options;
};

std::string describe(const EncodedCase& c) {
    return c.options.join(' ').toStdString() + " " + std::to_string(c.size.width()) + "x" +
           std::to_string(c.size.height());
}

TEST_F(JpegFullDecodeEncodedTest, EncodedPicturesDecodeAsTheGeneralRouteInOnePartOrMany) {
    const EncodedCase cases[] = {
        // Sampling, sides that are no multiple of the MCU, quality.
        {{1203, 797}, {"-quality", "90", "-sample", "2x2"}},
        {{1203, 797}, {"-quality", "90", "-sample", "2x2", "-optimize"}},
        {{641, 479}, {"-quality", "50", "-sample", "2x1"}},
        {{640, 480}, {"-quality", "98", "-sample", "1x1", "-optimize"}},
        {{333, 77}, {"-quality", "20", "-sample", "1x2"}},
        {{999, 601}, {"-quality", "75", "-grayscale"}},
        {{999, 601}, {"-quality", "95", "-grayscale", "-optimize"}},
        {{17, 9}, {"-quality", "90", "-sample", "2x2"}},
        {{5, 3}, {"-quality", "90", "-sample", "2x1"}},
        {{1, 1}, {"-quality", "90", "-grayscale"}},
        {{1, 1}, {"-quality", "90", "-sample", "1x1"}},
        {{6, 37}, {"-quality", "100", "-sample", "2x2"}},
        {{64, 48}, {"-quality", "90", "-sample", "1x1,2x2,1x1"}},  // luma widened, not chroma
        {{67, 45}, {"-quality", "90", "-sample", "2x2,1x1,1x2"}},  // each chroma its own way
        // Restart markers: each MCU row, every 3 MCUs, every 100 MCUs.
        {{1203, 797}, {"-quality", "85", "-sample", "2x2", "-restart", "1"}},
        {{641, 479}, {"-quality", "85", "-sample", "2x1", "-restart", "3B"}},
        {{999, 601}, {"-quality", "85", "-grayscale", "-restart", "100B"}},
        {{333, 77}, {"-quality", "85", "-sample", "1x1", "-restart", "1B"}},
    };
    // All files first: the encoder is not started once the decoder's
    // threads run.
    std::vector<QByteArray> files;
    for (const EncodedCase& c : cases) files.push_back(encode(c.size, c.options));
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(describe(cases[i]));
        ASSERT_FALSE(files[i].isEmpty());
        expectGeneralRoutePixels(files[i]);
    }
}

TEST_F(JpegFullDecodeEncodedTest, OtherKindsAreLeftToTheGeneralRoute) {
    const EncodedCase cases[] = {
        {{64, 48}, {"-progressive"}},   {{64, 48}, {"-arithmetic"}},   {{64, 48}, {"-rgb"}},
        {{64, 48}, {"-sample", "4x1"}}, {{4, 48}, {"-sample", "2x2"}},  // two chroma samples
                                                                        // across: widened by
                                                                        // repetition
    };
    for (const EncodedCase& c : cases) {
        SCOPED_TRACE(describe(c));
        const QByteArray data = encode(c.size, c.options);
        ASSERT_FALSE(data.isEmpty());
        EXPECT_FALSE(decode(data, 1));
        EXPECT_FALSE(decode(data, 4));
    }
}

qsizetype nthRestartMarker(const QByteArray& data, qsizetype from, int n) {
    for (qsizetype i = from; i + 1 < data.size(); ++i) {
        if (uchar(data[i]) == 0xFF && uchar(data[i + 1]) >= 0xD0 && uchar(data[i + 1]) <= 0xD7 &&
            n-- == 0)
            return i;
    }
    return -1;
}

TEST_F(JpegFullDecodeEncodedTest, DamagedScansAreLeftToTheGeneralRouteOrDecodeAsIt) {
    const QByteArray plain = encode({800, 600}, {"-quality", "85", "-sample", "2x2"});
    const QByteArray restart =
        encode({800, 600}, {"-quality", "85", "-sample", "2x2", "-restart", "2B"});
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_FALSE(restart.isEmpty());
    const qsizetype scan = streamOf(plain)->scanOffset;
    const qsizetype scanEnd = plain.size() - 2;  // before the EOI marker
    const qsizetype marker = nthRestartMarker(restart, streamOf(restart)->scanOffset, 40);
    ASSERT_GT(marker, 0);
    QRandomGenerator random(5);
    QByteArray noise(scanEnd - scan, 0);
    for (char& byte : noise) byte = char(random.bounded(256));
    const auto changed = [](QByteArray data, auto change) {
        change(data);
        return data;
    };
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"random bits", plain.left(scan) + noise + plain.right(2)},
        {"random bits, stuffed", plain.left(scan) + stuffed(noise) + plain.right(2)},
        {"cut in half", plain.left(scan + (scanEnd - scan) / 2)},
        {"cut a few bytes short", plain.left(scanEnd - 3)},
        {"no end marker", plain.left(scanEnd)},
        {"a marker inside",
         changed(plain,
                 [&](QByteArray& d) { d.replace(scan + 5000, 2, QByteArray("\xFF\xC4", 2)); })},
        {"bits changed in the middle", changed(plain,
                                               [&](QByteArray& d) {
                                                   d[(scan + scanEnd) / 2] =
                                                       char(d[(scan + scanEnd) / 2] ^ 0x5A);
                                               })},
        {"bits changed near the start",
         changed(plain, [&](QByteArray& d) { d[scan + 300] = char(d[scan + 300] ^ 0x21); })},
        {"trailing bytes after the scan",
         plain.left(scanEnd) + QByteArray(3000, '\x33') + plain.right(2)},
        // After the scan the library skips comments and application data
        // but fails on an unknown marker or a second frame.
        {"a comment after the scan", plain.left(scanEnd) +
                                         QByteArray("\xFF\xFE\x00\x05"
                                                    "abc",
                                                    7) +
                                         plain.right(2)},
        {"an unknown marker after the scan",
         plain.left(scanEnd) + QByteArray("\x12\x34\xFF\x61", 4) + plain.right(2)},
        {"a second frame after the scan",
         plain.left(scanEnd) + plain.mid(plain.indexOf("\xFF\xC0"), 19) + plain.right(2)},
        {"restart marker renumbered", changed(restart,
                                              [&](QByteArray& d) {
                                                  d[marker + 1] =
                                                      char(0xD0 + (uchar(d[marker + 1]) + 3) % 8);
                                              })},
        {"restart marker gone", changed(restart, [&](QByteArray& d) { d.remove(marker, 2); })},
        {"restart marker doubled",
         changed(restart, [&](QByteArray& d) { d.insert(marker, d.mid(marker, 2)); })},
        {"bytes before a restart marker",
         changed(restart, [&](QByteArray& d) { d.insert(marker, QByteArray("\x12\x34", 2)); })},
        {"restart data cut short",
         changed(restart, [&](QByteArray& d) { d.remove(marker - 20, 20); })},
        {"restart bits changed",
         changed(restart, [&](QByteArray& d) { d[marker - 9] = char(d[marker - 9] ^ 0x5A); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QImage> single = decode(c.data, 1);
        if (single) {
            EXPECT_TRUE(samePixels(*single, generalRoute(c.data)));
        }
        expectSplitDecodesAlike(c.data, single);
    }
}

}  // namespace
}  // namespace pictavo::jpeg
