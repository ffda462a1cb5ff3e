/*
 * Finds where a scan's stored bytes end and splits them into chunk starts. The data is first cut
 * into even pieces, and each piece is searched for a marker on its own. The earliest marker ends
 * the scan, and the bytes before it are cut again with the caller's first share.
 */
#include "core/pictures/jpeg/jpeg_scan_chunks.h"

#include <algorithm>
#include <cstring>

#include "core/pictures/jpeg/jpeg_decode_workers.h"

namespace pictavo::jpeg {

namespace {

// The first marker in stored bytes, or `end`.
const uchar* firstMarker(const uchar* p, const uchar* end) {
    // A 0xFF followed by 0x00 is stuffing and is skipped; any other pair, or a 0xFF as the range's
    // last byte, counts as a marker.
    while (p < end) {
        const auto* ff = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(end - p)));
        if (!ff) return end;
        if (end - ff < 2 || ff[1] != 0x00) return ff;
        p = ff + 2;
    }
    return end;
}

// Splits stored bytes into `pieces` pieces, the first `firstShare` of them
// and the others of one size, never between a 0xFF and the byte after it.
std::vector<const uchar*> piecesOf(const uchar* begin, const uchar* end, int pieces,
                                   double firstShare) {
    const auto stored = size_t(end - begin);
    const auto first = size_t(double(stored) * firstShare);
    std::vector<const uchar*> bounds(size_t(pieces) + 1, end);
    bounds[0] = begin;
    for (size_t piece = 1; piece < size_t(pieces); ++piece) {
        // 1000 bytes, share 0.25 and 4 pieces give bounds 0, 250, 500, 750, 1000; with one piece
        // the loop never runs, so the divisor is never zero.
        const size_t even = first + (stored - first) * (piece - 1) / size_t(pieces - 1);
        size_t at = std::max(even, size_t(bounds[piece - 1] - begin));
        // Stepping past the byte after a 0xFF keeps a stuffed pair inside one piece.
        if (at > 0 && at < stored && begin[at - 1] == 0xFF) ++at;
        bounds[piece] = begin + at;
    }
    return bounds;
}

}  // namespace

ScanChunks scanChunks(const uchar* begin, const uchar* dataEnd, int chunks, double firstShare) {
    chunks = std::max(chunks, 1);
    const std::vector<const uchar*> pieces = piecesOf(begin, dataEnd, chunks, 1.0 / chunks);
    std::vector<const uchar*> markers(static_cast<size_t>(chunks));
    runParts(chunks, [&](int piece) {
        markers[size_t(piece)] = firstMarker(pieces[size_t(piece)], pieces[size_t(piece) + 1]);
    });
    ScanChunks scan{begin, dataEnd, {}};
    for (size_t piece = 0; piece < markers.size() && scan.end == dataEnd; ++piece)
        if (markers[piece] < pieces[piece + 1]) scan.end = markers[piece];
    std::vector<const uchar*> bounds = piecesOf(begin, scan.end, chunks, firstShare);
    bounds.pop_back();
    // Tiny scans make neighbouring bounds equal; dropping them leaves fewer chunks.
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());  // no empty chunks
    scan.starts = std::move(bounds);
    return scan;
}

BitReader readerAt(const ScanChunks& scan, quint64 position) {
    BitReader reader(scan.begin + position / 8, scan.end);
    reader.fill();
    // Position 19 starts at byte 2 and drops 3 bits.
    reader.drop(int(position % 8));
    return reader;
}

}  // namespace pictavo::jpeg
