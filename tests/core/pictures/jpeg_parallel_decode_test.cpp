// The eighth decoder splits a scan at its restart markers and decodes the
// parts at once: the picture must be the one a single thread decodes, for
// damaged data too.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <optional>

#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {
namespace {

// Gives an empty array when the fixture cannot be opened, so a missing file shows up as a failed
// stream or marker assertion.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(PICTAVO_TEST_DATA "/pictures/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both the single and the split decodes go through here, so they differ only in the thread count;
// a header that readStream rejects gives nullopt before any decoding.
std::optional<QImage> decode(const QByteArray& data, int threads) {
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const std::optional<Stream> stream = readStream(bytes, data.size());
    if (!stream) return std::nullopt;
    return decodeEighth(*stream, bytes, data.size(), threads);
}

// The && chain short-circuits, so n is counted down only at a 0xFF byte followed by one of the
// restart codes D0 to D7; n = 17 thus returns the offset of the eighteenth such pair, and -1 when
// there are fewer.
qsizetype nthRestartMarker(const QByteArray& data, int n) {
    for (qsizetype i = 0; i + 1 < data.size(); ++i) {
        if (uchar(data[i]) == 0xFF && uchar(data[i + 1]) >= 0xD0 && uchar(data[i + 1]) <= 0xD7 &&
            n-- == 0)
            return i;
    }
    return -1;
}

TEST(JpegParallelDecodeTest, SplitDecodeEqualsTheSingleThreadedOne) {
    for (const char* name : {"photo_restart.jpg", "photo_restart_large.jpg"}) {
        SCOPED_TRACE(name);
        const QByteArray data = fixture(name);
        const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
        const std::optional<Stream> stream = readStream(bytes, data.size());
        ASSERT_TRUE(stream);
        // Without a restart interval the scan has no markers to split at.
        ASSERT_GT(stream->restartInterval, 0);
        const std::optional<QImage> single = decode(data, 1);
        ASSERT_TRUE(single);
        // Zero and 10000 are edge counts beside ordinary ones, and every count must give exactly
        // the single-threaded picture.
        for (int threads : {0, 2, 3, 7, 10000}) {
            SCOPED_TRACE(threads);
            const std::optional<QImage> split = decode(data, threads);
            ASSERT_TRUE(split);
            EXPECT_EQ(*split, *single);
        }
    }
}

TEST(JpegParallelDecodeTest, DamagedScansFailOrDecodeAlikeSplitOrNot) {
    const QByteArray good = fixture("photo_restart_large.jpg");
    const qsizetype marker = nthRestartMarker(good, 17);
    ASSERT_GT(marker, 0);
    const auto damaged = [&](auto change) {
        QByteArray data = good;
        change(data);
        return data;
    };
    // Each case changes one thing at the chosen marker: its number becomes D5, its second byte
    // becomes zero, it becomes another marker code, coded bits seven bytes before it are
    // scrambled, or the file ends 40 bytes past it.
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"marker renumbered", damaged([&](QByteArray& d) { d[marker + 1] = char(0xD0 + 5); })},
        {"marker gone", damaged([&](QByteArray& d) { d[marker + 1] = char(0x00); })},
        {"other marker", damaged([&](QByteArray& d) { d[marker + 1] = char(0xC4); })},
        {"bits changed",
         damaged([&](QByteArray& d) { d[marker - 7] = char(d[marker - 7] ^ 0x5A); })},
        {"truncated", good.left(marker + 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QImage> single = decode(c.data, 1);
        for (int threads : {2, 5}) {
            const std::optional<QImage> split = decode(c.data, threads);
            // Only agreement is demanded: the split decode fails exactly when the single-threaded
            // one fails, and otherwise gives the same image.
            ASSERT_EQ(split.has_value(), single.has_value()) << threads;
            if (single) {
                EXPECT_EQ(*split, *single) << threads;
            }
        }
    }
}

}  // namespace
}  // namespace pictavo::jpeg
