#pragma once
// Decodes a scan without restart markers in several chunks at once.
//
// Huffman codes fall into step by themselves: a decoder started at any bit
// of the scan soon finds the true boundaries of the blocks. Each chunk of the
// scan's bytes is decoded from its first bit as if a block began there, and
// where each block began (bit and place in the MCU) is noted with the block's
// DC difference. Then, chunk after chunk, the true decode goes on from where
// the previous chunk ended, up to the first block that the chunk's own run
// also began at the same bit and place: from there the two runs are one, and
// the chunk's results stand. A chunk whose run never falls into step is
// decoded whole by this second pass. The DC values, which depend on all the
// differences before them, are summed afterwards.

#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_scan_layout.h"

namespace pictavo::jpeg {

// For each chunk after the first: how many bits after the chunk's first bit
// its own run fell into step with the true decode; -1 for one that never did
// (or lies past the end of the scan).
using ChunkSynchronisation = std::vector<qint64>;

// The DC difference of every block of the scan in scan order, decoded from
// the entropy-coded data at `scan` in `chunks` chunks at once; the same
// differences as a decode from the start. Empty when the scan cannot be
// decoded so (damaged or cut short): the decode from the start
// then says what the scan holds.
std::optional<std::vector<qint16>> decodeDcDifferencesInChunks(
    const ScanLayout& layout, const uchar* scan, const uchar* dataEnd, int chunks,
    ChunkSynchronisation* synchronisation = nullptr);

}  // namespace pictavo::jpeg
