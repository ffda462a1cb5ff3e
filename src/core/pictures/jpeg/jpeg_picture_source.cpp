#include "core/pictures/jpeg/jpeg_picture_source.h"

#include <algorithm>
#include <new>

#include "core/pictures/decode_size.h"
#include "core/pictures/exif_orientation.h"
#include "core/pictures/jpeg/jpeg_data_bound.h"
#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_full_decoder.h"
#include "core/pictures/jpeg/jpeg_icc_profile.h"
#include "core/pictures/jpeg/jpeg_preview_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/raster_picture_source.h"
#include "system/read_buffer.h"

namespace pictavo {

namespace {

// The frame header follows the application segments (EXIF with its
// thumbnail at most 64 KiB); a file where it comes later goes the general
// way.
constexpr qint64 kHeaderRegionBytes = 512 * 1024;

// The file's bytes from its start, all of them or the first `limit`. Read,
// not mapped: a mapped file that shrinks or whose card is pulled while it is
// decoded would end the program.
class FileBytes {
public:
    explicit FileBytes(QFile& file, qint64 limit = -1) {
        const qint64 fileSize = file.size();
        const qint64 wanted = limit < 0 ? fileSize : std::min(limit, fileSize);
        if (wanted <= 0 || !file.seek(0)) return;
        ReadBuffer buffer(wanted);
        if (!buffer.data()) throw std::bad_alloc();  // the loader answers out of memory
        qint64 got = 0;
        while (got < wanted) {
            const qint64 read =
                file.read(reinterpret_cast<char*>(buffer.data()) + got, wanted - got);
            if (read <= 0) break;
            got += read;
        }
        if (file.error() != QFileDevice::NoError || got == 0) return;
        buffer_ = std::move(buffer);
        size_ = got;
    }

    const uchar* data() const { return size_ > 0 ? buffer_.data() : nullptr; }
    qsizetype size() const { return size_; }
    bool holdsWhole(const QFile& file) const { return size() == file.size(); }

    std::optional<jpeg::Stream> stream() const {
        if (!data()) return std::nullopt;
        return jpeg::readStream(data(), size());
    }

private:
    ReadBuffer buffer_;
    qsizetype size_ = 0;
};

QSize uprightSize(const jpeg::Stream& stream) {
    const QSize stored(stream.width, stream.height);
    return orientationSwapsSides(stream.orientation) ? stored.transposed() : stored;
}

QSize storedTargetFor(const jpeg::Stream& stream, QSize maxDecodeSize) {
    const QSize target = fittedDecodeSize(uprightSize(stream), maxDecodeSize);
    return orientationSwapsSides(stream.orientation) ? target.transposed() : target;
}

PictureResult pictureFrom(const QImage& stored, const jpeg::Stream& stream, const QFile& file) {
    QImage upright = applyExifOrientation(stored, stream.orientation);
    jpeg::attachStreamProfile(upright, stream.iccProfile);
    PictureResult result;
    result.picture = Picture{std::move(upright), uprightSize(stream), file.fileName(), {}};
    return result;
}

// From a preview the camera embedded; only for a picture shown smaller than
// its natural size.
std::optional<PictureResult> loadFromPreview(QFile& file, const jpeg::Stream& stream,
                                             QSize maxDecodeSize) {
    if (!maxDecodeSize.isValid() || stream.embedded.empty()) return std::nullopt;
    const QSize storedTarget = storedTargetFor(stream, maxDecodeSize);
    if (storedTarget == QSize(stream.width, stream.height)) return std::nullopt;
    const std::optional<QImage> image = jpeg::decodeFromPreview(file, stream, storedTarget);
    if (!image) return std::nullopt;
    return pictureFrom(*image, stream, file);
}

// The quick route; empty when it does not apply (the picture is shown larger
// than an eighth, or is progressive, damaged ...). `header` holds the header
// region, which `stream` was read from, until the route knows it will decode.
std::optional<PictureResult> loadAtEighth(QFile& file, FileBytes& header,
                                          const jpeg::Stream& stream, QSize maxDecodeSize) {
    if (!jpeg::canDecodeEighth(stream)) return std::nullopt;
    const QSize stored(stream.width, stream.height);
    const QSize storedTarget = storedTargetFor(stream, maxDecodeSize);
    if (storedTarget.width() * 8 > stored.width() || storedTarget.height() * 8 > stored.height())
        return std::nullopt;

    // The segments up to the scan lie within the header region, so the
    // stream read from it holds for the whole file.
    if (!header.holdsWhole(file)) header = FileBytes(file);
    if (!header.data()) return std::nullopt;
    std::optional<QImage> eighth = jpeg::decodeEighth(stream, header.data(), header.size());
    if (!eighth) return std::nullopt;
    const QImage image =
        eighth->size() == storedTarget
            ? *eighth
            : eighth->scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pictureFrom(image, stream, file);
}

// The full-size route, for a picture decoded at its natural size: its pixels
// are the general route's, decoded on every core. Empty when it does not
// apply (a picture decoded smaller, a progressive one, a damaged scan ...).
std::optional<PictureResult> loadAtFullSize(QFile& file, FileBytes& header,
                                            const jpeg::Stream& stream, QSize maxDecodeSize) {
    if (!jpeg::canDecodeFull(stream) ||
        storedTargetFor(stream, maxDecodeSize) != QSize(stream.width, stream.height))
        return std::nullopt;
    if (!header.holdsWhole(file)) header = FileBytes(file);
    if (!header.data()) return std::nullopt;
    std::optional<QImage> image = jpeg::decodeFull(stream, header.data(), header.size());
    if (!image) return std::nullopt;
    // Given its profile while it is not shared, the picture is not copied.
    jpeg::attachStreamProfile(*image, stream.iccProfile);
    return pictureFrom(*image, stream, file);
}

}  // namespace

std::optional<QSize> readJpegNaturalSize(QFile& file) {
    const std::optional<jpeg::Stream> stream = FileBytes(file, kHeaderRegionBytes).stream();
    if (!stream) return std::nullopt;
    return uprightSize(*stream);
}

PictureResult loadJpegPicture(QFile& file, QSize maxDecodeSize, DecodeQuality quality) {
    // The quick route holds the whole file while it decodes, and a JPEG
    // larger than the budget would decode larger still.
    if (!fileFitsPictureMemoryBudget(file.size()))
        return failedPicture(file.fileName(), PictureFailure::OutOfMemory,
                             failure_text::kPictureTooLarge);
    FileBytes header(file, kHeaderRegionBytes);
    const std::optional<jpeg::Stream> stream = header.stream();
    // Every decoder reserves its picture by the header's size: never more
    // than the file's bytes can fill.
    if (stream && !jpeg::dataCanHoldFrame(*stream, file.size()))
        return failedPicture(file.fileName(), PictureFailure::NotAPicture,
                             failure_text::kDataCutShort);
    if (stream && quality == DecodeQuality::Full) {
        if (std::optional<PictureResult> full = loadAtFullSize(file, header, *stream, maxDecodeSize))
            return std::move(*full);
    }
    if (stream && quality == DecodeQuality::Screen) {
        if (std::optional<PictureResult> preview = loadFromPreview(file, *stream, maxDecodeSize))
            return std::move(*preview);
        if (std::optional<PictureResult> quick = loadAtEighth(file, header, *stream, maxDecodeSize))
            return std::move(*quick);
    }
    return loadRasterPicture(file, "jpeg", maxDecodeSize);
}

}  // namespace pictavo
