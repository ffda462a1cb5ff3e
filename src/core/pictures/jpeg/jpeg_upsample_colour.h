#pragma once
// Turns the decoded planes of samples into the picture's rows, as the
// system's JPEG library does by default: a component stored at half width
// or height is widened by its "fancy" interpolation (3/4 of the nearer
// sample, 1/4 of the further one, the picture's edge samples repeated),
// then YCbCr becomes RGB by its fixed-point formulas. Each row is made
// whole in one pass, straight into the picture, from the few plane rows it
// needs: bands of rows can be made at once. The conversion to RGB is
// jpeg_colour_rows.h's.

#include <QImage>
#include <array>

#include "core/pictures/jpeg/jpeg_full_layout.h"

namespace pictavo::jpeg {

// Writes rows `first` to `end` - 1 of the picture at `imageBits`
// (Format_Grayscale8 for one component, Format_RGB32 for three, `width`
// pixels across) from the planes laid out by `layout`.
void composeRows(const FullLayout& layout, const std::array<const uchar*, 3>& planes,
                 uchar* imageBits, qsizetype imageStride, int width, int first, int end);

}  // namespace pictavo::jpeg
