#pragma once
// Ending the program at once: no window closes in the usual way and nothing
// is saved. Tests replace the action to observe it.

#include <functional>

namespace pictavo {

// Runs the program-end action. The default action quits the process at once.
void EndProgram();

// Replaces the program-end action and returns the one it replaces; an empty
// function restores the default.
std::function<void()> SetProgramEndAction(std::function<void()> action);

}  // namespace pictavo
