#pragma once
// The records that write text with the selected font: TextOut and
// ExtTextOut, with their alignment, spacing and opaque rectangle.

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_play_state.h"

namespace pictavo::wmf::detail {

void textOut(PlayState& s, const Record& r);
void extTextOut(PlayState& s, const Record& r);

}  // namespace pictavo::wmf::detail
