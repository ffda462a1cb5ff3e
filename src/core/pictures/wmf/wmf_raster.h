#pragma once
// The records that put pixels on the picture through a raster operation:
// PatBlt and the blits and stretches of embedded bitmaps.

#include <QImage>

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_play_state.h"

namespace pictavo::wmf::detail {

// The bitmap a record carries from word `word`, decoded against the selected
// palette and the playing's bitmap budget; a null image when it is damaged.
// `paletteIndexes`: its colour table indexes the palette. `bottomUp`, when
// given, tells whether its rows are stored bottom first.
QImage recordBitmap(PlayState& s, const Record& r, qsizetype word, bool paletteIndexes,
                    bool* bottomUp = nullptr);

void patBlt(PlayState& s, const Record& r);
void dibBitBlt(PlayState& s, const Record& r);
void dibStretchBlt(PlayState& s, const Record& r);
void stretchDib(PlayState& s, const Record& r);
void setDibToDev(PlayState& s, const Record& r);

}  // namespace pictavo::wmf::detail
