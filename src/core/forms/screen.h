#pragma once
#include <QSize>

namespace pictavo {

// The screen's size in pixels (the primary screen), or the size fixed for
// tests with setScreenSizeOverride.
QSize screenSizePixels();
void setScreenSizeOverride(QSize size);

}  // namespace pictavo
