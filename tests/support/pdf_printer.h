#pragma once
// The printer of the tests: every page goes into a PDF file of its own, on a
// letter page with margins around the printable area, at a fixed resolution.
// It records what was printed and can be told to fail as a real printer does.

#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <vector>

#include "system/printer.h"

namespace pictavo::test {

class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(const QString& folder);

    QPageSize pageSize{QPageSize::Letter};
    QMarginsF marginsInches{0.25, 0.5, 0.25, 0.5};  // left, top, right, bottom
    int dotsPerInch = 150;
    QString failWith;  // when set, every page fails with this error

    struct Page {
        QString path;
        PageOrientation orientation;
        QString documentName;
    };
    std::vector<Page> pages;  // the pages printed
    int requests = 0;         // every request, printed or not

    PrintOutcome printPage(PageOrientation orientation, const QString& documentName,
                           const PagePainter& paint) override;

private:
    QString folder_;
};

}  // namespace pictavo::test
