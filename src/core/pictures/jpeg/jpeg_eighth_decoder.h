#pragma once
// Decodes a baseline JPEG at one eighth of its width and height from the DC
// coefficient of each block alone. That is exactly what a JPEG decoder
// computes for the brightness when it scales by 1/8, but without storing or
// transforming the other 63 coefficients of every block, which makes a photo
// shown small open in about half the time. Colour planes stored at half
// resolution are widened by repeating samples.

#include <QImage>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// Whether the stream is one this decoder handles: sequential Huffman coded,
// 8 bits, grey or three colour components, all in one scan.
bool canDecodeEighth(const Stream& stream);

// The picture at ceil(width / 8) x ceil(height / 8), as stored (no EXIF turn);
// empty for damaged or truncated data. The scan is decoded in `threads` parts
// at once (0: as many as the cores, for a picture large enough to gain): runs
// of whole restart intervals, or without restart markers, chunks of its bytes
// decoded speculatively. The result is the same either way.
std::optional<QImage> decodeEighth(const Stream& stream, const uchar* data, qsizetype size,
                                   int threads = 0);

// For measuring: how many bits each chunk after the first took to fall into
// step with the true decode when the scan, one without restart markers, is
// decoded in `chunks` chunks; -1 for a chunk that never did. Empty for a
// stream with restart markers or one not decoded here.
std::vector<qint64> chunkSynchronisation(const Stream& stream, const uchar* data, qsizetype size,
                                         int chunks);

}  // namespace pictavo::jpeg
