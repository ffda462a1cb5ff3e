// Printing the shown picture, measured on the printed PDF page: orientation,
// the picture's size and its place at the top-left of the printable area.

#include "core/pictures/picture_loader.h"
#include "core/settings/settings.h"
#include "panel/print_panel_fixture.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

// The exact question text that Print shows for a picture beyond 11 inches wide or 8 inches high.
// It is compared character for character.
const QString kLargeQuestion =
    QStringLiteral("The image is larger then 8 x 11 inches. Print it anyway?");

// Shape keeps the orientation the panel chose from the box's shape. Landscape and Portrait click
// the matching Option3 button before printing.
enum class Pick { Shape, Landscape, Portrait };  // the orientation: as opened, or the user's pick

// One printed-page case: the box size, orientation pick and print size, whether the size question
// comes up, whether the page comes out landscape, and the zoom in percent that the printed size
// must match.
struct PageCase {
    const char* what;
    double width, height;  // the picture box in inches
    Pick pick;
    PrintSize size;
    bool asks;
    bool landscapePage;
    int zoom;
};

// Lets gtest name each case by its what text.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.what; }

// Joins the panel fixture to gtest parameters, so every PageCase gets its own window, folder and
// PDF printer.
class PrintedPageTest : public PrintPanelTest, public ::testing::WithParamInterface<PageCase> {};

// Prints one blue picture and measures the PDF. The question is asked only when expected, one page
// comes out with the expected orientation, and the ink covers the natural size times the zoom at
// the top-left of the printable area. The ink's centre must be blue.
TEST_P(PrintedPageTest, ThePicturePrintsAtItsZoomAtTheTopLeftOfThePrintableArea) {
    const PageCase c = GetParam();
    const QSize pixels = pixelsForInches(c.width, c.height);
    addPicture("picture.png", pixels, Qt::blue);
    PrintPanel& p = openPanelOn(0);
    // Option3[0] is landscape and Option3[1] is portrait, as the panel tests show.
    if (c.pick != Pick::Shape) p.Option3[c.pick == Pick::Landscape ? 0 : 1]->setValue(true);
    // Indexing by int(c.size) needs PrintSize to run FourBySix, LetterPage, ActualSize as 0, 1, 2
    // in step with Option4, Option5, Option6.
    OptionButton* size[] = {p.Option4, p.Option5, p.Option6};
    size[int(c.size)]->setValue(true);

    p.Command3[0]->click();

    EXPECT_EQ(fakes.prompts.texts(), c.asks ? QStringList{kLargeQuestion} : QStringList{});
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_EQ(printer.pages[0].orientation,
              c.landscapePage ? PageOrientation::Landscape : PageOrientation::Portrait);
    const RenderedPage page = this->page(0);
    EXPECT_EQ(page.landscape(), c.landscapePage);
    // A 2.0 x 1.5 inch box is 188 x 140 pixels, or 1.96 x 1.46 inches at 96 DPI. At 250 % it
    // should cover 4.90 x 3.65 inches.
    expectPictureAtPrintableTopLeft(page, inches(pixels) * (c.zoom / 100.0));
    EXPECT_TRUE(similarColor(page.colorAt(page.inkInches().center()), Qt::blue));
}

// Actual size asks only beyond 11 wide or 8 high, which here means 11.1 wide and 10 high. A
// 10-wide, 7-high picture printed on a portrait page doesn't ask. Letter page with a 3 x 4 box in
// portrait gives 4 / 11 = 0.4 and 3 / 8 = 0.4, so 250 %. The 0.1 box is square and prints portrait
// at kMaxZoom.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedPageTest,
    ::testing::Values(PageCase{"11.0 wide, actual size", 11.0, 3.0, Pick::Shape,
                               PrintSize::ActualSize, false, true, 100},
                      PageCase{"11.1 wide, actual size asks", 11.1, 3.0, Pick::Shape,
                               PrintSize::ActualSize, true, true, 100},
                      PageCase{"8.0 high, actual size", 3.0, 8.0, Pick::Shape,
                               PrintSize::ActualSize, false, false, 100},
                      PageCase{"portrait 10 high 7 wide asks", 7.0, 10.0, Pick::Shape,
                               PrintSize::ActualSize, true, false, 100},
                      PageCase{"portrait 7 high 10 wide", 10.0, 7.0, Pick::Portrait,
                               PrintSize::ActualSize, false, false, 100},
                      PageCase{"the 4 x 6 example", 16.7, 12.5, Pick::Shape, PrintSize::FourBySix,
                               false, true, 32},
                      PageCase{"4 x 6 of a smaller picture", 2.0, 1.5, Pick::Shape,
                               PrintSize::FourBySix, false, true, 250},
                      PageCase{"letter page of a smaller picture", 3.0, 4.0, Pick::Shape,
                               PrintSize::LetterPage, false, false, 250},
                      PageCase{"letter page in landscape", 16.7, 12.5, Pick::Landscape,
                               PrintSize::LetterPage, false, true, 62},
                      PageCase{"a tiny picture: quotients of 0", 0.1, 0.1, Pick::Shape,
                               PrintSize::FourBySix, false, false, kMaxZoom}));

