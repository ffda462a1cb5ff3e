// The JPEG header reader and the 1/8 decoder, whose decode in parts (chunks
// of a scan without restart markers, runs of restart intervals) must give
// what the decode from the start gives, failure included. The decoder
// reserves only what the input's bytes can fill: a few megabytes for the
// longest input, whatever its header claims, so any allocation of 64 MB
// stops the fuzzer.

#include "core/pictures/jpeg/jpeg_eighth_decoder.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    pictavo::fuzz::appendFuzzerFlag(argc, argv, "-malloc_limit_mb=64");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo::jpeg;
    const std::optional<Stream> stream = readStream(data, qsizetype(size));
    if (!stream || !canDecodeEighth(*stream)) return 0;
    const std::optional<QImage> image = decodeEighth(*stream, data, qsizetype(size), 1);
    if (image &&
        (image->width() != (stream->width + 7) / 8 || image->height() != (stream->height + 7) / 8))
        abort();
    const int parts = 2 + int(size % 7);
    const std::optional<QImage> inParts = decodeEighth(*stream, data, qsizetype(size), parts);
    if (inParts.has_value() != image.has_value() || (image && *inParts != *image)) abort();
    return 0;
}
