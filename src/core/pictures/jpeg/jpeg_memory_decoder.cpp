/*
 * Decodes a JPEG held in memory to a requested stored size. It tries the DC-only eighth decoder
 * first, then the Qt image reader, and attaches the stream's ICC profile to whichever picture
 * comes back.
 */
#include "core/pictures/jpeg/jpeg_memory_decoder.h"

#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_icc_profile.h"
#include "core/pictures/qt_image_reader.h"

namespace pictavo::jpeg {

namespace {

const uchar* dataOf(const QByteArray& bytes) {
    return reinterpret_cast<const uchar*>(bytes.constData());
}

std::optional<QImage> decodeAtEighth(const Stream& stream, const QByteArray& bytes,
                                     QSize storedTarget) {
    // The eighth route applies only when the target is at most an eighth of the stored size on
    // both sides, so at most 500 wide for a picture 4000 wide.
    if (!canDecodeEighth(stream) || storedTarget.width() * 8 > stream.width ||
        storedTarget.height() * 8 > stream.height)
        return std::nullopt;
    std::optional<QImage> eighth = decodeEighth(stream, dataOf(bytes), bytes.size());
    if (!eighth || eighth->size() == storedTarget) return eighth;
    // Any other eighth is scaled to the exact target without keeping its aspect.
    return eighth->scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

std::optional<QImage> decodeInMemory(const Stream& stream, const QByteArray& bytes,
                                     QSize storedTarget) {
    if (storedTarget.isEmpty()) return std::nullopt;
    std::optional<QImage> image = decodeAtEighth(stream, bytes, storedTarget);
    if (!image) image = readJpegWithQt(stream, bytes, storedTarget);
    if (image) attachStreamProfile(*image, stream.iccProfile);
    return image;
}

}  // namespace pictavo::jpeg
