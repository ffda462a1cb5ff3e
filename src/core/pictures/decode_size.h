#pragma once

#include <QSize>

namespace pictavo {

// The size to decode a picture of `natural` size at so that it fits into
// `maxSize`: the aspect is kept, nothing is ever enlarged, and an invalid
// `maxSize` means the natural size. Never smaller than 1 x 1.
QSize fittedDecodeSize(QSize natural, QSize maxSize);

// Whether a smaller picture (an embedded preview or thumbnail) has the shape
// of `full`, within 1 %: the rounding of its sides, not another crop.
bool sameAspect(QSize smaller, QSize full);

}  // namespace pictavo
