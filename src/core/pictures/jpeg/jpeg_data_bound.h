#pragma once
// What a JPEG's entropy-coded data can hold, against what its header claims:
// no decoder reserves room for blocks that the file's own bytes cannot fill.
// A Huffman code is at least one bit long, so a block of a sequential scan
// takes at least two bits (its DC code and, at the least, the end-of-block
// code), and a block of a progressive picture at least one (its DC code in
// the first scan that holds its component). Arithmetic-coded and lossless
// pictures have no such floor, and no bound here.

#include <QtGlobal>

#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// The most blocks that `bytes` stored bytes of a sequential Huffman-coded
// scan can hold (markers and stuffed zeros count as data: the bound only
// grows with them).
constexpr qint64 maxSequentialBlocks(qint64 bytes) { return bytes > 0 ? bytes * 8 / 2 : 0; }

// The blocks the frame of `stream` claims, every component's together.
qint64 frameBlocks(const Stream& stream);

// Whether data of `size` bytes, whose segments `stream` was read from (the
// scan begins at stream.scanOffset), can hold every block its frame claims.
// True where that cannot be told: a coding without a floor, or a scan that
// begins past the bytes the stream was read from.
bool dataCanHoldFrame(const Stream& stream, qint64 size);

}  // namespace pictavo::jpeg
