#include "core/pictures/jpeg/jpeg_scan_checkpoints.h"

#include <algorithm>
#include <cstring>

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

// Splits stored bytes into `pieces` pieces, the first `firstShare` of them
// and the others of one size, never between a 0xFF and the byte after it.
std::vector<const uchar*> piecesOf(const uchar* begin, const uchar* end, int pieces,
                                   double firstShare) {
    const auto stored = size_t(end - begin);
    const auto first = size_t(double(stored) * firstShare);
    std::vector<const uchar*> bounds(size_t(pieces) + 1, end);
    bounds[0] = begin;
    for (size_t piece = 1; piece < size_t(pieces); ++piece) {
        const size_t even = first + (stored - first) * (piece - 1) / size_t(pieces - 1);
        size_t at = std::max(even, size_t(bounds[piece - 1] - begin));
        if (at > 0 && at < stored && begin[at - 1] == 0xFF) ++at;
        bounds[piece] = begin + at;
    }
    return bounds;
}

// Looks for the marker that ends the scan in `chunks` pieces of the data at
// once, then splits the scan into its chunks.
Scan scanOf(const uchar* begin, const uchar* dataEnd, int chunks, double firstShare) {
    const std::vector<const uchar*> pieces = piecesOf(begin, dataEnd, chunks, 1.0 / chunks);
    std::vector<const uchar*> markers(static_cast<size_t>(chunks));
    runParts(chunks, [&](int piece) {
        markers[size_t(piece)] = firstMarker(pieces[size_t(piece)], pieces[size_t(piece) + 1]);
    });
    Scan scan{begin, dataEnd, {}};
    for (size_t piece = 0; piece < markers.size() && scan.end == dataEnd; ++piece)
        if (markers[piece] < pieces[piece + 1]) scan.end = markers[piece];
    std::vector<const uchar*> bounds = piecesOf(begin, scan.end, chunks, firstShare);
    bounds.pop_back();
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());  // no empty chunks
    scan.chunkStarts = std::move(bounds);
    return scan;
}

BitReader readerAt(const Scan& scan, quint64 position) {
    BitReader reader(scan.begin + position / 8, scan.end);
    reader.fill();
    reader.drop(int(position % 8));
    return reader;
}

// A block's first bit and place in the MCU in one number, ordered by the bit.
constexpr int kUnitBits = 4;  // an MCU has at most 10 blocks
// How far into its chunk a run notes where its blocks begin: runs fall into
// step within a few thousand bits, and a run that has not by here is taken
// for one that never does.
constexpr quint64 kStepWindowBits = quint64(1) << 18;
quint64 blockStart(quint64 bit, int unit) { return bit << kUnitBits | quint64(unit); }

// DC differences summed per component. 64 bits: a run's blocks before it
// falls into step may be anything.
using Sums = std::array<qint64, 3>;

Sums plus(Sums a, const Sums& b, const Sums& minus) {
    for (size_t c = 0; c < a.size(); ++c) a[c] += b[c] - minus[c];
    return a;
}

struct RunCheckpoint {
    qint64 block = 0;  // counted from the run's first block
    quint64 bit = 0;
    Sums sums{};  // of the run's blocks before it
};

// What one chunk's own run decoded from the chunk's first bit on, taking
// that bit for the start of an MCU.
struct ChunkRun {
    quint64 begin = 0;  // the chunk's bits, from begin to before end
    quint64 end = 0;
    std::vector<quint64> starts;  // of its first blocks, in the step window, as blockStart()
    std::vector<Sums> startSums;  // the sums before each of them
    std::vector<RunCheckpoint> checkpoints;  // at an MCU's first block, one MCU in `spacing`
    qint64 blocks = 0;
    Sums sums{};
    quint64 next = 0;  // where the block after the last one begins
    int nextUnit = 0;
    bool failed = false;  // that block could not be decoded
};

void runChunk(const ScanLayout& layout, const Scan& scan, int spacing, ChunkRun& run) {
    const qint64 total = layout.blockCount();
    const int units = int(layout.units.size());
    BitReader reader = readerAt(scan, run.begin);
    quint64 bit = run.begin;
    int unit = 0;
    qint64 mcus = 0;
    // Where a block begins takes a walk over the reader's buffer: it is
    // worked out only in the step window, at checkpoints and near the
    // chunk's end. Elsewhere the bytes the reader took in bound it.
    bool exact = true;
    while (!exact || bit < run.end) {
        if (run.blocks > total) {  // no chunk holds more blocks than the whole scan
            run.failed = true;
            break;
        }
        if (unit == 0 && mcus % spacing == 0)
            run.checkpoints.push_back(
                {run.blocks, exact ? bit : reader.position(scan.begin), run.sums});
        if (exact && bit - run.begin < kStepWindowBits) {
            run.starts.push_back(blockStart(bit, unit));
            run.startSums.push_back(run.sums);
        }
        const int component = layout.units[size_t(unit)].component;
        int difference = 0;
        if (!decodeBlock(layout, component, reader, difference)) {
            run.failed = true;
            break;
        }
        run.sums[size_t(component)] += difference;
        ++run.blocks;
        if (++unit == units) {
            unit = 0;
            ++mcus;
        }
        const quint64 taken = reader.storedBitsTaken(scan.begin);
        exact =
            reader.pastData() || taken >= run.end || taken < run.begin + kStepWindowBits + 2 * 64;
        if (exact) bit = reader.position(scan.begin);
    }
    run.next = bit;
    run.nextUnit = unit;
}

