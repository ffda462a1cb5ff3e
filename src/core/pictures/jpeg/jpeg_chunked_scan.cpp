#include "core/pictures/jpeg/jpeg_chunked_scan.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/pictures/jpeg/jpeg_decode_workers.h"

namespace pictavo::jpeg {

namespace {

// The scan's data bytes without the zero stuffed after each 0xFF, up to the
// marker that ends the scan or the end of the data: the bits BitReader hands
// out.
struct Destuffed {
    std::unique_ptr<uchar[]> bytes;
    size_t size = 0;

    const uchar* begin() const { return bytes.get(); }
    const uchar* end() const { return bytes.get() + size; }
};

// Takes the stuffed zeros out of stored bytes, into `out` unless it is null;
// the size without them, up to a marker (whether one came is `marker`).
size_t destuffPiece(const uchar* p, const uchar* end, uchar* out, bool& marker) {
    size_t size = 0;
    marker = false;
    while (p < end) {
        const auto* ff = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(end - p)));
        const uchar* stop = ff ? ff : end;
        if (out) std::memcpy(out + size, p, size_t(stop - p));
        size += size_t(stop - p);
        if (!ff) break;
        if (end - ff < 2 || ff[1] != 0x00) {
            marker = true;
            break;
        }
        if (out) out[size] = 0xFF;
        ++size;
        p = ff + 2;
    }
    return size;
}

// Destuffs the scan in `pieces` pieces at once: first each piece's size,
// then each piece copied to its place.
Destuffed destuff(const uchar* scan, const uchar* end, int pieces) {
    const auto stored = size_t(end - scan);
    std::vector<const uchar*> bounds(size_t(pieces) + 1, end);
    bounds[0] = scan;
    for (size_t piece = 1; piece < size_t(pieces); ++piece) {
        size_t at = std::max(stored * piece / size_t(pieces), size_t(bounds[piece - 1] - scan));
        if (at > 0 && at < stored && scan[at - 1] == 0xFF) ++at;  // keep 0xFF with what follows
        bounds[piece] = scan + at;
    }
    std::vector<size_t> sizes(static_cast<size_t>(pieces));
    std::vector<char> markers(static_cast<size_t>(pieces));
    runParts(pieces, [&](int piece) {
        bool marker = false;
        sizes[size_t(piece)] =
            destuffPiece(bounds[size_t(piece)], bounds[size_t(piece) + 1], nullptr, marker);
        markers[size_t(piece)] = marker;
    });
    // The scan ends at the first marker.
    const auto used = size_t(std::find(markers.begin(), markers.end(), 1) - markers.begin()) + 1;
    std::vector<size_t> offsets(std::min(used, size_t(pieces)) + 1, 0);
    for (size_t piece = 0; piece + 1 < offsets.size(); ++piece)
        offsets[piece + 1] = offsets[piece] + sizes[piece];
    Destuffed data{std::make_unique_for_overwrite<uchar[]>(offsets.back()), offsets.back()};
    runParts(int(offsets.size() - 1), [&](int piece) {
        bool marker = false;
        destuffPiece(bounds[size_t(piece)], bounds[size_t(piece) + 1],
                     data.bytes.get() + offsets[size_t(piece)], marker);
    });
    return data;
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

void runChunk(const ScanLayout& layout, const Destuffed& data, ChunkRun& run) {
    const quint64 total = quint64(layout.blockCount());
    const auto expected =
        quint64(double(total) * double(run.end - run.begin) / (8.0 * double(data.size)));
    run.differences.reserve(size_t(expected + expected / 16 + 16));
    const int units = int(layout.units.size());
    DestuffedBitReader reader(data.begin(), data.end(), run.begin);
    quint64 bit = run.begin;
    int unit = 0;
    while (bit < run.end) {
        int difference = 0;
        // No chunk holds more blocks than the whole scan.
        if (run.differences.size() > total ||
            !decodeBlock(layout, layout.units[size_t(unit)].component, reader, difference)) {
            run.failed = true;
            break;
        }
        if (bit - run.begin < kStepWindowBits) run.starts.push_back(blockStart(bit, unit));
        run.differences.push_back(qint16(difference));
        bit = reader.position();
        unit = unit + 1 == units ? 0 : unit + 1;
    }
    run.next = bit;
    run.nextUnit = unit;
}

// The true decode, chunk after chunk: blocks decoded here from where the
// previous chunk ended until the chunk's own run began a block at the same
// bit and place, then the run's blocks.
std::optional<std::vector<qint16>> joinChunks(const ScanLayout& layout, const Destuffed& data,
                                              const std::vector<ChunkRun>& runs,
                                              ChunkSynchronisation* synchronisation) {
    const quint64 total = quint64(layout.blockCount());
    const quint64 dataBits = 8 * quint64(data.size);
    const int units = int(layout.units.size());
    std::vector<qint16> differences;
    differences.reserve(size_t(total));
    quint64 bit = 0;
    int unit = 0;
    for (size_t chunk = 0; chunk < runs.size() && differences.size() < total; ++chunk) {
        const ChunkRun& run = runs[chunk];
        const bool last = chunk + 1 == runs.size();
        auto candidate = std::lower_bound(run.starts.begin(), run.starts.end(), blockStart(bit, 0));
        std::optional<DestuffedBitReader> reader;
        bool inStep = false;
        while (differences.size() < total) {
            while (candidate != run.starts.end() && *candidate < blockStart(bit, 0)) ++candidate;
            inStep = candidate != run.starts.end() && *candidate == blockStart(bit, unit);
            if (inStep || (bit >= run.end && !last)) break;
            if (bit >= dataBits) return std::nullopt;  // cut short
            if (!reader) reader.emplace(data.begin(), data.end(), bit);
            int difference = 0;
            if (!decodeBlock(layout, layout.units[size_t(unit)].component, *reader, difference))
                return std::nullopt;
            differences.push_back(qint16(difference));
            bit = reader->position();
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
    const Destuffed data = destuff(scan, dataEnd, chunks);
    if (data.size == 0) return std::nullopt;
    chunks = int(std::min(size_t(chunks), data.size));  // no empty chunks
    std::vector<ChunkRun> runs(static_cast<size_t>(chunks));
    for (size_t chunk = 0; chunk < runs.size(); ++chunk) {
        runs[chunk].begin = 8 * (quint64(data.size) * chunk / runs.size());
        runs[chunk].end = 8 * (quint64(data.size) * (chunk + 1) / runs.size());
    }
    runParts(chunks, [&](int chunk) { runChunk(layout, data, runs[size_t(chunk)]); });
    return joinChunks(layout, data, runs, synchronisation);
}

}  // namespace pictavo::jpeg
