#pragma once
// The records that create, select and delete objects, and those that change
// the selected palette.

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_play_state.h"

namespace pictavo::wmf::detail {

void createPen(PlayState& s, const Record& r);
void createBrush(PlayState& s, const Record& r);
void createDibPatternBrush(PlayState& s, const Record& r);
void createFont(PlayState& s, const Record& r);
void createPalette(PlayState& s, const Record& r);
void createRegion(PlayState& s, const Record& r);
// The object kinds not drawn with still take their slot.
void createUnsupported(PlayState& s, const Record& r);

void selectObject(PlayState& s, const Record& r);
void deleteObject(PlayState& s, const Record& r);
void selectPalette(PlayState& s, const Record& r);
void setPaletteEntries(PlayState& s, const Record& r);

}  // namespace pictavo::wmf::detail
