#pragma once
// Names for the members of the main window's control arrays, and for the
// character codes of the keys that act as commands.

namespace pictavo {

// The members of Command1: four resize arrows and three commands. Mouse down
// and up on any of them start and stop the resize timer.
namespace command1 {
enum Index : int {
    Narrower = 0,
    Wider = 1,
    Rename = 2,
    FullScreen = 3,
    Taller = 4,
    Shorter = 5,
    Edit = 6,
};
inline constexpr int kCount = 7;
}  // namespace command1

// The members of Timer1.
namespace timer1 {
enum Index : int {
    Resize = 0,  // ticks while a Command1 button is held
    Idle = 1,    // shares the tick handler but never ticks
};
inline constexpr int kCount = 2;
}  // namespace timer1

// Character codes that key presses give for Enter and Esc.
inline constexpr int kEnterCode = 13;
inline constexpr int kEscapeCode = 27;

}  // namespace pictavo
