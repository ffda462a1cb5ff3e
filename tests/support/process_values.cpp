#include "support/process_values.h"

#include "core/forms/screen.h"
#include "core/forms/twips.h"
#include "system/program_end.h"

namespace pictavo::test {

SavedProcessValues::SavedProcessValues()
    : globals_(copyOf(allGlobals())),
      dpiOverride_(logicalDpiOverride()),
      screenOverride_(screenSizeOverride()),
      // The action can only be read by taking it out; it is put back at once.
      programEnd_(SetProgramEndAction({})) {
    SetProgramEndAction(programEnd_);
}

SavedProcessValues::~SavedProcessValues() {
    allGlobals() = globals_;
    setLogicalDpiOverride(dpiOverride_);
    setScreenSizeOverride(screenOverride_);
    SetProgramEndAction(programEnd_);
}

}  // namespace pictavo::test
