#include "core/pictures/jpeg/jpeg_chunked_scan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/pictures/jpeg/jpeg_data_bound.h"
#include "core/pictures/jpeg/jpeg_decode_workers.h"

namespace pictavo::jpeg {

namespace {

// The scan's stored bytes up to the marker that ends it (or the end of the
// data), and where its chunks begin: never between a 0xFF and the byte after
// it. Positions in it are bits of the stored bytes (BitReader::position).
struct Scan {
    const uchar* begin = nullptr;
    const uchar* end = nullptr;
    std::vector<const uchar*> chunkStarts;

    quint64 bits() const { return 8 * quint64(end - begin); }
    quint64 bitOf(const uchar* p) const { return 8 * quint64(p - begin); }
};

// The first marker in stored bytes, or `end`.
const uchar* firstMarker(const uchar* p, const uchar* end) {
    while (p < end) {
        const auto* ff = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(end - p)));
        if (!ff) return end;
        if (end - ff < 2 || ff[1] != 0x00) return ff;
        p = ff + 2;
    }
    return end;
}

// Splits stored bytes into `pieces` pieces of about one size, never between
// a 0xFF and the byte after it.
std::vector<const uchar*> piecesOf(const uchar* begin, const uchar* end, int pieces) {
    const auto stored = size_t(end - begin);
    std::vector<const uchar*> bounds(size_t(pieces) + 1, end);
    bounds[0] = begin;
    for (size_t piece = 1; piece < size_t(pieces); ++piece) {
        size_t at = std::max(stored * piece / size_t(pieces), size_t(bounds[piece - 1] - begin));
        if (at > 0 && at < stored && begin[at - 1] == 0xFF) ++at;
        bounds[piece] = begin + at;
    }
    return bounds;
}

// Looks for the marker that ends the scan in `chunks` pieces of the data at
// once, then splits the scan into its chunks.
Scan scanOf(const uchar* begin, const uchar* dataEnd, int chunks) {
    const std::vector<const uchar*> pieces = piecesOf(begin, dataEnd, chunks);
    std::vector<const uchar*> markers(static_cast<size_t>(chunks));
    runParts(chunks, [&](int piece) {
        markers[size_t(piece)] = firstMarker(pieces[size_t(piece)], pieces[size_t(piece) + 1]);
    });
    Scan scan{begin, dataEnd, {}};
    for (size_t piece = 0; piece < markers.size() && scan.end == dataEnd; ++piece)
        if (markers[piece] < pieces[piece + 1]) scan.end = markers[piece];
    std::vector<const uchar*> bounds = piecesOf(begin, scan.end, chunks);
    bounds.pop_back();
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());  // no empty chunks
    scan.chunkStarts = std::move(bounds);
    return scan;
}

// A reader from a position of the scan.
BitReader readerAt(const Scan& scan, quint64 position) {
    BitReader reader(scan.begin + position / 8, scan.end);
    reader.fill();
    reader.drop(int(position % 8));
    return reader;
}

// A block's first bit and place in the MCU in one number, ordered by the bit.
constexpr int kUnitBits = 4;  // an MCU has at most 10 blocks
// How far into its chunk a run notes where its blocks begin: runs fall into
// step within a few thousand bits (see the README), and a run that has not by
// here is taken for one that never does.
constexpr quint64 kStepWindowBits = quint64(1) << 18;
quint64 blockStart(quint64 bit, int unit) { return bit << kUnitBits | quint64(unit); }

// What one chunk's own run decoded from the chunk's first bit on, taking
// that bit for the start of an MCU.
struct ChunkRun {
    quint64 begin = 0;  // the chunk's bits, from begin to before end
    quint64 end = 0;
    std::vector<quint64> starts;  // of the blocks in the step window, as blockStart()
    std::vector<qint16> differences;
    quint64 next = 0;  // where the block after the last one begins
    int nextUnit = 0;
    bool failed = false;  // that block could not be decoded
};

void runChunk(const ScanLayout& layout, const Scan& scan, ChunkRun& run) {
    const quint64 total = quint64(layout.blockCount());
    const auto expected =
        quint64(double(total) * double(run.end - run.begin) / double(scan.bits()));
    // Never more than the chunk's bits can hold.
    const auto most = quint64(maxSequentialBlocks(qint64(run.end - run.begin) / 8 + 1));
    run.differences.reserve(size_t(std::min(expected + expected / 16 + 16, most)));
    const int units = int(layout.units.size());
    BitReader reader = readerAt(scan, run.begin);
    quint64 bit = run.begin;
    int unit = 0;
    // Where a block begins takes a walk over the reader's buffer: it is
    // worked out only in the step window and near the chunk's end. Elsewhere
    // the bytes the reader took in bound it: within the chunk, past the window.
    bool exact = true;
    while (!exact || bit < run.end) {
        int difference = 0;
        // No chunk holds more blocks than the whole scan.
        if (run.differences.size() > total ||
            !decodeBlock(layout, layout.units[size_t(unit)].component, reader, difference)) {
            run.failed = true;
            break;
        }
        if (exact && bit - run.begin < kStepWindowBits) run.starts.push_back(blockStart(bit, unit));
        run.differences.push_back(qint16(difference));
        unit = unit + 1 == units ? 0 : unit + 1;
        const quint64 taken = reader.storedBitsTaken(scan.begin);
        exact =
            reader.pastData() || taken >= run.end || taken < run.begin + kStepWindowBits + 2 * 64;
        if (exact) bit = reader.position(scan.begin);
    }
    run.next = bit;
    run.nextUnit = unit;
}

