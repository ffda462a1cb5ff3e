#pragma once
// What every part of a scan is decoded with, and the decoding of one block
// down to its DC difference.

#include <array>
#include <vector>

#include "core/pictures/jpeg/jpeg_huffman_decoder.h"

namespace pictavo::jpeg {

// One block of an MCU: its component and place in the component's share of
// the MCU.
struct Unit {
    int component;
    int dx;
    int dy;
};

// Read-only while decoding, so that parts of a scan can be decoded on
// several threads at once.
struct ScanLayout {
    bool interleaved = false;
    int mcuColumns = 0;
    int mcuRows = 0;
    int restartInterval = 0;
    std::vector<Unit> units;  // in the order of the scan
    std::array<HuffmanDecoder, 3> dc;
    std::array<HuffmanDecoder, 3> ac;
    std::array<int, 3> quantDc{};

    int mcuCount() const { return mcuColumns * mcuRows; }
    qint64 blockCount() const { return qint64(mcuCount()) * qint64(units.size()); }
};

// Decodes the DC difference of one block of `component` and steps over its
// AC coefficients; false for a bad code or size.
template <class Reader>
bool decodeBlock(const ScanLayout& layout, int component, Reader& reader, int& difference) {
    reader.ensure(32);
    const int magnitude = layout.dc[component].symbol(reader);
    if (magnitude < 0 || magnitude > 11) return false;
    difference = 0;
    if (magnitude) {
        reader.ensure(32);
        difference = extend(reader.take(magnitude), magnitude);
    }
    return layout.ac[component].skipBlock(reader);
}

}  // namespace pictavo::jpeg
