/*
 * Reads the natural size of a JPEG and decodes it cheaply at an eighth of its stored size, both
 * through a read-only memory map of the open file. Each call maps the file, parses its stream
 * header, and takes the EXIF orientation into account: sizes are reported upright, while the
 * eighth decode is checked and scaled in the stored orientation and only turned upright at the
 * end.
 */
#include "core/picture/jpeg_picture_source.h"

#include "core/picture/decode_size.h"
#include "core/picture/exif_orientation.h"
#include "core/picture/jpeg_eighth_decoder.h"
#include "core/picture/jpeg_stream.h"

namespace pictavo {

namespace {

// The file's bytes, mapped for as long as this lives.
class MappedFile {
public:
    // An empty file is never mapped, and a failed map also leaves data_ null; callers treat both
    // as "not readable".
    explicit MappedFile(QFile& file) : file_(file), data_(file.size() > 0 ? file.map(0, file.size()) : nullptr) {}
    ~MappedFile()
    {
        if (data_)
            file_.unmap(data_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uchar* data() const { return data_; }
    // Reports 0 when nothing is mapped, so a parser never sees the file's length without its
    // bytes.
    qsizetype size() const { return data_ ? file_.size() : 0; }

private:
    QFile& file_;
    uchar* data_;
};

QSize uprightSize(const jpeg::Stream& stream)
{
    const QSize stored(stream.width, stream.height);
    return orientationSwapsSides(stream.orientation) ? stored.transposed() : stored;
}

}  // namespace

std::optional<QSize> readJpegNaturalSize(QFile& file)
{
    const MappedFile mapped(file);
    if (!mapped.data())
        return std::nullopt;
    const std::optional<jpeg::Stream> stream = jpeg::readStream(mapped.data(), mapped.size());
    if (!stream)
        return std::nullopt;
    return uprightSize(*stream);
}

std::optional<PictureResult> loadJpegAtEighth(QFile& file, QSize maxDecodeSize)
{
    const MappedFile mapped(file);
    if (!mapped.data())
        return std::nullopt;
    const std::optional<jpeg::Stream> stream = jpeg::readStream(mapped.data(), mapped.size());
    if (!stream || !jpeg::canDecodeEighth(*stream))
        return std::nullopt;

    const QSize stored(stream->width, stream->height);
    const QSize natural = uprightSize(*stream);
    const QSize target = fittedDecodeSize(natural, maxDecodeSize);
    const QSize storedTarget = orientationSwapsSides(stream->orientation) ? target.transposed() : target;
    // Declines when an eighth of the stored size is smaller than the target on either side, since
    // the result would have to be enlarged. Stored 4000x3000 with a side-swapping orientation and
    // a target of 300x400 gives storedTarget 400x300: 3200 ≤ 4000 and 2400 ≤ 3000, so it proceeds.
    if (storedTarget.width() * 8 > stored.width() || storedTarget.height() * 8 > stored.height())
        return std::nullopt;

    std::optional<QImage> eighth = jpeg::decodeEighth(*stream, mapped.data(), mapped.size());
    if (!eighth)
        return std::nullopt;
    // In that example the 500x375 eighth is scaled to 400x300, then turned upright to 300x400.
    QImage image = eighth->size() == storedTarget
                       ? *eighth
                       : eighth->scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PictureResult result;
    result.picture = Picture{applyExifOrientation(image, stream->orientation), natural, file.fileName()};
    return result;
}

}  // namespace pictavo
