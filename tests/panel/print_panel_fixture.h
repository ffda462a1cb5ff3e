#pragma once
// A main window over a folder of pictures with the print panel, printing into
// PDF files on a tabloid page (room for pictures up to 16.5 x 10 inches),
// and the measures of what lands on the page.

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <cmath>

#include "mainwindow/main_window_fixture.h"
#include "panel/print_panel.h"
#include "support/pdf_page.h"
#include "support/pdf_printer.h"
#include "support/picture_fixtures.h"
#include "system/ports.h"

namespace pictavo::test {

class PrintPanelTest : public FolderWindowTest {
protected:
    static constexpr double kTolerance = 0.03;  // inches: rendering at 100 DPI, smoothed edges

    PrintPanelTest() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        printer.pageSize = QPageSize(QPageSize::Tabloid);
        fakes.usePrinter(printer);
    }
    ~PrintPanelTest() override {
        QLocale::setDefault(QLocale::system());
    }

    // The pixels of a picture whose box (picture and border) measures the
    // given inches at 96 DPI, so that its size text shows these inches.
    static QSize pixelsForInches(double width, double height) {
        return QSize(int(std::lround(width * 96)) - 4, int(std::lround(height * 96)) - 4);
    }
    // A picture's natural size in inches at 96 DPI.
    static QSizeF inches(QSize pixels) {
        return QSizeF(pixels.width() / 96.0, pixels.height() / 96.0);
    }

    // A JPEG of the picture, stored turned and tagged with the EXIF
    // orientation that shows it upright again.
    QString addTurnedJpeg(const QString& name, const QImage& upright, int orientation,
                          const QTransform& storedTurn) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(upright.transformed(storedTurn).save(&buffer, "JPEG", 95));
        return writeFile(folder + '/' + name, jpegWithOrientation(jpeg, orientation));
    }

    // Shows the entry of the folder and opens the panel with "More".
    PrintPanel& openPanelOn(int index = 0) {
        if (!form) open();
        show(index);
        form->Command2->click();
        return form->panel();
    }
    PrintPanel& panel() { return form->panel(); }

    RenderedPage page(size_t index) {
        EXPECT_LT(index, printer.pages.size());
        if (index >= printer.pages.size()) return RenderedPage{};
        return renderPdfPage(printer.pages[index].path);
    }

    // The picture covers exactly the rectangle of `size` inches at the
    // top-left of the printable area.
    void expectPictureAtPrintableTopLeft(const RenderedPage& page, QSizeF size) {
        ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) renders the page";
        const QRectF ink = page.inkInches();
        EXPECT_NEAR(ink.left(), printer.marginsInches.left(), kTolerance);
        EXPECT_NEAR(ink.top(), printer.marginsInches.top(), kTolerance);
        EXPECT_NEAR(ink.width(), size.width(), kTolerance);
        EXPECT_NEAR(ink.height(), size.height(), kTolerance);
    }

    PdfPrinter printer{home.file(QStringLiteral("printed"))};
};

}  // namespace pictavo::test
