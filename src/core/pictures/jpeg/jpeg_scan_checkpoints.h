#pragma once
// Where the MCUs of a scan without restart markers begin, found in chunks
// at once, so that the full-size decode can start several runs of MCUs at
// once (jpeg_mcu_decoder.h).
//
// As in the chunked DC decode (jpeg_chunked_scan.h): each chunk of the
// scan's bytes is decoded from its first bit as if an MCU began there,
// stepping over the AC coefficients; its run notes where its blocks begin
// in the chunk's first bits, and every few MCUs a checkpoint: the bit, the
// block and the DC sums so far. Chunk after chunk, the true decode then
// goes on from where the previous chunk ended until it meets a block the
// chunk's run began at the same bit and place in the MCU; from there the
// run is the true decode, and its checkpoints, moved to the true block
// numbers and DC predictors, stand.

#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/pictures/jpeg/jpeg_mcu_decoder.h"
#include "core/pictures/jpeg/jpeg_scan_layout.h"

namespace pictavo::jpeg {

// Where MCUs of the scan at `scan` begin, about one in `spacing`, in order,
// the first MCU 0 at bit 0; found in `chunks` chunks at once. Empty when the
// scan cannot be decoded so (damaged or cut short): the decode from the
// start then says what the scan holds.
std::optional<std::vector<McuStart>> findMcuStarts(const ScanLayout& layout, const uchar* scan,
                                                   const uchar* dataEnd, int chunks, int spacing);

}  // namespace pictavo::jpeg
