#pragma once
// Printing the shown picture. The page is drawn from the picture's file, not
// from the small copy on screen: a pixel picture is decoded from its own
// pixels at full quality (never from a camera's embedded preview) at the size
// it prints at the printer's resolution (never above its natural size) and
// upright; a metafile is played as vectors. Only when the file is gone or has
// changed since it was shown is the copy on screen printed.

#include <QSize>
#include <QSizeF>
#include <QString>

#include "core/forms/controls.h"
#include "core/pictures/picture.h"
#include "system/printer.h"

class QPainter;

namespace pictavo {

// Draws the picture in the file `path` filling the rectangle from the
// painter's origin to `size` (in the painter's units, which are device dots).
PictureFailure drawPictureFile(QPainter& painter, const QString& path, QSizeF size);

// A picture's natural size in inches: its pixels at the screen's logical DPI,
// as the picture box measures it.
QSizeF naturalInches(QSize naturalPixels);

// Prints the picture on the default printer at `zoomPercent` of its natural
// size, its top-left corner at the top-left of the printable area. A missing
// printer, a printer error or an unreadable file is reported to the user;
// the program goes on.
void printPicture(const BoxPicture& picture, PageOrientation orientation, int zoomPercent);

}  // namespace pictavo
