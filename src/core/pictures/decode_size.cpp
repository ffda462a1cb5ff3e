#include "core/pictures/decode_size.h"

#include <algorithm>

namespace pictavo {

QSize fittedDecodeSize(QSize natural, QSize maxSize)
{
    if (natural.isEmpty() || !maxSize.isValid())
        return natural;
    if (natural.width() <= maxSize.width() && natural.height() <= maxSize.height())
        return natural;
    QSize fitted = natural.scaled(maxSize.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

}  // namespace pictavo
