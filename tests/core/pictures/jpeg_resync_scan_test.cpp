// A scan without restart markers decoded in chunks whose runs keep their
// coefficients: the planes must be the ones the decode from the start
// fills, however little memory the runs are lent (a run that fills its
// share stops early, and the true decode takes up the rest).

#include "core/pictures/jpeg/jpeg_resync_scan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_decode_workers.h"
#include "core/pictures/jpeg/jpeg_full_layout.h"
#include "core/pictures/jpeg/jpeg_mcu_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "support/picture_fixtures.h"

namespace pictavo::jpeg {
namespace {

struct Planes {
    explicit Planes(const FullLayout& layout) {
        for (size_t c = 0; c < size_t(layout.components); ++c) {
            samples[c].assign(size_t(layout.planes[c].bytes()), 0);
            pointers[c] = samples[c].data();
        }
    }
    std::array<std::vector<uchar>, 3> samples;
    std::array<uchar*, 3> pointers{};
};

// The planes as decodeFull() fills them from `chunks` chunks whose runs may
// store `storeBytes`; empty when the decode fails.
std::optional<Planes> decodeInChunks(const FullLayout& layout, const uchar* scan, const uchar* end,
                                     int chunks, qsizetype storeBytes) {
    Planes planes(layout);
    std::vector<quint32> store(size_t(storeBytes) / sizeof(quint32) + 1);
    ResyncScan speculative(layout, planes.pointers, scan, end, chunks, 0.3,
                                reinterpret_cast<uchar*>(store.data()), storeBytes);
    const int total = layout.scan.mcuCount();
    McuStart reached{total, 0, {}};
    bool first = true;
    if (speculative.chunks() > 1) {
        runParts(speculative.chunks(), [&](int chunk) {
            if (chunk == 0)
                first = decodeMcus(layout, planes.pointers, scan, end, {}, total,
                                   speculative.chunkStart(1), &reached);
            else
                speculative.run(chunk);
        });
    }
    if (!first) return std::nullopt;
    if (reached.mcu < total) {
        const std::optional<std::vector<StoredPart>> parts = speculative.join(reached, 5);
        if (!parts) return std::nullopt;
        for (const StoredPart& part : *parts)
            if (!transformStored(layout, planes.pointers, part)) return std::nullopt;
    }
    return planes;
}

TEST(JpegResyncScanTest, PlanesAreTheDecodeFromTheStartsWhateverMemoryTheRunsAreLent) {
    for (const char* name : {"photo_420.jpg", "photo_444.jpg", "photo_grey.jpg"}) {
        SCOPED_TRACE(name);
        QFile file(test::pictureFixture(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
        const std::optional<Stream> stream = readStream(bytes, data.size());
        ASSERT_TRUE(stream);
        const std::optional<FullLayout> layout = fullLayoutOf(*stream);
        ASSERT_TRUE(layout);
        const uchar* scan = bytes + stream->scanOffset;
        const uchar* end = bytes + data.size();
        Planes single(*layout);
        ASSERT_TRUE(decodeMcus(*layout, single.pointers, scan, end, {}, layout->scan.mcuCount()));
        // No room at all, room for a few blocks, for most, for all.
        for (qsizetype storeBytes : {0, 300, 4000, 1 << 20}) {
            for (int chunks : {2, 3, 7}) {
                SCOPED_TRACE(std::to_string(storeBytes) + " bytes, " + std::to_string(chunks));
                const std::optional<Planes> chunked =
                    decodeInChunks(*layout, scan, end, chunks, storeBytes);
                ASSERT_TRUE(chunked);
                for (size_t c = 0; c < size_t(layout->components); ++c)
                    EXPECT_EQ(chunked->samples[c], single.samples[c]) << "component " << c;
            }
        }
    }
}

}  // namespace
}  // namespace pictavo::jpeg
