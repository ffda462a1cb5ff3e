#pragma once
// Where the MCUs of a scan without restart markers begin, found in chunks
// at once, so that the full-size decode can decode several runs of MCUs at
// once (jpeg_mcu_decoder.h).
//
// As in the chunked DC decode (jpeg_chunked_scan.h): each chunk of the
// scan's bytes after the first is decoded from its first bit as if an MCU
// began there, stepping over the AC coefficients; its run notes where its
// blocks begin in the chunk's first bits, and every few MCUs a checkpoint:
// the bit, the block and the DC sums so far. The first chunk is the full
// decode's own, decoded meanwhile from the scan's start. From where that
// decode stopped, the true decode goes on chunk after chunk until it meets a
// block the chunk's run began at the same bit and place in the MCU; from
// there the run is the true decode, and its checkpoints, moved to the true
// block numbers and DC predictors, stand.

#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_mcu_decoder.h"
#include "core/pictures/jpeg/jpeg_scan_layout.h"

namespace pictavo::jpeg {

class ScanCheckpoints {
public:
    // Splits the scan at `scan` into `chunks` chunks, the first
    // `firstShare` of its bytes and the others equal.
    ScanCheckpoints(const ScanLayout& layout, const uchar* scan, const uchar* dataEnd, int chunks,
                    double firstShare);
    ~ScanCheckpoints();

    // The chunks: fewer than asked for a scan of few bytes; none for an empty
    // one.
    int chunks() const;
    // Where chunk `chunk` begins, in stored bits from the scan's start.
    quint64 chunkStart(int chunk) const;

    // The run of chunk `chunk` (1 or more); the runs of several chunks may
    // run at once.
    void run(int chunk, int spacing);

    // After the runs: where MCUs begin from `reached` on, the MCU where the
    // decode of the first chunk stopped, to the scan's end: about one in
    // `spacing`, in order, `reached` first. Empty when the scan cannot be
    // decoded so (damaged or cut short).
    std::optional<std::vector<McuStart>> join(const McuStart& reached, int spacing) const;

private:
    struct Chunks;
    std::unique_ptr<Chunks> chunks_;
};

}  // namespace pictavo::jpeg
