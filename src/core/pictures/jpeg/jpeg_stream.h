#pragma once
// The marker segments of a JPEG file up to its first scan: what a decoder
// needs to know before the entropy-coded data begins.

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_previews.h"

namespace pictavo::jpeg {

struct HuffmanTable {
    bool defined = false;
    std::array<quint8, 17> counts{};  // counts[l]: number of codes of length l
    std::vector<quint8> symbols;
};

struct Component {
    int id = 0;
    int h = 1;  // sampling factors
    int v = 1;
    int quantTable = 0;
    int dcTable = 0;  // from the scan header
    int acTable = 0;
};

struct Stream {
    int width = 0;
    int height = 0;
    int precision = 8;
    bool baselineHuffman = false;  // SOF0 or SOF1: sequential, Huffman coded
    bool progressiveHuffman = false;  // SOF2
    std::vector<Component> components;
    std::array<std::array<quint16, 64>, 4> quant{};
    std::array<bool, 4> quantDefined{};
    std::array<HuffmanTable, 4> dcTables;
    std::array<HuffmanTable, 4> acTables;
    int restartInterval = 0;
    int adobeTransform = -1;  // -1: no Adobe segment
    bool jfif = false;
    int orientation = 1;      // EXIF orientation, 1 to 8
    std::vector<int> scanComponents;  // indexes into `components`, in scan order
    qsizetype scanOffset = 0;  // first byte of entropy-coded data; 0 when no scan
    std::vector<EmbeddedPicture> embedded;  // previews and thumbnails, in file order of segments
    QByteArray iccProfile;  // the colour profile of the APP2 ICC chunks; empty for none
};

// Reads the segments from the start of `data`. Gives up (empty) when the data
// is not a JPEG or its frame header is missing or damaged; stops at the first
// scan.
std::optional<Stream> readStream(const uchar* data, qsizetype size);

}  // namespace pictavo::jpeg
