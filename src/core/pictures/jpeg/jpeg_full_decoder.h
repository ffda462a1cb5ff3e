#pragma once
// Decodes a baseline JPEG at full size on every core, pixel for pixel as
// the general route (Qt's JPEG reader over the system's JPEG library with
// its default settings: the accurate integer inverse DCT, "fancy"
// upsampling, its YCbCr to RGB) decodes it, so that a picture looks the same
// whichever route decoded it.
//
// The scan is split as the eighth decoder splits it: at its restart markers
// (jpeg_mcu_decoder.h), else into chunks whose runs fall into step with the
// true decode (jpeg_resync_scan.h). Each run of MCUs is decoded and
// transformed into planes of samples, then bands of rows are upsampled and
// converted to RGB at once (jpeg_upsample_colour.h). The result does not
// depend on how many threads did the work.
//
// What the general route would decode differently or not at all is left to
// it: progressive, arithmetic-coded, 12-bit, CMYK or RGB pictures, other
// sampling ratios, a file the library fails on (jpeg_library_rules.h), and a
// damaged or cut-short scan.

#include <QImage>
#include <optional>

#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// Whether the stream is one this decoder handles: sequential Huffman coded,
// 8 bits, grey or YCbCr in one scan, each component at full size or half
// its width or height or both.
bool canDecodeFull(const Stream& stream);

// The picture at its stored size (no EXIF turn): Format_Grayscale8 for
// grey, Format_RGB32 for colour. Empty when the stream or its data is one
// to leave to the general route (see above), when the header claims more
// blocks than the scan's bytes can hold (every block takes two bits at
// least), or when the picture and the decoder's planes would not fit the
// picture memory budget. Throws std::bad_alloc when memory cannot be had.
// The work is split for `threads` threads (0: as many as the cores, for a
// picture large enough to gain).
std::optional<QImage> decodeFull(const Stream& stream, const uchar* data, qsizetype size,
                                 int threads = 0);

}  // namespace pictavo::jpeg
