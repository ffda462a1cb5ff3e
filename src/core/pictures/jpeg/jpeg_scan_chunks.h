#pragma once
// A scan's stored bytes, up to the marker that ends it, split into chunks
// for decoders that each start at a chunk's first bit (the full-size
// decode's runs, jpeg_resync_scan.h). As the chunked DC decode splits
// a scan (jpeg_chunked_scan.cpp), with a first chunk of its own size.

#include <QtGlobal>
#include <vector>

#include "core/pictures/jpeg/jpeg_bit_reader.h"

namespace pictavo::jpeg {

// Positions in a scan are bits of its stored bytes (BitReader::position).
struct ScanChunks {
    const uchar* begin = nullptr;
    const uchar* end = nullptr;        // the marker that ends the scan, or the data's end
    std::vector<const uchar*> starts;  // never between a 0xFF and the byte after it

    quint64 bits() const { return 8 * quint64(end - begin); }
    quint64 bitOf(const uchar* p) const { return 8 * quint64(p - begin); }
};

// The scan at `begin` in `chunks` chunks (fewer for a scan of few bytes),
// the first `firstShare` of its bytes and the others of one size. The
// marker that ends it is looked for in that many pieces of the data at
// once.
ScanChunks scanChunks(const uchar* begin, const uchar* dataEnd, int chunks, double firstShare);

// A reader from a position of the scan.
BitReader readerAt(const ScanChunks& scan, quint64 position);

}  // namespace pictavo::jpeg
