// The full-size JPEG decoder on any input: its decode in parts (restart
// intervals, chunks of a scan without restart markers) must give what its
// one-thread decode gives, failure included; and a picture it gives must be
// the general route's (Qt's JPEG reader), pixel for pixel.

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include "core/pictures/jpeg/jpeg_full_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "fuzz_support.h"

namespace {

// Larger pictures take long to decode twice, and ask nothing new.
constexpr qint64 kLargestPixels = qint64(1) << 22;

QImage generalRoute(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    reader.setQuality(75);
    QImage image = reader.read();
    image.setColorSpace(QColorSpace());
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pictavo::fuzz::ensureGuiApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo::jpeg;
    const std::optional<Stream> stream = readStream(data, qsizetype(size));
    if (!stream || !canDecodeFull(*stream) ||
        qint64(stream->width) * stream->height > kLargestPixels)
        return 0;
    const std::optional<QImage> image = decodeFull(*stream, data, qsizetype(size), 1);
    if (image && (image->width() != stream->width || image->height() != stream->height)) abort();
    const int threads = 2 + int(size % 7);
    const std::optional<QImage> inParts = decodeFull(*stream, data, qsizetype(size), threads);
    if (inParts.has_value() != image.has_value() || (image && *inParts != *image)) abort();
    if (image && *image != generalRoute(pictavo::fuzz::bytesOf(data, size))) abort();
    return 0;
}
