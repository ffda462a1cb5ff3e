#pragma once
// Region objects on the picture: filling and framing them, and the records
// that set the clip region.

#include <QRegion>

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_object_table.h"
#include "core/pictures/wmf/wmf_play_state.h"

namespace pictavo::wmf::detail {

// The region in painter coordinates under the current mapping (cached in the
// region for that mapping).
QRegion painterRegion(PlayState& s, const RegionDef& region);

// FillRegion and FrameRegion, with a brush from the object table.
void fillOrFrameRegion(PlayState& s, const Record& r);
// PaintRegion, with the selected brush.
void paintRegion(PlayState& s, const Record& r);

void selectClipRegion(PlayState& s, const Record& r);
// IntersectClipRect and ExcludeClipRect.
void clipRect(PlayState& s, const Record& r);
void offsetClipRegion(PlayState& s, const Record& r);

}  // namespace pictavo::wmf::detail