// The checkpoints of the true decode, which goes on chunk after chunk from
// where the previous one ended: blocks decoded here until the chunk's own
// run began a block at the same bit and place, then the run's checkpoints
// from there, moved to the true block numbers and sums.
class Join {
public:
    Join(const ScanLayout& layout, const Scan& scan, int spacing, const McuStart& reached)
        : layout_(layout),
          scan_(scan),
          spacing_(spacing),
          units_(int(layout.units.size())),
          bit_(reached.bit),
          block_(qint64(reached.mcu) * units_) {
        for (size_t c = 0; c < sums_.size(); ++c) sums_[c] = reached.predictors[c];
        starts_.push_back(reached);
    }

    std::optional<std::vector<McuStart>> run(const std::vector<ChunkRun>& runs) {
        const qint64 total = layout_.blockCount();
        for (size_t chunk = 1; chunk < runs.size() && block_ < total; ++chunk)
            if (!follow(runs[chunk], chunk + 1 == runs.size())) return std::nullopt;
        // Blocks that read past the data are left to the decode from the
        // start, which knows how far it may read.
        if (block_ < total || bit_ > scan_.bits()) return std::nullopt;
        return starts_;
    }

private:
    bool follow(const ChunkRun& run, bool last) {
        const qint64 total = layout_.blockCount();
        auto candidate =
            std::lower_bound(run.starts.begin(), run.starts.end(), blockStart(bit_, 0));
        std::optional<BitReader> reader;
        bool inStep = false;
        while (block_ < total) {
            while (candidate != run.starts.end() && *candidate < blockStart(bit_, 0)) ++candidate;
            inStep = candidate != run.starts.end() && *candidate == blockStart(bit_, unit_);
            if (inStep || (bit_ >= run.end && !last)) break;
            if (bit_ >= scan_.bits()) return false;  // cut short
            if (unit_ == 0 && (block_ / units_) % spacing_ == 0 &&
                block_ > qint64(starts_.back().mcu) * units_ && !note(block_, bit_, sums_))
                return false;
            if (!reader) reader.emplace(readerAt(scan_, bit_));
            const int component = layout_.units[size_t(unit_)].component;
            int difference = 0;
            if (!decodeBlock(layout_, component, *reader, difference)) return false;
            sums_[size_t(component)] += difference;
            ++block_;
            bit_ = reader->position(scan_.begin);
            unit_ = unit_ + 1 == units_ ? 0 : unit_ + 1;
        }
        if (!inStep) return true;
        const auto first = qint64(candidate - run.starts.begin());
        const qint64 offset = block_ - first;
        const Sums& base = run.startSums[size_t(first)];
        for (const RunCheckpoint& checkpoint : run.checkpoints) {
            if (checkpoint.block < first || checkpoint.block + offset >= total ||
                checkpoint.block + offset <= qint64(starts_.back().mcu) * units_)
                continue;
            if (!note(checkpoint.block + offset, checkpoint.bit,
                      plus(sums_, checkpoint.sums, base)))
                return false;
        }
        if (run.blocks + offset > total) {
            // All blocks decoded; the run began another one within its chunk,
            // so the last one ended inside the data.
            block_ = total;
            bit_ = run.end;
            return true;
        }
        // A run that failed after falling into step: the true decode fails
        // at that block too.
        if (run.failed && run.blocks + offset < total) return false;
        block_ = run.blocks + offset;
        bit_ = run.next;
        unit_ = run.nextUnit;
        sums_ = plus(sums_, run.sums, base);
        return true;
    }

    // A checkpoint at the first block of an MCU. DC predictors beyond 16
    // bits are beyond what the full decode takes: it would fail there.
    bool note(qint64 block, quint64 bit, const Sums& sums) {
        McuStart start;
        start.mcu = int(block / units_);
        start.bit = bit;
        for (size_t c = 0; c < sums.size(); ++c) {
            if (sums[c] < -32768 || sums[c] > 32767) return false;
            start.predictors[c] = int(sums[c]);
        }
        starts_.push_back(start);
        return true;
    }

    const ScanLayout& layout_;
    const Scan& scan_;
    const int spacing_;
    const int units_;
    quint64 bit_;
    int unit_ = 0;
    qint64 block_;
    Sums sums_{};
    std::vector<McuStart> starts_;
};

}  // namespace

struct ScanCheckpoints::Chunks {
    const ScanLayout& layout;
    Scan scan;
    std::vector<ChunkRun> runs;
};

ScanCheckpoints::ScanCheckpoints(const ScanLayout& layout, const uchar* scan, const uchar* dataEnd,
                                 int chunks, double firstShare)
    : chunks_(new Chunks{layout, scanOf(scan, dataEnd, std::max(chunks, 1), firstShare), {}}) {
    const Scan& stored = chunks_->scan;
    if (stored.end == stored.begin) return;
    std::vector<ChunkRun>& runs = chunks_->runs;
    runs.resize(stored.chunkStarts.size());
    for (size_t chunk = 0; chunk < runs.size(); ++chunk) {
        runs[chunk].begin = stored.bitOf(stored.chunkStarts[chunk]);
        runs[chunk].end =
            chunk + 1 < runs.size() ? stored.bitOf(stored.chunkStarts[chunk + 1]) : stored.bits();
    }
}

ScanCheckpoints::~ScanCheckpoints() = default;

int ScanCheckpoints::chunks() const { return int(chunks_->runs.size()); }

quint64 ScanCheckpoints::chunkStart(int chunk) const { return chunks_->runs[size_t(chunk)].begin; }

void ScanCheckpoints::run(int chunk, int spacing) {
    runChunk(chunks_->layout, chunks_->scan, std::max(spacing, 1), chunks_->runs[size_t(chunk)]);
}

std::optional<std::vector<McuStart>> ScanCheckpoints::join(const McuStart& reached,
                                                           int spacing) const {
    return Join(chunks_->layout, chunks_->scan, std::max(spacing, 1), reached).run(chunks_->runs);
}

}  // namespace pictavo::jpeg
