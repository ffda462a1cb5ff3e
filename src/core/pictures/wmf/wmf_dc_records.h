#pragma once
// The records that change the device context's state and draw nothing:
// modes, colours, the window and viewport, the current position, SaveDC and
// RestoreDC.

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_play_state.h"

namespace pictavo::wmf::detail {

// Applies `r` when it is one of those records; ignores any other.
void setDcState(PlayState& s, const Record& r);

}  // namespace pictavo::wmf::detail
