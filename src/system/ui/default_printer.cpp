/*
 * Prints one page on the system's default printer through Qt and lets the caller's painter draw
 * it. printPage picks the printer and sets the document name, the orientation and the
 * printable-area origin. It then opens a QPainter and calls paint with the printer's resolution.
 * Each failure comes back as a failed PrintOutcome with a message.
 */
#include "system/ui/default_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace pictavo {

namespace {
PrintOutcome failed(const QString& error) { return PrintOutcome{false, error}; }

QString printerError(const QString& printerName) {
    return QStringLiteral("The printer %1 reported an error. Nothing was printed.")
        .arg(printerName);
}
}  // namespace

PrintOutcome DefaultPrinter::printPage(PageOrientation orientation, const QString& documentName,
                                       const PagePainter& paint) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // Without any printer the fixed no-printer message is given; with printers but none chosen
        // as default, a different one.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            return failed(QString::fromLatin1(kNoPrinterMessage));
        return failed(QStringLiteral("No default printer is chosen."));
    }

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    // The painter's origin is the top-left of the printable area.
    printer.setFullPage(false);

    QPainter painter;
    if (!painter.begin(&printer)) return failed(printerError(info.printerName()));
    // When paint returns false the job is aborted and the outcome carries an empty message.
    if (!paint(painter, printer.resolution())) {
        printer.abort();
        painter.end();
        return failed(QString());
    }
    // Either a failing end or an error state afterwards counts as a printer error.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return failed(printerError(info.printerName()));
    return PrintOutcome{true, QString()};
}

}  // namespace pictavo
