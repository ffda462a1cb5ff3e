#pragma once
#include <QSize>

namespace pictavo {

// The screen's size in pixels (the primary screen), or the size fixed for
// tests with setScreenSizeOverride.
QSize screenSizePixels();
void setScreenSizeOverride(QSize size);
// The size fixed for tests; an invalid size when none is.
QSize screenSizeOverride();

}  // namespace pictavo
