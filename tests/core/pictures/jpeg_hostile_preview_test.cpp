// JPEGs whose MPF index is hostile: thousands of entries, entries into the
// index itself, overlapping ones, ones past the end. The preview search looks
// at a handful of them, each once, reads a candidate's first bytes before the
// rest, and reads no more of the file than its budget; the picture still
// shows, from the main image when no good preview is among them.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <vector>

#include "core/pictures/jpeg/jpeg_preview_decoder.h"
#include "core/pictures/jpeg/jpeg_preview_limits.h"
#include "core/pictures/picture_loader.h"

namespace pictavo {
namespace {

// The fixture's main image is red and its preview green.
bool isGreen(QColor c) { return c.green() > 150 && c.red() < 80; }
bool isRed(QColor c) { return c.red() > 150 && c.green() < 80; }

// Counts the bytes the preview search takes from the file.
class CountingFile : public QFile {
public:
    using QFile::QFile;
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 got = QFile::readData(data, size);
        if (got > 0) bytesRead += got;
        return got;
    }
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main image and the preview of preview_mpf.jpg, which is the main image
// with an MPF segment after its SOI and the preview after its end.
struct CameraPhoto {
    QByteArray main;
    QByteArray preview;
};

CameraPhoto dissect(const QByteArray& photo) {
    constexpr qsizetype kOffsetBase = 10;  // SOI, marker, length, "MPF\0"
    const qsizetype segmentEnd = 4 + qFromBigEndian<quint16>(photo.constData() + 4);
    const char* previewEntry = photo.constData() + kOffsetBase + 50 + 16;
    const qsizetype size = qFromLittleEndian<quint32>(previewEntry + 4);
    const qsizetype start = kOffsetBase + qFromLittleEndian<quint32>(previewEntry + 8);
    return {photo.left(2) + photo.mid(segmentEnd, start - segmentEnd), photo.mid(start, size)};
}

struct MpEntry {
    qint64 offset;  // in the file
    qint64 size;
};
constexpr quint32 kLargeThumbnail = 0x010001;

// `main` with an MPF index of `entries` after its SOI and `tail` after its
// end; `tailAt` is where the tail begins in the file.
struct HostileFile {
    QByteArray bytes;
    qint64 tailAt = 0;
};

qint64 tailOffset(const QByteArray& main, int entryCount) {
    return main.size() + 4 + 4 + 50 + 16 * qint64(entryCount);
}

QByteArray withMpfIndex(const QByteArray& main, const std::vector<MpEntry>& entries,
                        const QByteArray& tail) {
    constexpr qint64 kOffsetBase = 10;
    const auto u16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    const auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    QByteArray payload = QByteArray("MPF\0II*\0", 8) + u32(8) + u16(3);
    payload += u16(0xB000) + u16(7) + u32(4) + QByteArray("0100");
    payload += u16(0xB001) + u16(4) + u32(1) + u32(quint32(entries.size()));
    payload += u16(0xB002) + u16(7) + u32(quint32(16 * entries.size())) + u32(50);
    payload += u32(0);
    for (const MpEntry& e : entries)
        payload += u32(kLargeThumbnail) + u32(quint32(e.size)) +
                   u32(quint32(e.offset - kOffsetBase)) + u32(0);
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE2", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return main.left(2) + segment + payload + main.mid(2) + tail;
}

TEST(JpegHostilePreviewTest, TheSearchLooksAtAHandfulOfEntriesWithinItsByteBudget) {
    const CameraPhoto photo =
        dissect(readAll(QStringLiteral(PICTAVO_TEST_DATA "/pictures/preview_mpf.jpg")));
    ASSERT_FALSE(photo.main.isEmpty());
    ASSERT_TRUE(photo.preview.startsWith("\xFF\xD8"));
    const QByteArray garbage(1024 * 1024, '\x5A');
    const qint64 previewSize = photo.preview.size();
    constexpr int kMany = 4000;  // about as many as one segment holds

    const struct {
        const char* what;
        int entryCount;
        std::function<MpEntry(int index, qint64 tailAt)> entry;
        QByteArray tail;
        bool fromPreview;
    } cases[] = {
        {"thousands of entries into garbage", kMany,
         [](int i, qint64 tailAt) {
             return MpEntry{tailAt + 16 * i, 512 * 1024};
         },
         garbage, false},
        {"thousands of copies of one entry into garbage", kMany,
         [](int, qint64 tailAt) {
             return MpEntry{tailAt, 512 * 1024};
         },
         garbage, false},
        {"entries pointing into the index", kMany,
         [](int i, qint64) {
             return MpEntry{12 + i, 60000};
         },
         photo.preview, false},
        {"overlapping entries, then the preview's", 8,
         [&](int i, qint64 tailAt) {
             // Each ends with the preview, beginning a few bytes into it.
             return i < 7 ? MpEntry{tailAt + 7 - i, previewSize - 7 + i}
                          : MpEntry{tailAt, previewSize};
         },
         photo.preview, true},
        {"entries past the end", kMany,
         [](int i, qint64) {
             return MpEntry{0x7FFF0000 + i, 4096};
         },
         photo.preview, false},
        {"the preview's entry after eight others", 9,
         [&](int i, qint64 tailAt) {
             return i < 8 ? MpEntry{tailAt + 1 + i, previewSize} : MpEntry{tailAt, previewSize};
         },
         photo.preview, false},
        {"a preview larger than the budget", 1,
         [&](int, qint64 tailAt) {
             return MpEntry{tailAt, previewSize + jpeg::limits::kPreviewReadBudget};
         },
         photo.preview + QByteArray(jpeg::limits::kPreviewReadBudget, '\0'), false},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.jpg"));
    const QSize shown(200, 150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 tailAt = tailOffset(photo.main, c.entryCount);
        std::vector<MpEntry> entries;
        for (int i = 0; i < c.entryCount; ++i) entries.push_back(c.entry(i, tailAt));
        const QByteArray bytes = withMpfIndex(photo.main, entries, c.tail);
        ASSERT_EQ(bytes.mid(tailAt, 2), c.tail.left(2));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }

        const std::optional<jpeg::Stream> main =
            jpeg::readStream(reinterpret_cast<const uchar*>(bytes.constData()),
                             qMin<qsizetype>(bytes.size(), 512 * 1024));
        ASSERT_TRUE(main);
        CountingFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<QImage> preview = jpeg::decodeFromPreview(file, *main, shown);
        EXPECT_EQ(bool(preview), c.fromPreview);
        EXPECT_LE(file.bytesRead, jpeg::limits::kPreviewReadBudget);

        const PictureResult loaded = loadPicture(path, shown);
        ASSERT_TRUE(loaded.ok()) << loaded.errorText.toStdString();
        ASSERT_EQ(loaded.picture.image.size(), shown);
        const QColor centre = loaded.picture.image.pixelColor(100, 75);
        EXPECT_TRUE(c.fromPreview ? isGreen(centre) : isRed(centre)) << centre.name().toStdString();
    }
}

}  // namespace
}  // namespace pictavo
