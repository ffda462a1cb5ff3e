/*
 * Prints the shown picture. printPicture sizes the page from the picture's natural pixels times
 * the zoom, then inside the printer's page callback draws either the file or the picture box's own
 * image, depending on whether the file's stamp still matches the one taken when it was shown.
 * drawPictureFile opens the file and sniffs its first bytes: a metafile is played as vectors, and
 * anything else is closed and decoded by path at the dot size of the target. Failures come back as
 * a PictureFailure, and a drawing failure is reported in place of any printer error.
 */
#include "panel/print_picture.h"

#include <QFile>
#include <QPainter>
#include <cmath>

#include "core/display/file_display.h"
#include "core/forms/twips.h"
#include "core/pictures/picture_format_sniffer.h"
#include "core/pictures/picture_loader.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/wmf/wmf_player.h"
#include "system/file_stamp.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/plain_file.h"
#include "system/ports.h"

namespace pictavo {

namespace {

PictureFailure playMetafile(QPainter& painter, QFile& file, const QRectF& target) {
    // The size is checked before readAll, so an oversized metafile is never loaded into memory.
    if (file.size() > kPictureMemoryBudgetBytes) return PictureFailure::OutOfMemory;
    const QByteArray data = file.readAll();
    // A read error counts as Other, which keeps a faulty disk apart from a file whose content is
    // not a picture.
    if (file.error() != QFileDevice::NoError) return PictureFailure::Other;
    return wmf::paint(data, painter, target) ? PictureFailure::None : PictureFailure::NotAPicture;
}

void drawImage(QPainter& painter, const QImage& image, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

PictureFailure drawPixels(QPainter& painter, const QString& path, const QRectF& target) {
    // Rounding up means the decoded pixels cover every dot of the target; a width of 599.4 dots
    // decodes 600 pixels.
    const QSize printedDots(static_cast<int>(std::ceil(target.width())),
                            static_cast<int>(std::ceil(target.height())));
    const PictureResult loaded = loadPicture(path, printedDots, 96.0, DecodeQuality::Full);
    if (!loaded.ok()) return loaded.failure;
    drawImage(painter, loaded.picture.image, target);
    return PictureFailure::None;
}

}  // namespace

PictureFailure drawPictureFile(QPainter& painter, const QString& path, QSizeF size) {
    const QRectF target(QPointF(0, 0), size);
    // An empty or negative size fails before the file is even opened.
    if (!target.isValid()) return PictureFailure::NotAPicture;
    PlainFile file(path);
    QString error;
    if (openPlainFile(file, error) != PlainFileOpen::Opened) return PictureFailure::Other;
    if (sniffPictureFormat(file.peek(kPictureSniffBytes)) == "wmf")
        return playMetafile(painter, file, target);
    // The file is closed here because loadPicture opens the picture again by its path.
    file.close();
    return drawPixels(painter, path, target);
}

QSizeF naturalInches(QSize naturalPixels) {
    // There are 1440 twips to an inch: at 15 twips per pixel, 960 pixels measure 960 * 15 / 1440 =
    // 10 inches.
    return QSizeF(naturalPixels.width() * twipsPerPixelX() / 1440.0,
                  naturalPixels.height() * twipsPerPixelY() / 1440.0);
}

void printPicture(const BoxPicture& picture, PageOrientation orientation, int zoomPercent) {
    if (picture.isNull()) {
        // The picture box was emptied while the panel was open.
        MsgBox(QStringLiteral("There is no picture to print."));
        return;
    }
    Printer* printer = ports().printer;
    // A zoom of 50 halves both sides: a 10 x 8 inch picture prints at 5 x 4 inches.
    const QSizeF inches = naturalInches(picture.naturalPixels) * (zoomPercent / 100.0);
    // A file gone or changed since it was shown cannot give the picture the
    // user sees; the picture box's own copy is printed then.
    const bool fileAsShown = stampOf(picture.sourcePath) == picture.sourceStamp;
    PictureFailure failure = PictureFailure::None;
    const PrintOutcome outcome =
        printer->printPage(orientation, AppTitle, [&](QPainter& painter, double dotsPerInch) {
            const QSizeF size = inches * dotsPerInch;
            if (fileAsShown)
                failure = drawPictureFile(painter, picture.sourcePath, size);
            else
                drawImage(painter, picture.image, QRectF(QPointF(0, 0), size));
            return failure == PictureFailure::None;
        });
    if (failure != PictureFailure::None)
        MsgBox(displayFailureMessage(failure));
    else if (!outcome.printed)
        MsgBox(outcome.error);
}

}  // namespace pictavo
