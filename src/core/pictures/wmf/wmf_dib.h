#pragma once
// Device-independent bitmaps embedded in metafile records.

#include <QImage>
#include <QList>
#include <QtGlobal>

namespace pictavo::wmf::detail {

// Decodes a DIB (a BITMAPCOREHEADER or BITMAPINFOHEADER and later, its colour
// table, its bits) from `size` bytes at `p`. With `paletteIndexes` the colour
// table holds 16-bit indexes into `palette` (DIB_PAL_COLORS) instead of
// colours. The sides and pixels are checked against the limits and against
// `pixelBudget`, which shrinks by the pixels decoded; uncompressed bits must be
// all there. A null image when the bitmap is damaged, of a kind not supported,
// or too large.
QImage decodeDib(const uchar* p, qsizetype size, bool paletteIndexes, const QList<QRgb>& palette,
                 qint64& pixelBudget);

}  // namespace pictavo::wmf::detail
