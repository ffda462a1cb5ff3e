// Printing while the picture box is zoomed prints the whole picture, as
// printing without the zoom does, not the part the box shows.

#include "core/display/picture_zoom.h"
#include "core/display/zoom_test_helpers.h"
#include "panel/print_panel_fixture.h"

namespace pictavo::test {
namespace {

TEST_F(PrintPanelTest, PrintingWhileZoomedPrintsTheWholePicture) {
    // Four quarters, so a printed part would miss colours and be the wrong size.
    const QSize pixels = pixelsForInches(8, 6);
    QImage picture(pixels, QImage::Format_RGB32);
    const QColor quarters[2][2] = {{Qt::red, Qt::green}, {Qt::blue, Qt::yellow}};
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            picture.setPixelColor(x, y, quarters[2 * y / pixels.height()][2 * x / pixels.width()]);
    ASSERT_TRUE(picture.save(folder + "/quarters.png", "PNG"));
    open();
    show(0);

    PictureZoom& zoom = *form->Image1Zoom;
    zoom.setArea({400, 300}, QRect(0, 0, 400, 300));
    zoom.doubleClick({380, 280});  // the yellow quarter
    zoom.wheel(ZoomView::kWheelNotch, {380, 280});
    ASSERT_EQ(zoom.levelText(), "200 %");
    ASSERT_TRUE(processEventsUntil([&] { return !zoom.fullPicture().isNull(); }));

    form->Command2->click();  // More
    PrintPanel& p = panel();
    p.Option6->setValue(true);  // actual size
    p.Command3[0]->click();
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(zoom.zoomed());
    const RenderedPage page = this->page(0);
    expectPictureAtPrintableTopLeft(page, inches(pixels));
    const QRectF ink = page.inkInches();
    for (int fy : {0, 1})
        for (int fx : {0, 1}) {
            const QPointF at(ink.left() + ink.width() * (1 + 2 * fx) / 4,
                             ink.top() + ink.height() * (1 + 2 * fy) / 4);
            EXPECT_TRUE(similarColor(page.colorAt(at), quarters[fy][fx]))
                << "quarter " << fx << ", " << fy << ": " << page.colorAt(at).name().toStdString();
        }
}

}  // namespace
}  // namespace pictavo::test