// Answering No prints nothing. The question uses Yes and No with No as the default button, no
// icon, and the program name as its title. The panel closes with Print disabled and More enabled,
// and the flag is still written as "0". Opening again with More enables Print.
TEST_F(PrintPanelTest, NoToTheSizeQuestionPrintsNothing) {
    addPicture("wide.png", pixelsForInches(11.1, 3.0));
    PrintPanel& p = openPanelOn(0);
    p.Option6->setValue(true);
    // The queued No answers the only prompt that Print raises.
    fakes.prompts.answers.push_back(Answer::No);

    p.Command3[0]->click();

    ASSERT_EQ(fakes.prompts.messages.size(), 1u);
    const MessageRequest& question = fakes.prompts.messages[0];
    EXPECT_EQ(question.text, kLargeQuestion);
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 1);  // No
    EXPECT_EQ(question.icon, MessageIcon::None);
    EXPECT_EQ(question.title, "Pictavo");
    EXPECT_EQ(printer.requests, 0);
    EXPECT_FALSE(p.Frame1->visible());
    EXPECT_TRUE(form->Command2->enabled());
    EXPECT_FALSE(p.Command3[0]->enabled());
    EXPECT_EQ(ports().settings->read("Pictavo", "Content", "PrinterControlled"), "0");

    form->Command2->click();
    EXPECT_TRUE(p.Command3[0]->enabled());
}

// The hook fires where the print code processes pending events. When it fires, the panel must
// already be hidden, More enabled, and no print request sent. After printing, Print stays
// disabled, and the PDF's document name is the program's name.
TEST_F(PrintPanelTest, PrintingHidesThePanelBeforeThePageIsDrawn) {
    addPicture("wide.png", pixelsForInches(2.0, 1.5));
    PrintPanel& p = openPanelOn(0);
    bool hiddenWhenRepainted = false;
    fakes.timing.onPendingEvents = [&] {
        hiddenWhenRepainted = !p.Frame1->visible() && form->Command2->enabled();
        EXPECT_EQ(printer.requests, 0);
    };

    p.Command3[0]->click();

    EXPECT_TRUE(hiddenWhenRepainted);
    EXPECT_EQ(printer.pages.size(), 1u);
    EXPECT_FALSE(p.Command3[0]->enabled());
    EXPECT_EQ(printer.pages[0].documentName, "Pictavo");
    form->Command2->click();  // "More" opens the panel again
    EXPECT_TRUE(p.Frame1->visible());
}

// The same 2.0 x 1.5 picture is printed three times: 4 x 6 at 250 %, then actual size, then
// printer-controlled with Option4 chosen again. The last two must come out at natural size, so the
// earlier 250 % isn't reused.
TEST_F(PrintPanelTest, AZoomNeverCarriesOverToALaterPrint) {
    const QSize pixels = pixelsForInches(2.0, 1.5);
    addPicture("small.png", pixels);
    PrintPanel& p = openPanelOn(0);
    p.Command3[0]->click();  // 4 x 6: 250 %
    form->Command2->click();
    p.Option6->setValue(true);
    p.Command3[0]->click();  // actual size
    form->Command2->click();
    p.Check1->setValue(true);
    p.Option4->setValue(true);
    p.Command3[0]->click();  // printer-controlled

    ASSERT_EQ(printer.pages.size(), 3u);
    const double zooms[] = {2.5, 1.0, 1.0};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectPictureAtPrintableTopLeft(page(i), inches(pixels) * zooms[i]);
    }
}

