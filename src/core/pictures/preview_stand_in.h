#pragma once
// When a smaller picture that a file embeds may be shown in place of its main
// image: a camera JPEG's preview, a HEIF thumbnail, the JPEG preview of a
// camera RAW file. One rule for every format.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace pictavo {

// Whether an embedded picture of `preview` size can stand for a main image
// of `main` size shown at `shown` (the three as stored, or the three
// upright): smaller than the main image (else it saves nothing), at least
// the size shown, of the same aspect within 1 %, and its decode by the
// decoder of `previewFormat` ("jpeg", "heif") within the memory budget.
bool previewCanStandFor(QSize preview, QSize main, QSize shown, const QByteArray& previewFormat);

// Whether the top and bottom rows, or the left and right columns, of a
// decoded preview are black throughout: bars that fill a preview out to
// another aspect. Such a preview cannot stand for the main image either.
bool hasBlackBars(const QImage& image);

}  // namespace pictavo
