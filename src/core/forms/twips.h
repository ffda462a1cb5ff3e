#pragma once
// Positions and sizes are kept in twips, 1440 to the logical inch, and turned
// into pixels with the screen's logical DPI (15 twips a pixel at 96 DPI).

#include <QtGlobal>

namespace pictavo {

double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
// For tests and headless use: fixes the logical DPI (0 = ask the screen).
void setLogicalDpiOverride(double dpi);
double logicalDpiOverride();

}  // namespace pictavo
