#include "system/program_end.h"

#include <cstdio>
#include <cstdlib>

namespace pictavo {

namespace {

void quitAtOnce() {
    std::fflush(nullptr);
    // No destructors and no exit handlers: windows and objects are simply left.
    std::_Exit(0);
}

std::function<void()>& endAction() {
    static std::function<void()> action;
    return action;
}

}  // namespace

void EndProgram() {
    if (endAction())
        endAction()();
    else
        quitAtOnce();
}

std::function<void()> SetProgramEndAction(std::function<void()> action) {
    std::function<void()> previous = std::move(endAction());
    endAction() = std::move(action);
    return previous;
}

}  // namespace pictavo
