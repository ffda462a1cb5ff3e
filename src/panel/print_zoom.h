#pragma once
// The print options' arithmetic: sizes in inches as one-decimal values, the
// question for a picture larger than a letter page, and the zoom that fits
// a picture into the chosen print size.

#include <QString>
#include <QtGlobal>

#include "system/printer.h"

namespace pictavo {

enum class PrintSize {
    FourBySix,   // Option4 "4 x 6"
    LetterPage,  // Option5 "8.5 x  11.5", reckoned as a page of 8 x 11 inches
    ActualSize,  // Option6 "Actual size"
};

// A number written as "0.0" in the user's number format (rounded to one
// decimal, no group separator) ...
QString oneDecimalText(double value);
// ... and read back as a single-precision number.
float oneDecimal(double value);

// The shown picture's height and width in inches, from its measures in points.
struct PictureInches {
    float height = 0;
    float width = 0;
};
PictureInches pictureInches(qint16 printHSize, qint16 printWSize);

// Whether "Actual size" asks before printing: the same test in both orientations.
bool largerThanLetterPage(PictureInches inches);

// The largest zoom the panel prints with, in percent.
inline constexpr int kMaxZoom = 400;

// The zoom in percent: 100 for "Actual size"; otherwise the smaller of
// 100 / a and 100 / b, where a and b are the picture's long and short sides
// (as the orientation takes them) divided by the frame's, as one-decimal
// values. The result is rounded half to even and kept between 1 and
// kMaxZoom; a quotient of 0 (a tiny picture) puts no limit of its own, so
// two of them give kMaxZoom.
int printZoom(PrintSize size, PageOrientation orientation, PictureInches inches);

}  // namespace pictavo
