#pragma once
// Whether the display's aspect is one the start-up screen was laid out for:
// the screen's logical resolution of 96 or 72 dots to the inch, the same
// across and down.

namespace pictavo {

// From the screen's logical resolution, across and down.
bool IsUnusualDisplayAspect(double logicalDpiX, double logicalDpiY);
// From the screen the windows are shown on.
bool IsUnusualDisplayAspect();

}  // namespace pictavo
