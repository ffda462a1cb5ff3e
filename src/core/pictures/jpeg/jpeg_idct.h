#pragma once
// The inverse DCT of one 8 x 8 block at full scale, in the accurate integer
// arithmetic JPEG decoders share by default (13-bit constants, two bits kept
// between the column and the row pass, samples clamped to 0..255): the
// samples are the ones the system's JPEG library gives with its default
// settings, which the general route decodes with.
//
// That library has three forms of this arithmetic (plain C, SSE2, AVX2);
// its vector forms keep the first pass's results and some sums in 16 bits,
// and its C form wraps a sample far out of range instead of clamping it. For
// every block an encoder makes from 8-bit samples the three agree. A block
// outside the range where they provably agree is refused (false), and the
// picture goes to the general route: dequantized coefficients beyond
// +-16383, first-pass values beyond -16384..16383, samples before clamping
// beyond -512..511 (even a quality-1 photo stays far inside).

#include <QtGlobal>
#include <vector>

namespace pictavo::jpeg {

// `coefficients`: the block's 64 dequantized coefficients in natural (row
// by row) order, 16-byte aligned. Writes 8 rows of 8 samples, `stride`
// bytes apart, from `out`; false when the block is refused (the samples
// are then undefined).
bool inverseTransform(const qint16* coefficients, uchar* out, qsizetype stride);

// The same for a block whose AC coefficients are all zero: every sample is
// the same.
bool inverseTransformDc(int dequantizedDc, uchar* out, qsizetype stride);

// The forms of inverseTransform() this processor runs, the plain one first,
// for tests: every one gives the same samples and refuses the same blocks.
// inverseTransform() takes the fastest.
using InverseTransform = bool (*)(const qint16* coefficients, uchar* out, qsizetype stride);
std::vector<InverseTransform> inverseTransformForms();

}  // namespace pictavo::jpeg
