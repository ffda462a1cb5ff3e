#pragma once
// Pictures are shown and printed in sRGB: the screen's and the printer's
// colours are taken to be sRGB. Every decoder attaches the colour profile the
// file carries to the picture it returns (QImage::colorSpace); the loader
// converts it here, once, after the decode, so the conversion costs only the
// pixels of the picture as it is shown (an eighth, a preview, the fitted
// size), never those of the full picture.

#include <QImage>

namespace pictavo {

// Converts `image` from the colour space its decoder attached into sRGB.
// A picture without a colour space is sRGB already, and so is one whose
// profile Qt cannot read (built of lookup tables rather than primaries and
// curves): Qt gives it no colour space, and its values are shown as they are.
void convertToSrgb(QImage& image);

}  // namespace pictavo
