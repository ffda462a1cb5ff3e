/*
 * Stands in for a Printer by drawing each page request into its own numbered PDF file in the
 * folder. The public fields set the page size, the margins, the resolution and whether pages fail.
 * Each request is counted before anything else, so a failed or declined page still uses up a
 * number.
 */
#include "support/pdf_printer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace pictavo::test {

PdfPrinter::PdfPrinter(const QString& folder) : folder_(folder) { QDir().mkpath(folder); }

PrintOutcome PdfPrinter::printPage(PageOrientation orientation, const QString& documentName,
                                   const PagePainter& paint) {
    // The count also names the file: the third request writes page3.pdf.
    ++requests;
    if (!failWith.isEmpty()) return PrintOutcome{false, failWith};

    const QString path = QDir(folder_).filePath(QStringLiteral("page%1.pdf").arg(requests));
    bool drawn = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(dotsPerInch);
        writer.setTitle(documentName);
        writer.setPageLayout(QPageLayout(pageSize,
                                         orientation == PageOrientation::Landscape
                                             ? QPageLayout::Landscape
                                             : QPageLayout::Portrait,
                                         marginsInches, QPageLayout::Inch));
        QPainter painter(&writer);
        drawn = paint(painter, dotsPerInch);
    }
    // When the paint callback returns false, the result is a default PrintOutcome, and no file or
    // record is left.
    if (!drawn) {
        QFile::remove(path);
        return PrintOutcome{};
    }
    pages.push_back({path, orientation, documentName});
    return PrintOutcome{true, QString()};
}

}  // namespace pictavo::test
