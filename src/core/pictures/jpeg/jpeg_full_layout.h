#pragma once
// What the full-size decoder knows of a stream before it decodes: the
// scan's layout, the tables of each component and where each component's
// blocks go in its plane of samples.

#include <QtGlobal>
#include <array>
#include <optional>

#include "core/pictures/jpeg/jpeg_block_decoder.h"
#include "core/pictures/jpeg/jpeg_scan_layout.h"
#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo::jpeg {

// One component's samples as the inverse transform writes them: whole
// blocks, `stride` bytes a row.
struct PlaneGeometry {
    int blocksWide = 0;
    int blocksHigh = 0;
    int h = 1;  // its blocks in an MCU of an interleaved scan
    int v = 1;
    int width = 0;  // the samples that belong to the picture
    int height = 0;
    qsizetype stride() const { return qsizetype(blocksWide) * 8; }
    qsizetype bytes() const { return stride() * qsizetype(blocksHigh) * 8; }
};

struct FullLayout {
    ScanLayout scan;  // MCUs and their units; its codes are not built (dc and ac here)
    int components = 0;
    int maxH = 1;
    int maxV = 1;
    std::array<CoefficientCodes, 3> dc;
    std::array<CoefficientCodes, 3> ac;
    std::array<ZigzagQuant, 3> quant;
    std::array<PlaneGeometry, 3> planes;
};

// Empty when the stream is not one the full-size decoder handles (see
// canDecodeFull()) or a Huffman table is broken.
std::optional<FullLayout> fullLayoutOf(const Stream& stream);

}  // namespace pictavo::jpeg
