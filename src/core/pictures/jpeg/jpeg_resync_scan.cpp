#include "core/pictures/jpeg/jpeg_resync_scan.h"

#include <algorithm>

#include "core/pictures/jpeg/jpeg_block_store.h"
#include "core/pictures/jpeg/jpeg_scan_chunks.h"

namespace pictavo::jpeg {

namespace {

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

// A run's block where its stored blocks may be split among threads.
struct RunCheckpoint {
    qint64 block = 0;  // counted from the run's first block
    qsizetype at = 0;
    Sums sums{};  // of the run's blocks before it
};

// What one chunk's own run decoded from the chunk's first bit on, taking
// that bit for the start of an MCU.
struct ChunkRun {
    quint64 begin = 0;  // the chunk's bits, from begin to before end
    quint64 end = 0;
    BlockStore store;
    std::vector<quint64> starts;  // of its first blocks, in the step window, as blockStart()
    std::vector<Sums> startSums;  // the sums before each of them
    std::vector<qsizetype> startsAt;
    std::vector<RunCheckpoint> checkpoints;  // one block in `spacing`
    qint64 blocks = 0;
    Sums sums{};
    quint64 next = 0;  // where the block after the last one begins
    int nextUnit = 0;
    bool failed = false;  // that block could not be decoded
};

[[gnu::flatten]] void runChunk(const FullLayout& layout, const ScanChunks& scan, qint64 spacing,
                               ChunkRun& run) {
    const ScanLayout& scanLayout = layout.scan;
    const qint64 total = scanLayout.blockCount();
    const int units = int(scanLayout.units.size());
    BitReader reader = readerAt(scan, run.begin);
    quint64 bit = run.begin;
    int unit = 0;
    // Where a block begins takes a walk over the reader's buffer: it is
    // worked out only in the step window and near the chunk's end.
    // Elsewhere the bytes the reader took in bound it.
    bool exact = true;
    while (!exact || bit < run.end) {
        if (run.blocks > total) {  // no chunk holds more blocks than the whole scan
            run.failed = true;
            break;
        }
        // With its memory full the run ends here, a block early: the true
        // decode takes up the rest.
        if (!run.store.beginBlock()) {
            if (!exact) bit = reader.position(scan.begin);
            break;
        }
        const qsizetype at = run.store.position();
        if (run.blocks % spacing == 0) run.checkpoints.push_back({run.blocks, at, run.sums});
        if (exact && bit - run.begin < kStepWindowBits) {
            run.starts.push_back(blockStart(bit, unit));
            run.startSums.push_back(run.sums);
            run.startsAt.push_back(at);
        }
        const auto c = size_t(scanLayout.units[size_t(unit)].component);
        const ZigzagQuant& quant = layout.quant[c];
        unsigned outside = 0;
        DecodedBlock block;
        if (!decodeBlockCoefficients(reader, layout.dc[c], layout.ac[c], block,
                                     [&](int k, int value) {
                                         const int dequantized = value * quant[size_t(k)];
                                         run.store.put(kNaturalOrder[size_t(k)], dequantized);
                                         outside |= outsideExactRange(dequantized);
                                     })) {
            run.failed = true;
            break;
        }
        run.store.endBlock(block.dcDifference, outside);
        run.sums[c] += block.dcDifference;
        ++run.blocks;
        unit = unit + 1 == units ? 0 : unit + 1;
        const quint64 taken = reader.storedBitsTaken(scan.begin);
        exact =
            reader.pastData() || taken >= run.end || taken < run.begin + kStepWindowBits + 2 * 64;
        if (exact) bit = reader.position(scan.begin);
    }
    run.next = bit;
    run.nextUnit = unit;
}

// The true decode, chunk after chunk from where the first one's decode
// stopped: blocks decoded and transformed here until the chunk's own run
// began a block at the same bit and place, then the run's stored blocks
// from there, noted to be transformed later, in parts of about `share`
// blocks.
class Join {
public:
    Join(const FullLayout& layout, const std::array<uchar*, 3>& planes, const ScanChunks& scan,
         const McuStart& reached, qint64 share)
        : layout_(layout),
          planes_(planes),
          scan_(scan),
          units_(int(layout.scan.units.size())),
          share_(std::max<qint64>(share, 1)),
          bit_(reached.bit),
          block_(qint64(reached.mcu) * units_) {
        for (size_t c = 0; c < sums_.size(); ++c) sums_[c] = reached.predictors[c];
    }

