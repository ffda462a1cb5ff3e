// A scan without restart markers decoded in chunks at once, each chunk's run
// started at the chunk's first bit: the picture must be the one the decode
// from the start gives, pixel for pixel, and a damaged scan must be answered
// alike.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {
namespace {

std::optional<Stream> streamOf(const QByteArray& data) {
    return readStream(reinterpret_cast<const uchar*>(data.constData()), data.size());
}

std::optional<QImage> decode(const QByteArray& data, int threads) {
    const std::optional<Stream> stream = streamOf(data);
    if (!stream) return std::nullopt;
    return decodeEighth(*stream, reinterpret_cast<const uchar*>(data.constData()), data.size(),
                        threads);
}

std::vector<qint64> synchronisation(const QByteArray& data, int chunks) {
    const std::optional<Stream> stream = streamOf(data);
    if (!stream) return {};
    return chunkSynchronisation(*stream, reinterpret_cast<const uchar*>(data.constData()),
                                data.size(), chunks);
}

// The decode in 2 to 16 chunks against the decode from the start.
void expectChunkedDecodesAlike(const QByteArray& data) {
    const std::optional<QImage> single = decode(data, 1);
    for (int chunks = 2; chunks <= 16; ++chunks) {
        SCOPED_TRACE(chunks);
        const std::optional<QImage> chunked = decode(data, chunks);
        ASSERT_EQ(chunked.has_value(), single.has_value());
        if (single) {
            EXPECT_EQ(*chunked, *single);
        }
    }
}

// Something like a photo: smooth light, edges, fine texture and noise, so
// that the encoder's codes have all lengths.
QImage photoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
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
    return image;
}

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

// The encoder's files, made in a temporary folder.
class JpegChunkedDecodeTest : public ::testing::Test {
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

TEST_F(JpegChunkedDecodeTest, ChunkedDecodeEqualsTheDecodeFromTheStart) {
    const struct {
        QSize size;
        QStringList options;
    } cases[] = {
        {{1203, 797}, {"-quality", "90", "-sample", "2x2"}},
        {{1203, 797}, {"-quality", "90", "-sample", "2x2", "-optimize"}},
        {{1203, 797}, {"-quality", "50", "-sample", "2x1"}},
        {{640, 480}, {"-quality", "98", "-sample", "1x1", "-optimize"}},
        {{640, 480}, {"-quality", "20", "-sample", "1x2"}},
        {{999, 601}, {"-quality", "75", "-grayscale"}},
        {{999, 601}, {"-quality", "95", "-grayscale", "-optimize"}},
        {{333, 77}, {"-quality", "85", "-sample", "2x2"}},
    };
    // All files first: the encoder is not started once the decoder's
    // threads run, which ThreadSanitizer does not follow across a fork.
    std::vector<QByteArray> files;
    for (const auto& c : cases) files.push_back(encode(c.size, c.options));
    qint64 mostBits = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.options.join(' ').toStdString() + " " + std::to_string(c.size.width()));
        const QByteArray& data = files[i];
        ASSERT_FALSE(data.isEmpty());
        ASSERT_TRUE(decode(data, 1));
        expectChunkedDecodesAlike(data);
        // The chunks' runs fall into step early in the chunk, most of them:
        // the decode is shared out, not done again from the start.
        const qint64 scanBits = 8 * (data.size() - streamOf(data)->scanOffset);
        int inStep = 0;
        for (int chunks : {2, 4}) {
            for (qint64 bits : synchronisation(data, chunks)) {
                if (bits < 0) continue;
                ++inStep;
                EXPECT_LT(bits, scanBits / chunks / 8) << chunks << " chunks";
                mostBits = std::max(mostBits, bits);
            }
        }
        EXPECT_GE(inStep, 3) << "of the 4 chunks after the first";
    }
    RecordProperty("most_bits_to_synchronise", int(mostBits));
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

