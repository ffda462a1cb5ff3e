#include "core/pictures/jpeg/jpeg_picture_source.h"

#include "core/pictures/decode_size.h"
#include "core/pictures/exif_orientation.h"
#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo {

namespace {

// The file's bytes. Read, not mapped: a mapped file that shrinks or whose
// card is pulled while it is decoded would end the program.
class FileBytes {
public:
    explicit FileBytes(QFile& file, qint64 limit = -1)
    {
        file.seek(0);
        bytes_ = limit < 0 ? file.readAll() : file.read(limit);
        if (file.error() != QFileDevice::NoError)
            bytes_.clear();
    }

    const uchar* data() const { return bytes_.isEmpty() ? nullptr : reinterpret_cast<const uchar*>(bytes_.constData()); }
    qsizetype size() const { return bytes_.size(); }

private:
    QByteArray bytes_;
};

QSize uprightSize(const jpeg::Stream& stream)
{
    const QSize stored(stream.width, stream.height);
    return orientationSwapsSides(stream.orientation) ? stored.transposed() : stored;
}

}  // namespace

std::optional<QSize> readJpegNaturalSize(QFile& file)
{
    // The frame header follows the application segments (EXIF with its
    // thumbnail at most 64 KiB); a file where it comes later goes the
    // general way.
    const FileBytes bytes(file, 512 * 1024);
    if (!bytes.data())
        return std::nullopt;
    const std::optional<jpeg::Stream> stream = jpeg::readStream(bytes.data(), bytes.size());
    if (!stream)
        return std::nullopt;
    return uprightSize(*stream);
}

std::optional<PictureResult> loadJpegAtEighth(QFile& file, QSize maxDecodeSize)
{
    const FileBytes bytes(file);
    if (!bytes.data())
        return std::nullopt;
    const std::optional<jpeg::Stream> stream = jpeg::readStream(bytes.data(), bytes.size());
    if (!stream || !jpeg::canDecodeEighth(*stream))
        return std::nullopt;

    const QSize stored(stream->width, stream->height);
    const QSize natural = uprightSize(*stream);
    const QSize target = fittedDecodeSize(natural, maxDecodeSize);
    const QSize storedTarget = orientationSwapsSides(stream->orientation) ? target.transposed() : target;
    if (storedTarget.width() * 8 > stored.width() || storedTarget.height() * 8 > stored.height())
        return std::nullopt;

    std::optional<QImage> eighth = jpeg::decodeEighth(*stream, bytes.data(), bytes.size());
    if (!eighth)
        return std::nullopt;
    QImage image = eighth->size() == storedTarget
                       ? *eighth
                       : eighth->scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PictureResult result;
    result.picture = Picture{applyExifOrientation(image, stream->orientation), natural, file.fileName()};
    return result;
}

}  // namespace pictavo
