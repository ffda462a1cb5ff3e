// The keys that zoom and pan: only with Ctrl do a digit, plus or minus zoom,
// so the plain characters stay the windows' own; only plain arrows pan.

#include "core/display/zoom_keys.h"

#include <gtest/gtest.h>

namespace pictavo {
namespace {

// A key with its modifiers and the zoom command it must map to; `what` labels the case in
// failures.
struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    ZoomCommand expected;
};

class ZoomKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ZoomKeys, OnlyCtrlZoomsAndOnlyPlainArrowsPan) {
    const KeyCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // zoomCommandForKey maps a key alone, with no view state, so each case is a plain lookup.
    EXPECT_EQ(zoomCommandForKey(c.key, c.modifiers), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomKeys,
    ::testing::Values(
        KeyCase{"Ctrl+Plus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier,
                ZoomCommand::ZoomIn},
        KeyCase{"Ctrl+= (plus unshifted)", Qt::Key_Equal, Qt::ControlModifier, ZoomCommand::ZoomIn},
        KeyCase{"Ctrl+keypad plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier,
                ZoomCommand::ZoomIn},
        KeyCase{"Ctrl+Minus", Qt::Key_Minus, Qt::ControlModifier, ZoomCommand::ZoomOut},
        KeyCase{"Ctrl+0", Qt::Key_0, Qt::ControlModifier, ZoomCommand::Fit},
        KeyCase{"Ctrl+1", Qt::Key_1, Qt::ControlModifier, ZoomCommand::ActualPixels},
        KeyCase{"1 alone sets the view timer", Qt::Key_1, Qt::NoModifier, ZoomCommand::None},
        KeyCase{"plus alone", Qt::Key_Plus, Qt::NoModifier, ZoomCommand::None},
        KeyCase{"Ctrl+Alt+1", Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, ZoomCommand::None},
        KeyCase{"Ctrl+B", Qt::Key_B, Qt::ControlModifier, ZoomCommand::None},
        KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, ZoomCommand::PanLeft},
        KeyCase{"keypad Right", Qt::Key_Right, Qt::KeypadModifier, ZoomCommand::PanRight},
        KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, ZoomCommand::PanUp},
        KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, ZoomCommand::PanDown},
        KeyCase{"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, ZoomCommand::None},
        KeyCase{"Alt+Left", Qt::Key_Left, Qt::AltModifier, ZoomCommand::None}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace pictavo
