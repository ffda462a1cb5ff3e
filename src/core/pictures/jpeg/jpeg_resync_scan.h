#pragma once
// A scan without restart markers decoded at full size in chunks at once.
//
// As in the chunked DC decode (jpeg_chunked_scan.h): each chunk of the
// scan's bytes after the first is decoded from its first bit as if an MCU
// began there; its run notes where its blocks begin in the chunk's first
// bits. Where a block goes and its DC value depend on every block before
// it, so a run keeps its blocks' coefficients (jpeg_block_store.h) rather
// than transforming them. The first chunk is decoded and transformed
// meanwhile from the scan's start (jpeg_mcu_decoder.h). From where that
// decode stopped, the true decode goes on chunk after chunk until it meets
// a block the chunk's run began at the same bit and place in the MCU: from
// there the run's blocks are the true ones, now with their places and DC
// predictors, and are transformed in parts at once. A chunk whose run never
// falls into step is decoded by the true decode itself. Every byte is
// decoded once, but for the few until a run falls into step.

#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_block_store.h"
#include "core/pictures/jpeg/jpeg_full_layout.h"
#include "core/pictures/jpeg/jpeg_mcu_decoder.h"

namespace pictavo::jpeg {

// Stored blocks of a run that are known to be the scan's blocks
// `firstBlock` to `firstBlock + count - 1` (counted over all MCUs).
struct StoredPart {
    const BlockStore* store = nullptr;
    qsizetype at = 0;
    qint64 firstBlock = 0;
    qint64 count = 0;
    std::array<int, 3> predictors{};  // the DC predictors before the first
};

class ResyncScan {
public:
    // Splits the scan at `scan` into `chunks` chunks, the first `firstShare`
    // of its bytes and the others equal. The runs store their blocks into
    // the `storeBytes` from `storeBegin` (4-byte aligned), shared out as
    // their chunks' bytes; a run whose share is full stops early and leaves
    // the rest of its chunk to the true decode.
    ResyncScan(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                    const uchar* scan, const uchar* dataEnd, int chunks, double firstShare,
                    uchar* storeBegin, qsizetype storeBytes);
    ~ResyncScan();

    // The chunks: fewer than asked for a scan of few bytes; none for an empty
    // one.
    int chunks() const;
    // Where chunk `chunk` begins, in stored bits from the scan's start.
    quint64 chunkStart(int chunk) const;

    // The run of chunk `chunk` (1 or more); the runs of several chunks may
    // run at once.
    void run(int chunk);

    // After the runs: the true decode from `reached`, the MCU where the
    // decode of the first chunk stopped, to the scan's end. Blocks before a
    // run fell into step are transformed here; the runs' blocks after are
    // given back in about `parts` parts to transform (transformStored()).
    // Empty when the scan cannot be decoded so (damaged or cut short).
    std::optional<std::vector<StoredPart>> join(const McuStart& reached, int parts) const;

private:
    struct Chunks;
    std::unique_ptr<Chunks> chunks_;
};

// Transforms a part's blocks into their places; false when one is outside
// the exact range.
bool transformStored(const FullLayout& layout, const std::array<uchar*, 3>& planes,
                     const StoredPart& part);

}  // namespace pictavo::jpeg