// With the stored flag set to "1", the size choice is ignored. No question is asked even though
// 16.7 x 12.5 is larger than a letter page. The page follows the portrait pick, and the picture
// prints at natural size on a tabloid portrait page 11 inches wide.
TEST_F(PrintPanelTest, PrinterControlledSetsOnlyTheOrientation) {
    const QSize pixels = pixelsForInches(16.7, 12.5);
    addPicture("wide.png", pixels);
    ports().settings->write("Pictavo", "Content", "PrinterControlled", "1");
    PrintPanel& p = openPanelOn(0);
    p.Option3[1]->setValue(true);

    p.Command3[0]->click();  // "4 x 6" is still selected, and larger than a letter page

    EXPECT_TRUE(fakes.prompts.messages.empty());
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_EQ(printer.pages[0].orientation, PageOrientation::Portrait);
    // At its natural size, cut off by the page's right edge.
    const RenderedPage page = this->page(0);
    EXPECT_FALSE(page.landscape());
    const QRectF ink = page.inkInches();
    EXPECT_NEAR(ink.left(), printer.marginsInches.left(), kTolerance);
    EXPECT_NEAR(ink.height(), inches(pixels).height(), kTolerance);
    // The width isn't compared because the page cuts the picture off. Instead the ink must reach
    // the printable right edge, within tolerance.
    EXPECT_GE(ink.right(), page.sizeInches().width() - printer.marginsInches.right() - kTolerance);
}

// Printing must apply the orientation tag, so each quarter's centre on the page has the upright
// quarter's colour. The tall upright shape also makes the panel choose portrait.
TEST_F(PrintPanelTest, AnExifTurnedPhotoPrintsUpright) {
    // Upright: 160 x 320, red top left, green top right, blue bottom left,
    // yellow bottom right. Stored turned a quarter to the left, tagged 6.
    QImage upright(160, 320, QImage::Format_RGB32);
    const QColor quarters[2][2] = {{Qt::red, Qt::green}, {Qt::blue, Qt::yellow}};
    // Fills four blocks of 80 x 160 pixels, each with the colour at quarters[row][column].
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            for (int y = row * 160; y < row * 160 + 160; ++y)
                for (int x = column * 80; x < column * 80 + 80; ++x)
                    upright.setPixelColor(x, y, quarters[row][column]);
    addTurnedJpeg("turned.jpg", upright, 6, QTransform().rotate(-90));
    PrintPanel& p = openPanelOn(0);
    EXPECT_TRUE(p.Option3[1]->value());
    p.Option6->setValue(true);

    p.Command3[0]->click();

    const RenderedPage page = this->page(0);
    // At actual size, 160 x 320 pixels at 96 DPI should cover 1.67 x 3.33 inches.
    expectPictureAtPrintableTopLeft(page, inches(upright.size()));
    const QRectF ink = page.inkInches();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            // The centre of quarter (row, column) lies at (2 * column + 1) / 4 of the ink's width
            // and (2 * row + 1) / 4 of its height.
            const QPointF middle(ink.left() + ink.width() * (column * 2 + 1) / 4,
                                 ink.top() + ink.height() * (row * 2 + 1) / 4);
            EXPECT_TRUE(similarColor(page.colorAt(middle), quarters[row][column]))
                << row << ", " << column << ": " << page.colorAt(middle).name().toStdString();
        }
}

// A WMF metafile must reach the PDF as vector drawing: the page embeds no pixel image. At actual
// size the shapes fill 8 x 4 cm, and readNaturalSize at 96 DPI agrees with the 8 cm width.
TEST_F(PrintPanelTest, AMetafilePrintsAsVectors) {
    // A red square on the left half, a blue circle on the right half, 8 x 4 cm.
    const QString path = folder + "/shapes.wmf";
    // The file is copied into the folder before the window opens, so the list shows it at index 0.
    ASSERT_TRUE(QFile::copy(PICTAVO_TEST_DATA "/wmf/shapes.wmf", path));
    const std::optional<QSize> natural = readNaturalSize(path, 96);
    ASSERT_TRUE(natural);
    PrintPanel& p = openPanelOn(0);
    p.Option6->setValue(true);

    p.Command3[0]->click();

    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(embeddedPictureSizes(printer.pages[0].path).isEmpty());  // no pixels
    const RenderedPage page = this->page(0);
    expectPictureAtPrintableTopLeft(page, QSizeF(8 / 2.54, 4 / 2.54));
    EXPECT_NEAR(natural->width() / 96.0, 8 / 2.54, 0.01);
    const QPointF origin(printer.marginsInches.left(), printer.marginsInches.top());
    const double cm = 1 / 2.54;
    // Samples the middle of each half, 2 cm in from the left and 2 cm in from the right edge. A
    // point at (7.8, 0.2) cm lies in the corner outside the circle and must stay white.
    EXPECT_TRUE(similarColor(page.colorAt(origin + QPointF(2 * cm, 2 * cm)), Qt::red));
    EXPECT_TRUE(similarColor(page.colorAt(origin + QPointF(6 * cm, 2 * cm)), Qt::blue));
    EXPECT_TRUE(similarColor(page.colorAt(origin + QPointF(7.8 * cm, 0.2 * cm)), Qt::white));
}

