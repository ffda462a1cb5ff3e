// JPEG files whose frame header claims 65535 x 65535 pixels over the scan of
// a small photo: what each decoder reserves is bounded by what the file's
// bytes can fill, not by the header. The peak of what the loader takes is
// held under a bound far below the 268 MB picture and the 100 MB of planes
// such a header claims: by a cap on the address space, or, under the address
// sanitizer (which needs terabytes of address space), by counting every
// allocation.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>

#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture_loader.h"
#include "support/address_space_ceiling.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"
#include "support/qt_print.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICTAVO_COUNTS_ALLOCATIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PICTAVO_COUNTS_ALLOCATIONS 1
#endif
#ifdef PICTAVO_COUNTS_ALLOCATIONS
#include <sanitizer/allocator_interface.h>
#endif

namespace pictavo {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kPeakBound = 64 * kMiB;

#ifdef PICTAVO_COUNTS_ALLOCATIONS
std::atomic<qint64> allocatedBytes{0};
std::atomic<qint64> peakBytes{0};

void onAllocation(const volatile void*, size_t size) {
    const qint64 now = allocatedBytes += qint64(size);
    qint64 peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void onRelease(const volatile void* pointer) {
    if (pointer)
        allocatedBytes -= qint64(__sanitizer_get_allocated_size(const_cast<void*>(pointer)));
}
#endif

// Holds what the process takes from here on under `bound`: an allocation
// past it fails, or, counted, shows in exceeded().
class PeakAllocation {
public:
    explicit PeakAllocation(qint64 bound) : bound_(bound), ceiling_(bound) {
#ifdef PICTAVO_COUNTS_ALLOCATIONS
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease);
        EXPECT_TRUE(installed);
        start_ = allocatedBytes.load();
        peakBytes = start_;
#endif
    }
    bool exceeded() const {
#ifdef PICTAVO_COUNTS_ALLOCATIONS
        return peakBytes.load() - start_ > bound_;
#else
        return false;  // the cap makes it fail instead
#endif
    }

private:
    qint64 bound_;
    test::AddressSpaceCeiling ceiling_;
    qint64 start_ = 0;
};

// The fixture with the width and height of its frame header replaced.
QByteArray claimingSize(const QByteArray& jpeg, quint16 width, quint16 height) {
    QByteArray claimed = jpeg;
    for (qsizetype at = 2; at + 9 < claimed.size();) {
        const auto marker = uchar(claimed[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            claimed[at + 5] = char(height >> 8);
            claimed[at + 6] = char(height & 0xFF);
            claimed[at + 7] = char(width >> 8);
            claimed[at + 8] = char(width & 0xFF);
            return claimed;
        }
        at += 2 + (uchar(claimed[at + 2]) << 8 | uchar(claimed[at + 3]));
    }
    ADD_FAILURE() << "no frame header";
    return claimed;
}

QByteArray fixtureBytes(const char* name) {
    QFile file(test::pictureFixture(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

const uchar* dataOf(const QByteArray& bytes) {
    return reinterpret_cast<const uchar*>(bytes.constData());
}

// The DNG with the size of its first image, the sensor's, replaced, and its
// strip claiming the bytes of that many samples.
QByteArray claimingSensor(const QByteArray& dng, quint32 width, quint32 height) {
    QByteArray claimed = dng;
    const auto ifd = qsizetype(qFromLittleEndian<quint32>(claimed.constData() + 4));
    const quint16 entries = qFromLittleEndian<quint16>(claimed.constData() + ifd);
    for (qsizetype i = 0; i < entries; ++i) {
        char* entry = claimed.data() + ifd + 2 + 12 * i;
        const quint16 tag = qFromLittleEndian<quint16>(entry);
        if (tag == 256) qToLittleEndian<quint32>(width, entry + 8);
        if (tag == 257 || tag == 278) qToLittleEndian<quint32>(height, entry + 8);
        if (tag == 279) qToLittleEndian<quint32>(width * height * 2, entry + 8);
    }
    return claimed;
}

class ClaimedSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef PICTAVO_COUNTS_ALLOCATIONS
        if (!test::AddressSpaceCeiling::capped())
            GTEST_SKIP() << "neither an address-space cap nor allocation counting in this build";
#endif
        // The decoder's threads and the camera-format module start before the
        // bound: thread stacks and libraries are not what it is about.
        const QByteArray photo = fixtureBytes("photo_420.jpg");
        const std::optional<jpeg::Stream> stream = jpeg::readStream(dataOf(photo), photo.size());
        ASSERT_TRUE(stream);
        ASSERT_TRUE(jpeg::decodeEighth(*stream, dataOf(photo), photo.size(), 4));
        ASSERT_TRUE(loadPicture(test::pictureFixture(QStringLiteral("raw_no_preview.dng"))).ok());
    }

    QString write(const char* name, const QByteArray& bytes) {
        return test::writeFile(home.file(QLatin1String(name)), bytes);
    }

    test::TempHome home;
};

TEST_F(ClaimedSizeTest, AJpegHeaderClaimingMoreThanTheScanCanHoldReservesNothingForIt) {
    const struct {
        const char* what;
        const char* fixture;
    } cases[] = {
        {"baseline 4:2:0, no restart markers", "photo_420.jpg"},
        {"baseline grey", "photo_grey.jpg"},
        {"baseline with restart markers", "photo_restart.jpg"},
        {"progressive", "photo_progressive.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = claimingSize(fixtureBytes(c.fixture), 65535, 65535);
        ASSERT_LT(bytes.size(), 64 * 1024);
        const QString path = write("claims.jpg", bytes);
        const std::optional<jpeg::Stream> stream = jpeg::readStream(dataOf(bytes), bytes.size());
        ASSERT_TRUE(stream);

        const PeakAllocation peak(kPeakBound);
        EXPECT_EQ(readNaturalSize(path), QSize(65535, 65535));
        for (const DecodeQuality quality : {DecodeQuality::Screen, DecodeQuality::Full}) {
            const PictureResult result = loadPicture(path, QSize(640, 480), 96.0, quality);
            EXPECT_EQ(result.failure, PictureFailure::NotAPicture);
            EXPECT_EQ(result.errorText, QString(failure_text::kDataCutShort));
        }
        for (const int threads : {1, 4})
            EXPECT_FALSE(jpeg::decodeEighth(*stream, dataOf(bytes), bytes.size(), threads));
        // The chunked decode on its own, without the eighth decoder's check.
        jpeg::chunkSynchronisation(*stream, dataOf(bytes), bytes.size(), 4);
        EXPECT_FALSE(peak.exceeded());
    }
}

// LibRaw reserves the sensor data by the header's size before it reads it.
TEST_F(ClaimedSizeTest, ARawHeaderClaimingMoreSamplesThanTheFileCanHoldIsRefusedFirst) {
    const QString path =
        write("claims.dng", claimingSensor(fixtureBytes("raw_no_preview.dng"), 8000, 6000));
    const PeakAllocation peak(kPeakBound);
    for (const QSize shown : {QSize(), QSize(64, 48)}) {
        const PictureResult result = loadPicture(path, shown);
        EXPECT_EQ(result.failure, PictureFailure::NotAPicture);
        EXPECT_EQ(result.errorText, QString(failure_text::kDataCutShort));
    }
    EXPECT_FALSE(peak.exceeded());
}

}  // namespace
}  // namespace pictavo