// The true decode, chunk after chunk: blocks decoded here from where the
// previous chunk ended until the chunk's own run began a block at the same
// bit and place, then the run's blocks.
std::optional<std::vector<qint16>> joinChunks(const ScanLayout& layout, const Scan& scan,
                                              const std::vector<ChunkRun>& runs,
                                              ChunkSynchronisation* synchronisation) {
    const quint64 total = quint64(layout.blockCount());
    const quint64 dataBits = scan.bits();
    const int units = int(layout.units.size());
    std::vector<qint16> differences;
    differences.reserve(size_t(total));
    quint64 bit = 0;
    int unit = 0;
    for (size_t chunk = 0; chunk < runs.size() && differences.size() < total; ++chunk) {
        const ChunkRun& run = runs[chunk];
        const bool last = chunk + 1 == runs.size();
        auto candidate = std::lower_bound(run.starts.begin(), run.starts.end(), blockStart(bit, 0));
        std::optional<BitReader> reader;
        bool inStep = false;
        while (differences.size() < total) {
            while (candidate != run.starts.end() && *candidate < blockStart(bit, 0)) ++candidate;
            inStep = candidate != run.starts.end() && *candidate == blockStart(bit, unit);
            if (inStep || (bit >= run.end && !last)) break;
            if (bit >= dataBits) return std::nullopt;  // cut short
            if (!reader) reader.emplace(readerAt(scan, bit));
            int difference = 0;
            if (!decodeBlock(layout, layout.units[size_t(unit)].component, *reader, difference))
                return std::nullopt;
            differences.push_back(qint16(difference));
            bit = reader->position(scan.begin);
            unit = unit + 1 == units ? 0 : unit + 1;
        }
        if (!inStep) continue;
        if (synchronisation && chunk > 0) (*synchronisation)[chunk - 1] = qint64(bit - run.begin);
        const auto first = size_t(candidate - run.starts.begin());
        const size_t taken =
            std::min(run.differences.size() - first, size_t(total) - differences.size());
        differences.insert(differences.end(), run.differences.begin() + qsizetype(first),
                           run.differences.begin() + qsizetype(first + taken));
        if (first + taken < run.differences.size()) {
            // All blocks decoded; the run began another one within its chunk,
            // so the last one ended inside the data.
            bit = run.end;
        } else {
            if (run.failed && differences.size() < total)
                return std::nullopt;  // the true decode fails at that block too
            bit = run.next;
            unit = run.nextUnit;
        }
    }
    // Blocks that read past the data are left to the decode from the start,
    // which knows how far it may read.
    if (differences.size() < total || bit > dataBits) return std::nullopt;
    return differences;
}

}  // namespace

std::optional<std::vector<qint16>> decodeDcDifferencesInChunks(
    const ScanLayout& layout, const uchar* scan, const uchar* dataEnd, int chunks,
    ChunkSynchronisation* synchronisation) {
    chunks = std::max(chunks, 1);
    if (synchronisation) synchronisation->assign(size_t(chunks - 1), -1);
    const Scan stored = scanOf(scan, dataEnd, chunks);
    // The differences are reserved by the header's count of blocks: only as
    // many as the scan's bytes can hold. (Blocks read past them are left to
    // the decode from the start anyway.)
    if (stored.end == stored.begin ||
        layout.blockCount() > maxSequentialBlocks(stored.end - stored.begin))
        return std::nullopt;
    std::vector<ChunkRun> runs(stored.chunkStarts.size());
    for (size_t chunk = 0; chunk < runs.size(); ++chunk) {
        runs[chunk].begin = stored.bitOf(stored.chunkStarts[chunk]);
        runs[chunk].end =
            chunk + 1 < runs.size() ? stored.bitOf(stored.chunkStarts[chunk + 1]) : stored.bits();
    }
    runParts(int(runs.size()), [&](int chunk) { runChunk(layout, stored, runs[size_t(chunk)]); });
    return joinChunks(layout, stored, runs, synchronisation);
}

}  // namespace pictavo::jpeg
