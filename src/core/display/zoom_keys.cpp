/*
 * Maps a key press to a zoom command, ignoring Shift and the keypad flag.
 */
#include "core/display/zoom_keys.h"

namespace pictavo {

ZoomCommand zoomCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shift may be needed to reach plus, and the keypad adds its own flag.
    const Qt::KeyboardModifiers held = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held == Qt::ControlModifier) {
        switch (key) {
            case Qt::Key_Plus:
            case Qt::Key_Equal:
                return ZoomCommand::ZoomIn;
            case Qt::Key_Minus:
            case Qt::Key_Underscore:
                return ZoomCommand::ZoomOut;
            case Qt::Key_0:
            // The shifted characters of the same keys count too, on layouts where Shift gives
            // them: underscore, right parenthesis, exclamation mark.
            case Qt::Key_ParenRight:
                return ZoomCommand::Fit;
            case Qt::Key_1:
            case Qt::Key_Exclam:
                return ZoomCommand::ActualPixels;
            default:
                return ZoomCommand::None;
        }
    }
    // Any other modifier, such as Alt, or Ctrl with an arrow, is no zoom key; Shift with an arrow
    // still pans.
    if (held != Qt::NoModifier) return ZoomCommand::None;
    switch (key) {
        case Qt::Key_Left:
            return ZoomCommand::PanLeft;
        case Qt::Key_Right:
            return ZoomCommand::PanRight;
        case Qt::Key_Up:
            return ZoomCommand::PanUp;
        case Qt::Key_Down:
            return ZoomCommand::PanDown;
        default:
            return ZoomCommand::None;
    }
}

}  // namespace pictavo
