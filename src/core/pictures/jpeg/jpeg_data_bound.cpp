/*
 * Counts the 8x8 blocks a frame's header claims and checks that count against the most the bytes
 * from the scan's start on can hold: two bits a block for a sequential Huffman scan, one bit for a
 * progressive one.
 */
#include "core/pictures/jpeg/jpeg_data_bound.h"

#include <algorithm>

namespace pictavo::jpeg {

namespace {

qint64 ceilDiv(qint64 value, qint64 by) { return (value + by - 1) / by; }

}  // namespace

qint64 frameBlocks(const Stream& stream) {
    int maxH = 1;
    int maxV = 1;
    for (const Component& c : stream.components) {
        maxH = std::max(maxH, c.h);
        maxV = std::max(maxV, c.v);
    }
    qint64 blocks = 0;
    for (const Component& c : stream.components) {
        // Each component's size is scaled by its sampling against the largest: 100 samples wide at
        // h 1 of 2 gives 50, then 7 blocks.
        const qint64 width = ceilDiv(qint64(stream.width) * c.h, maxH);
        const qint64 height = ceilDiv(qint64(stream.height) * c.v, maxV);
        blocks += ceilDiv(width, 8) * ceilDiv(height, 8);
    }
    return blocks;
}

bool dataCanHoldFrame(const Stream& stream, qint64 size) {
    // No floor for the coding, or the scan lies past what was read.
    if ((!stream.baselineHuffman && !stream.progressiveHuffman) || stream.scanOffset <= 0)
        return true;
    if (stream.scanOffset >= size) return false;
    const qint64 stored = size - stream.scanOffset;
    const qint64 most = stream.baselineHuffman ? maxSequentialBlocks(stored) : stored * 8;
    return frameBlocks(stream) <= most;
}

}  // namespace pictavo::jpeg
