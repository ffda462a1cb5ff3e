#pragma once
// The records that draw lines and shapes with the selected pen and brush.

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_play_state.h"

namespace pictavo::wmf::detail {

void lineTo(PlayState& s, const Record& r);
// Polyline, or Polygon (closed and filled).
void polygon(PlayState& s, const Record& r);
void polyPolygon(PlayState& s, const Record& r);
void rectangle(PlayState& s, const Record& r);
void roundRect(PlayState& s, const Record& r);
void ellipse(PlayState& s, const Record& r);
// Arc, Pie and Chord.
void arc(PlayState& s, const Record& r);
void setPixel(PlayState& s, const Record& r);

}  // namespace pictavo::wmf::detail