    std::optional<std::vector<StoredPart>> run(const std::vector<std::unique_ptr<ChunkRun>>& runs) {
        const qint64 total = layout_.scan.blockCount();
        for (size_t chunk = 1; chunk < runs.size() && block_ < total; ++chunk)
            if (!follow(*runs[chunk], chunk + 1 == runs.size())) return std::nullopt;
        // The last run stopped early (its memory full): the rest is the true
        // decode's.
        if (block_ < total && bit_ <= scan_.bits()) {
            BitReader reader = readerAt(scan_, bit_);
            while (block_ < total) {
                if (!decodeHere(reader)) return std::nullopt;
                unit_ = unit_ + 1 == units_ ? 0 : unit_ + 1;
            }
            if (readPastData(reader, scan_.begin)) return std::nullopt;
            bit_ = reader.position(scan_.begin);
        }
        // Blocks that read past the data are left to the decode from the
        // start, which knows how far it may read.
        if (block_ < total || bit_ > scan_.bits()) return std::nullopt;
        return std::move(parts_);
    }

private:
    bool follow(const ChunkRun& run, bool last) {
        const qint64 total = layout_.scan.blockCount();
        auto candidate =
            std::lower_bound(run.starts.begin(), run.starts.end(), blockStart(bit_, 0));
        std::optional<BitReader> reader;
        bool inStep = false;
        while (block_ < total) {
            while (candidate != run.starts.end() && *candidate < blockStart(bit_, 0)) ++candidate;
            inStep = candidate != run.starts.end() && *candidate == blockStart(bit_, unit_);
            if (inStep || (bit_ >= run.end && !last)) break;
            if (bit_ >= scan_.bits()) return false;  // cut short
            if (!reader) reader.emplace(readerAt(scan_, bit_));
            if (!decodeHere(*reader)) return false;
            bit_ = reader->position(scan_.begin);
            unit_ = unit_ + 1 == units_ ? 0 : unit_ + 1;
        }
        if (!inStep) return true;
        const auto first = qint64(candidate - run.starts.begin());
        const qint64 offset = block_ - first;
        const Sums& base = run.startSums[size_t(first)];
        const qint64 taken = std::min(run.blocks, total - offset) - first;
        if (!noteStored(run, first, run.startsAt[size_t(first)], taken)) return false;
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

    // Decodes and transforms the true decode's next block.
    bool decodeHere(BitReader& reader) {
        std::array<int, 3> predictors{};
        if (!predictorsOf(sums_, predictors)) return false;
        const BlockPlace place = placeOf(layout_, planes_, block_);
        if (!decodeBlockInto(layout_, place, reader, predictors[size_t(place.component)],
                             coefficients_))
            return false;
        for (size_t c = 0; c < sums_.size(); ++c) sums_[c] = predictors[c];
        ++block_;
        return true;
    }

    // Notes `count` of the run's stored blocks from its block `first`
    // (stored at `at`, the true decode's next block) in parts of about
    // `share_` blocks, cut at the run's checkpoints.
    bool noteStored(const ChunkRun& run, qint64 first, qsizetype at, qint64 count) {
        const Sums& base = run.startSums[size_t(first)];
        qint64 partFirst = first;
        Sums partSums = sums_;
        const auto noteUpTo = [&](qint64 end) {
            StoredPart part;
            part.store = &run.store;
            part.at = at;
            part.firstBlock = block_ + (partFirst - first);
            part.count = end - partFirst;
            if (!predictorsOf(partSums, part.predictors)) return false;
            parts_.push_back(part);
            return true;
        };
        for (const RunCheckpoint& checkpoint : run.checkpoints) {
            if (checkpoint.block <= partFirst || checkpoint.block >= first + count) continue;
            if (checkpoint.block - partFirst < share_) continue;
            if (!noteUpTo(checkpoint.block)) return false;
            partFirst = checkpoint.block;
            at = checkpoint.at;
            partSums = plus(sums_, checkpoint.sums, base);
        }
        return count <= 0 || noteUpTo(first + count);
    }

    // DC predictors beyond 16 bits are beyond what the full decode takes:
    // it would fail at the next block.
    static bool predictorsOf(const Sums& sums, std::array<int, 3>& predictors) {
        for (size_t c = 0; c < sums.size(); ++c) {
            if (sums[c] < -32768 || sums[c] > 32767) return false;
            predictors[c] = int(sums[c]);
        }
        return true;
    }

    const FullLayout& layout_;
    const std::array<uchar*, 3>& planes_;
    const ScanChunks& scan_;
    const int units_;
    const qint64 share_;
    quint64 bit_;
    int unit_ = 0;
    qint64 block_;
    Sums sums_{};
    std::vector<StoredPart> parts_;
    alignas(16) qint16 coefficients_[64] = {};
};

}  // namespace

struct ResyncScan::Chunks {
    const FullLayout& layout;
    const std::array<uchar*, 3>& planes;
    ScanChunks scan;
    qint64 spacing;
    std::vector<std::unique_ptr<ChunkRun>> runs;
};

ResyncScan::ResyncScan(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                                 const uchar* scan, const uchar* dataEnd, int chunks,
                                 double firstShare, uchar* storeBegin, qsizetype storeBytes)
    : chunks_(new Chunks{layout,
                         planes,
                         scanChunks(scan, dataEnd, chunks, firstShare),
                         std::max<qint64>(1, layout.scan.blockCount() / (64 * std::max(chunks, 1))),
                         {}}) {
    const ScanChunks& stored = chunks_->scan;
    if (stored.end == stored.begin) return;
    // Each run after the first gets a share of the memory as large as its
    // share of the bytes.
    auto* words = reinterpret_cast<quint32*>(storeBegin);
    const qsizetype wordCount = storeBytes / qsizetype(sizeof(quint32));
    const quint64 firstEnd =
        stored.starts.size() > 1 ? stored.bitOf(stored.starts[1]) : stored.bits();
    const quint64 runBits = std::max<quint64>(stored.bits() - firstEnd, 1);
    for (size_t chunk = 0; chunk < stored.starts.size(); ++chunk) {
        auto run = std::make_unique<ChunkRun>();
        run->begin = stored.bitOf(stored.starts[chunk]);
        run->end = chunk + 1 < stored.starts.size() ? stored.bitOf(stored.starts[chunk + 1])
                                                    : stored.bits();
        if (chunk > 0) {
            const auto from =
                qsizetype(double(wordCount) * double(run->begin - firstEnd) / runBits);
            const auto to = qsizetype(double(wordCount) * double(run->end - firstEnd) / runBits);
            run->store = BlockStore(words + from, words + to);
        }
        chunks_->runs.push_back(std::move(run));
    }
}

ResyncScan::~ResyncScan() = default;

int ResyncScan::chunks() const { return int(chunks_->runs.size()); }

quint64 ResyncScan::chunkStart(int chunk) const { return chunks_->runs[size_t(chunk)]->begin; }

void ResyncScan::run(int chunk) {
    runChunk(chunks_->layout, chunks_->scan, chunks_->spacing, *chunks_->runs[size_t(chunk)]);
}

std::optional<std::vector<StoredPart>> ResyncScan::join(const McuStart& reached,
                                                             int parts) const {
    const qint64 rest = chunks_->layout.scan.blockCount() -
                        qint64(reached.mcu) * qint64(chunks_->layout.scan.units.size());
    return Join(chunks_->layout, chunks_->planes, chunks_->scan, reached, rest / std::max(parts, 1))
        .run(chunks_->runs);
}

bool transformStored(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                     const StoredPart& part) {
    alignas(16) qint16 coefficients[64] = {};
    std::array<int, 3> predictors = part.predictors;
    qsizetype at = part.at;
    for (qint64 block = part.firstBlock; block < part.firstBlock + part.count; ++block) {
        const BlockStore::Block stored = part.store->read(at, coefficients);
        const BlockPlace place = placeOf(layout, planes, block);
        if (stored.outside ||
            !transformInto(layout, place, predictors[size_t(place.component)], stored.dcDifference,
                           stored.hasAc ? 2 : 1, coefficients))
            return false;
    }
    return true;
}

}  // namespace pictavo::jpeg
