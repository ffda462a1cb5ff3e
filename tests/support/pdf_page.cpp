/*
 * Turns a PDF into things a test can measure by running poppler's pdftoppm and pdfimages through
 * run, which returns the tool's stdout, or empty bytes on any failure. renderPdfPage writes the
 * first page as a PNG in a temporary folder and loads it as RGB32 into a RenderedPage. The
 * RenderedPage methods convert between pixels and inches using its dotsPerInch. A failed render
 * gives a null image instead of an error.
 */
#include "support/pdf_page.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

namespace pictavo::test {

namespace {
// Output of a poppler tool; empty when it fails.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Each tool gets sixty seconds; the program is started by its bare name, so it is looked up on
    // PATH.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// A pixel is ink when any channel is below 240, so near-white smoothing still counts as paper.
bool isInk(QRgb pixel) { return qRed(pixel) < 240 || qGreen(pixel) < 240 || qBlue(pixel) < 240; }
}  // namespace

QSizeF RenderedPage::sizeInches() const {
    // At 100 dpi, an 850 x 1100 image is 8.5 x 11 inches.
    return QSizeF(image.width() / dotsPerInch, image.height() / dotsPerInch);
}

QRectF RenderedPage::inkInches() const {
    // Starting left and top at the image size and right and bottom at -1 lets the first ink pixel
    // set all four bounds.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!isInk(line[x])) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // If right is still -1, no ink pixel was found.
    if (right < 0) return QRectF();
    // The + 1 counts the last pixel: ink only in column 10 at 100 dpi is 0.01 inch wide.
    return QRectF(left / dotsPerInch, top / dotsPerInch, (right - left + 1) / dotsPerInch,
                  (bottom - top + 1) / dotsPerInch);
}

QColor RenderedPage::colorAt(QPointF inches) const {
    // Inches are truncated to a whole pixel: (1.234, 0.5) at 100 dpi reads pixel (123, 50).
    return image.pixelColor(int(inches.x() * dotsPerInch), int(inches.y() * dotsPerInch));
}

RenderedPage renderPdfPage(const QString& pdf, double dotsPerInch) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // -f 1 -l 1 limits output to the first page, and -singlefile drops the page number from the
    // name, so the file is exactly prefix.png. The tool's result is not checked; a missing file
    // loads as a null image.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, prefix});
    RenderedPage page;
    // RGB32 stores each pixel as one QRgb, which is how inkInches reads the scanlines.
    page.image = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    page.dotsPerInch = dotsPerInch;
    return page;
}

QList<QSize> embeddedPictureSizes(const QString& pdf) {
    // pdfimages -list: two header lines, then "page num type width height ...".
    QList<QSize> sizes;
    const QList<QByteArray> lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
    // Starts at 2 to skip the two header lines. The empty piece after the last newline has too few
    // fields and is skipped.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        // Only rows whose type column reads image are kept, so mask rows are left out.
        if (fields.size() > 4 && fields[2] == "image")
            sizes.append(QSize(fields[3].toInt(), fields[4].toInt()));
    }
    return sizes;
}

bool similarColor(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace pictavo::test
