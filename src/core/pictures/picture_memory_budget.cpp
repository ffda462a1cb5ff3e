#include "core/pictures/picture_memory_budget.h"

#include <algorithm>

namespace pictavo {

qint64 decodedBytes(QSize size)
{
    return qint64(std::max(size.width(), 0)) * qint64(std::max(size.height(), 0)) * 4;
}

bool fitsPictureMemoryBudget(QSize size)
{
    return decodedBytes(size) <= kPictureMemoryBudgetBytes;
}

bool fileFitsPictureMemoryBudget(qint64 bytes) { return bytes <= kPictureMemoryBudgetBytes; }

QSize decoderWorkingSize(const QByteArray& format, QSize stored, QSize target)
{
    if (format != "jpeg" || target.isEmpty() || stored.isEmpty())
        return stored;
    // The JPEG decoder scales by at least the largest power of two (up to
    // 1/8) that keeps the picture no smaller than the target.
    const double factor = std::min(double(stored.width()) / target.width(),
                                   double(stored.height()) / target.height());
    int denominator = 1;
    while (denominator < 8 && denominator * 2 <= factor)
        denominator *= 2;
    return QSize((stored.width() + denominator - 1) / denominator,
                 (stored.height() + denominator - 1) / denominator);
}

}  // namespace pictavo
