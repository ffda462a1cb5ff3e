/*
 * Picks a decode size that fits a bound without enlarging, and compares the shapes of two sizes.
 */
#include "core/pictures/decode_size.h"

#include <algorithm>
#include <cmath>

namespace pictavo {

QSize fittedDecodeSize(QSize natural, QSize maxSize)
{
    if (natural.isEmpty() || !maxSize.isValid())
        return natural;
    if (natural.width() <= maxSize.width() && natural.height() <= maxSize.height())
        return natural;
    // A thin picture can lose a side to rounding: 4000 x 10 into 100 x 100 scales to 100 x 0,
    // raised to 100 x 1.
    QSize fitted = natural.scaled(maxSize.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

bool sameAspect(QSize smaller, QSize full)
{
    constexpr double kTolerance = 0.01;
    const double aspect = double(smaller.width()) / smaller.height();
    const double fullAspect = double(full.width()) / full.height();
    return std::abs(aspect - fullAspect) <= kTolerance * fullAspect;
}

}  // namespace pictavo