// The embedded image is counted in printed dots at 150 DPI, but it never has more pixels than the
// picture itself. An enlarged print or an actual-size print keeps the natural 188 x 140 pixels.
TEST_F(PrintPanelTest, PixelsAreDecodedAtThePrintedSizeNeverAboveTheNaturalSize) {
    const struct {
        double width, height;
        PrintSize size;
        QSize embedded;  // at 150 DPI
    } cases[] = {
        // 1599 x 1196 pixels at 32 %: 5.33 x 3.99 inches, 800 x 598 dots.
        {16.7, 12.5, PrintSize::FourBySix, {800, 598}},
        // 188 x 140 pixels at 250 %: 4.9 x 3.6 inches, more dots than pixels.
        {2.0, 1.5, PrintSize::FourBySix, {188, 140}},
        {2.0, 1.5, PrintSize::ActualSize, {188, 140}},
    };
    // The window opens once. Each case adds its file and refreshes File1, and the names p0, p1, p2
    // keep the list order equal to the case index.
    open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        addPicture(QStringLiteral("p%1.png").arg(i), pixelsForInches(c.width, c.height));
        form->File1->refresh();
        PrintPanel& p = openPanelOn(int(i));
        OptionButton* size[] = {p.Option4, p.Option5, p.Option6};
        size[int(c.size)]->setValue(true);
        p.Command3[0]->click();
        // Pages pile up across cases, so page i and its path belong to case i.
        ASSERT_EQ(printer.pages.size(), i + 1);
        const QList<QSize> embedded = embeddedPictureSizes(printer.pages[i].path);
        ASSERT_EQ(embedded.size(), 1);
        EXPECT_NEAR(embedded[0].width(), c.embedded.width(), 1);
        EXPECT_NEAR(embedded[0].height(), c.embedded.height(), 1);
    }
}

// Each failure text from the fake printer is shown exactly as given, the panel closes with More
// enabled, and no page is written. Once failWith is cleared, the next print works without any
// message.
TEST_F(PrintPanelTest, APrinterProblemIsToldAndTheProgramGoesOn) {
    addPicture("wide.png", pixelsForInches(2.0, 1.5));
    // The printer's own words, as the real adapter gives them.
    const QString errors[] = {
        "No printer is installed.",
        "The printer Office reported an error. Nothing was printed.",
    };
    open();
    for (const QString& error : errors) {
        // Clearing the messages each round leaves only this round's text to compare.
        fakes.prompts.messages.clear();
        printer.failWith = error;
        PrintPanel& p = openPanelOn(0);
        p.Command3[0]->click();
        EXPECT_EQ(fakes.prompts.texts(), QStringList{error});
        EXPECT_FALSE(p.Frame1->visible());
        EXPECT_TRUE(form->Command2->enabled());
    }
    EXPECT_TRUE(printer.pages.empty());

    printer.failWith.clear();
    fakes.prompts.messages.clear();
    openPanelOn(0).Command3[0]->click();
    EXPECT_TRUE(fakes.prompts.messages.empty());
    EXPECT_EQ(printer.pages.size(), 1u);
}

// A camera photo carries a recompressed preview, stale once the photo was
// edited and the preview kept: the page comes from the photo's own pixels,
// even where the print is no larger than the preview.
TEST_F(PrintPanelTest, ACameraPhotoPrintsFromItsOwnPixelsNotItsPreview) {
    // A 640 x 480 red photo with a 320 x 240 green preview; at 40 DPI both
    // prints need fewer dots than the preview has.
    ASSERT_TRUE(QFile::copy(PICTAVO_TEST_DATA "/pictures/preview_mpf.jpg", folder + "/photo.jpg"));
    printer.dotsPerInch = 40;
    const struct {
        const char* what;
        PrintSize size;
    } cases[] = {{"4 x 6", PrintSize::FourBySix}, {"actual size", PrintSize::ActualSize}};
    // The same photo is printed once per case. Both centre colours must be the photo's red, never
    // the preview's green.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        PrintPanel& p = openPanelOn(0);
        OptionButton* size[] = {p.Option4, p.Option5, p.Option6};
        size[int(cases[i].size)]->setValue(true);
        p.Command3[0]->click();
        // One page is added per case, so page i is this case's print.
        ASSERT_EQ(printer.pages.size(), i + 1);
        EXPECT_TRUE(fakes.prompts.messages.empty())
            << fakes.prompts.texts().join('|').toStdString();
        const RenderedPage page = this->page(i);
        const QColor centre = page.colorAt(page.inkInches().center());
        EXPECT_TRUE(similarColor(centre, QColor(200, 30, 30))) << centre.name().toStdString();
    }
}

