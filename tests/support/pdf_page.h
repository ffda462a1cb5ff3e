#pragma once
// Measuring printed PDF pages: a page rendered to pixels by poppler's
// pdftoppm, and the pictures a PDF embeds as listed by pdfimages.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace pictavo::test {

struct RenderedPage {
    QImage image;
    double dotsPerInch = 0;

    bool isNull() const { return image.isNull(); }
    bool landscape() const { return image.width() > image.height(); }
    QSizeF sizeInches() const;
    // The bounds, in inches from the page's top-left corner, of every pixel
    // that is not white; empty for a blank page.
    QRectF inkInches() const;
    // The colour at a point given in inches from the page's top-left corner.
    QColor colorAt(QPointF inches) const;
};

// Renders the first page of `pdf`; a null image when it cannot.
RenderedPage renderPdfPage(const QString& pdf, double dotsPerInch = 100);

// The pixel size of every picture the PDF embeds, in order.
QList<QSize> embeddedPictureSizes(const QString& pdf);

// Whether two colours are alike within the spread a JPEG or a renderer's
// smoothing leaves.
bool similarColor(const QColor& a, const QColor& b, int tolerance = 48);

}  // namespace pictavo::test
