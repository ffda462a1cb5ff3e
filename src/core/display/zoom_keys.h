#pragma once
// The keys that zoom and pan a picture view. None of them types a character
// that a window's own keys act on: the arrows type nothing, and with Ctrl held
// a digit, plus or minus is a zoom key, never the plain character.

#include <Qt>

namespace pictavo {

enum class ZoomCommand {
    None,
    ZoomIn,        // Ctrl+Plus (also Ctrl+=, the same key unshifted)
    ZoomOut,       // Ctrl+Minus
    Fit,           // Ctrl+0
    ActualPixels,  // Ctrl+1: 100 %
    PanLeft,       // the arrow keys, while zoomed
    PanRight,
    PanUp,
    PanDown,
};

ZoomCommand zoomCommandForKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace pictavo
