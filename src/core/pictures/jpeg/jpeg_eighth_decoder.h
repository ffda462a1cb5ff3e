#pragma once
// Decodes a baseline JPEG at one eighth of its width and height from the DC
// coefficient of each block alone. That is exactly what a JPEG decoder
// computes for the brightness when it scales by 1/8, but without storing or
// transforming the other 63 coefficients of every block, which makes a photo
// shown small open in about half the time. Colour planes stored at half
// resolution are widened by repeating samples.

#include <QImage>
#include <optional>

#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// Whether the stream is one this decoder handles: sequential Huffman coded,
// 8 bits, grey or three colour components, all in one scan.
bool canDecodeEighth(const Stream& stream);

// The picture at ceil(width / 8) x ceil(height / 8), as stored (no EXIF turn);
// empty for damaged or truncated data. A scan with restart markers is split
// at them into `threads` parts decoded at once (0: as many as the cores, for
// a picture large enough to gain); the result is the same either way.
std::optional<QImage> decodeEighth(const Stream& stream, const uchar* data, qsizetype size,
                                   int threads = 0);

}  // namespace pictavo::jpeg