// A grey picture whose every block takes 13 bits whatever they are: a 4-bit
// DC code (all sixteen mean a 2-bit difference) and a 7-bit end of block (all
// 128 codes). A run started off the true boundaries never falls into step.
QByteArray neverInStep(int width, int height, QByteArray* scanBits) {
    QByteArray frame(6, 0);
    frame[0] = 8;
    qToBigEndian<quint16>(quint16(height), frame.data() + 1);
    qToBigEndian<quint16>(quint16(width), frame.data() + 3);
    frame[5] = 1;
    frame += QByteArray("\x01\x11\x00", 3);
    QByteArray dc(17, 0);
    dc[4] = 16;
    QByteArray ac(17, 0);
    ac[0] = 0x10;
    ac[7] = char(128);
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    scanBits->resize((blocks * 13 + 7) / 8);
    QRandomGenerator random(24);
    // No 0xFF, so that no zero is stuffed and stored bytes are data bytes.
    for (char& byte : *scanBits) byte = char(random.bounded(255));
    return QByteArray("\xFF\xD8", 2) + segment(0xDB, QByteArray(1, 0) + QByteArray(64, 8)) +
           segment(0xC0, frame) + segment(0xC4, dc + QByteArray(16, 2) + ac + QByteArray(128, 0)) +
           segment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6)) + stuffed(*scanBits) +
           QByteArray("\xFF\xD9", 2);
}

TEST(JpegChunkedDecodeNeverInStepTest, ARunThatNeverFallsIntoStepIsDecodedFromTheTrueBoundary) {
    QByteArray bits;
    const QByteArray data = neverInStep(400, 240, &bits);
    const std::optional<QImage> single = decode(data, 1);
    ASSERT_TRUE(single);
    QSet<QRgb> colours;
    for (int x = 0; x < single->width(); ++x) colours.insert(single->pixel(x, 10));
    EXPECT_GT(colours.size(), 5);
    expectChunkedDecodesAlike(data);
    // A chunk begins on a block boundary only when its first bit is a
    // multiple of 13.
    const qint64 stored = bits.size();
    for (int chunks : {2, 3, 13}) {
        const std::vector<qint64> bitsToStep = synchronisation(data, chunks);
        ASSERT_EQ(bitsToStep.size(), size_t(chunks - 1));
        for (int chunk = 1; chunk < chunks; ++chunk) {
            const qint64 firstBit = 8 * (stored * chunk / chunks);
            EXPECT_EQ(bitsToStep[size_t(chunk - 1)], firstBit % 13 == 0 ? 0 : -1)
                << chunk << " of " << chunks;
        }
    }
}

TEST_F(JpegChunkedDecodeTest, DamagedScansFailOrDecodeAlikeInChunksOrNot) {
    const QByteArray good = encode({800, 600}, {"-quality", "85", "-sample", "2x2"});
    ASSERT_FALSE(good.isEmpty());
    const std::optional<Stream> stream = streamOf(good);
    ASSERT_TRUE(stream);
    const qsizetype scan = stream->scanOffset;
    const qsizetype scanEnd = good.size() - 2;  // before the EOI marker
    QRandomGenerator random(5);
    QByteArray noise(scanEnd - scan, 0);
    for (char& byte : noise) byte = char(random.bounded(256));
    const auto changed = [&](auto change) {
        QByteArray data = good;
        change(data);
        return data;
    };
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"random bits", good.left(scan) + noise + good.right(2)},
        {"random bits, stuffed", good.left(scan) + stuffed(noise) + good.right(2)},
        {"cut in half", good.left(scan + (scanEnd - scan) / 2)},
        {"cut a few bytes short", good.left(scanEnd - 3)},
        {"no end marker", good.left(scanEnd)},
        {"a marker inside",
         changed([&](QByteArray& d) { d.replace(scan + 5000, 2, QByteArray("\xFF\xC4", 2)); })},
        {"bits changed in the middle", changed([&](QByteArray& d) {
             d[(scan + scanEnd) / 2] = char(d[(scan + scanEnd) / 2] ^ 0x5A);
         })},
        {"trailing bytes after the scan",
         good.left(scanEnd) + QByteArray(3000, '\x33') + good.right(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectChunkedDecodesAlike(c.data);
    }
    // Data after the picture (another image, say) is not split into chunks.
    const QByteArray followed = good + noise + noise;
    expectChunkedDecodesAlike(followed);
    EXPECT_EQ(synchronisation(followed, 2), synchronisation(good, 2));
    EXPECT_GE(synchronisation(good, 2).at(0), 0);
}

}  // namespace
}  // namespace pictavo::jpeg
