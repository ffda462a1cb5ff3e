#pragma once
// The memory a picture may take while it is decoded. Pictures are held as
// 32-bit pixels, so the budget of 1 GiB allows about 268 million pixels
// (16384 x 16384) in the largest image a decoder has to hold at once. A
// JPEG shown smaller is decoded at a reduced scale and needs only a fraction
// of its natural size; every other format is decoded whole before scaling.

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

namespace pictavo {

inline constexpr qint64 kPictureMemoryBudgetBytes = qint64(1) << 30;

// Bytes of a 32-bit image of this size.
qint64 decodedBytes(QSize size);

bool fitsPictureMemoryBudget(QSize size);

// Whether a file of `bytes` may be read whole into memory to be decoded.
bool fileFitsPictureMemoryBudget(qint64 bytes);

// The largest image the decoder for `format` holds while it turns a picture
// of `stored` size (as stored, before any EXIF turn) into one of `target`
// size.
QSize decoderWorkingSize(const QByteArray& format, QSize stored, QSize target);

}  // namespace pictavo
