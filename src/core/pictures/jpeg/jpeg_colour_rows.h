#pragma once
// YCbCr to RGB as the system's JPEG library converts it by default: 16-bit
// fixed-point factors, rounded, the results clamped to 0..255. A row at a
// time, in vector forms where the processor has them.

#include <QImage>
#include <vector>

namespace pictavo::jpeg {

// One sample as RGB32.
QRgb ycbcrToRgb32(int y, int cb, int cr);

// A row of `width` samples, in the fastest form this processor runs.
void ycbcrRow(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out);

// The forms of ycbcrRow() this processor runs, the plain one first, for
// tests: every one gives ycbcrToRgb32() of each sample.
using ColourRow = void (*)(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out);
std::vector<ColourRow> colourRowForms();

}  // namespace pictavo::jpeg