// A tagged picture prints in sRGB like it shows: the page is decoded anew,
// whole, by Qt's readers, and converted on that route too. Colours:
// tests/data/pictures/make_colour_fixtures.py.
TEST_F(PrintPanelTest, TaggedPicturesPrintInTheirTrueColours) {
    // The copies are named a, b and c so that their list order matches the case order and
    // openPanelOn(i) shows case i. Each colour is the sRGB value the fixture should print as.
    const struct {
        const char* fixture;
        const char* name;
        QColor colour;
    } cases[] = {{"swapped.jpg", "a.jpg", QColor(100, 150, 70)},
                 {"adobe.webp", "b.webp", QColor(166, 100, 66)},
                 {"prophoto.png", "c.png", QColor(206, 104, 80)}};
    for (const auto& c : cases)
        ASSERT_TRUE(QFile::copy(pictureFixture(QStringLiteral("colour/") + c.fixture),
                                folder + '/' + c.name));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].fixture);
        // Each case prints at actual size, and its centre colour is compared with that case's
        // expected colour.
        PrintPanel& p = openPanelOn(int(i));
        p.Option6->setValue(true);
        p.Command3[0]->click();
        ASSERT_EQ(printer.pages.size(), i + 1);
        const RenderedPage page = this->page(i);
        const QColor centre = page.colorAt(page.inkInches().center());
        EXPECT_TRUE(similarColor(centre, cases[i].colour, 6)) << centre.name().toStdString();
    }
}

// The file the picture was shown from is gone, or holds another picture now:
// the page shows what the picture box shows, and nothing fails.
TEST_F(PrintPanelTest, AFileGoneOrChangedSinceItWasShownPrintsThePictureShown) {
    // addPicture returns the file's path, which the first case removes.
    const QString path = addPicture("shown.png", pixelsForInches(2.0, 1.5), Qt::blue);
    const struct {
        const char* what;
        std::function<void()> after;  // what happens between showing and printing
    } cases[] = {
        {"the file vanished", [&] { QFile::remove(path); }},
        {"the file holds another picture",
         [&] { addPicture("shown.png", pixelsForInches(3.0, 2.0), Qt::yellow); }},
    };
    // Each case rewrites the blue 2.0 x 1.5 picture and resets the form, so the case starts from a
    // freshly opened window. Otherwise the first case's removal would carry over into the second.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        addPicture("shown.png", pixelsForInches(2.0, 1.5), Qt::blue);
        form.reset();
        fakes.prompts.messages.clear();
        PrintPanel& p = openPanelOn(0);
        p.Option6->setValue(true);
        // The change comes after opening and before Print. The page must still show the blue 2.0 x
        // 1.5 picture already in the picture box, with no message.
        cases[i].after();
        p.Command3[0]->click();
        EXPECT_TRUE(fakes.prompts.messages.empty())
            << fakes.prompts.texts().join('|').toStdString();
        ASSERT_EQ(printer.pages.size(), i + 1);
        const RenderedPage page = this->page(i);
        expectPictureAtPrintableTopLeft(page, inches(pixelsForInches(2.0, 1.5)));
        EXPECT_TRUE(similarColor(page.colorAt(page.inkInches().center()), Qt::blue));
    }
}

// Emptying the picture boxes after the panel opened with Print enabled makes Print show its
// message. The panel then closes with More enabled, and no page is written in any case.
TEST_F(PrintPanelTest, APictureThatCannotBePrintedIsToldAndNothingPrints) {
    const QString path = addPicture("gone.png", pixelsForInches(2.0, 1.5));
    addPicture("other.png", pixelsForInches(2.0, 1.5));
    const struct {
        const char* what;
        std::function<void()> after;  // what happens between opening and printing
        QString message;
    } cases[] = {
        {"the picture box was emptied", [&] { form->Combo1->setText("*.png"); },
         "There is no picture to print."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.prompts.messages.clear();
        // Resetting the form gives each case a new window before the panel opens.
        form.reset();
        PrintPanel& p = openPanelOn(0);
        // A new pattern in Combo1 empties the picture boxes while the panel stays open with Print
        // enabled.
        c.after();
        p.Command3[0]->click();
        EXPECT_EQ(fakes.prompts.texts(), QStringList{c.message});
        EXPECT_FALSE(p.Frame1->visible());
        EXPECT_TRUE(form->Command2->enabled());
    }
    EXPECT_TRUE(printer.pages.empty());
}

}  // namespace
