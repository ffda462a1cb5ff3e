/*
 * Converts between twips and pixels on each axis, using the primary screen's logical DPI or a DPI
 * fixed by the override.
 */
#include "core/forms/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pictavo {

namespace {
// Zero, or any value that is not positive, means the screen is asked.
double g_dpiOverride = 0;

double logicalDpi(bool horizontal) {
    if (g_dpiOverride > 0) return g_dpiOverride;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = app->primaryScreen())
            return horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    }
    // Without a GUI application or a screen, 96 DPI gives 15 twips a pixel.
    return 96.0;
}
}  // namespace

void setLogicalDpiOverride(double dpi) { g_dpiOverride = dpi; }
double logicalDpiOverride() { return g_dpiOverride; }
double twipsPerPixelX() { return 1440.0 / logicalDpi(true); }
double twipsPerPixelY() { return 1440.0 / logicalDpi(false); }
// Each conversion rounds to the nearest whole unit: at 120 DPI (12 twips a pixel), 1500 twips give
// 125 pixels and 100 pixels give 1200 twips.
int twipsToPixelsX(int twips) { return static_cast<int>(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(int twips) { return static_cast<int>(std::lround(twips / twipsPerPixelY())); }
int pixelsToTwipsX(int pixels) { return static_cast<int>(std::lround(pixels * twipsPerPixelX())); }
int pixelsToTwipsY(int pixels) { return static_cast<int>(std::lround(pixels * twipsPerPixelY())); }

}  // namespace pictavo
