// The JPEG header reader and the 1/8 decoder.

#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo::jpeg;
    const std::optional<Stream> stream = readStream(data, qsizetype(size));
    if (!stream || !canDecodeEighth(*stream)) return 0;
    const std::optional<QImage> image = decodeEighth(*stream, data, qsizetype(size));
    if (image &&
        (image->width() != (stream->width + 7) / 8 || image->height() != (stream->height + 7) / 8))
        abort();
    return 0;
}
