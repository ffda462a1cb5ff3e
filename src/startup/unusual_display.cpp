#include "startup/unusual_display.h"

#include <QtGlobal>

#include "core/forms/twips.h"

namespace pictavo {

bool IsUnusualDisplayAspect(double logicalDpiX, double logicalDpiY) {
    // The system reports whole numbers; a screen may give 95.99.
    const int across = qRound(logicalDpiX);
    const int down = qRound(logicalDpiY);
    const bool usual = across == down && (across == 96 || across == 72);
    return !usual;
}

bool IsUnusualDisplayAspect() {
    return IsUnusualDisplayAspect(1440.0 / twipsPerPixelX(), 1440.0 / twipsPerPixelY());
}

}  // namespace pictavo
