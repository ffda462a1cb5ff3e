/*
 * Tests the print arithmetic on its own, without a window: the zoom percent for each print size
 * and orientation, the question asked for pictures larger than a letter page, rounding to one
 * decimal in the user's number format, and converting points to inches. The zoom cases run as a
 * parameterized suite of ZoomCase values, named in gtest output by their what text through
 * PrintTo. The other tests loop over local tables of cases. Any test that changes the default
 * locale sets it back to the system locale before it returns.
 */
#include "panel/print_zoom.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "support/qt_print.h"

using namespace pictavo;

namespace {

// The short aliases keep each case of the table below on a line or two.
constexpr auto L = PageOrientation::Landscape;
constexpr auto P = PageOrientation::Portrait;

// One zoom case: the chosen print size and page orientation, the picture's height and width
// already rounded to one decimal, and the expected zoom in percent.
struct ZoomCase {
    const char* what;
    PrintSize size;
    PageOrientation orientation;
    float height, width;  // one-decimal inches
    int zoom;
};

// Lets gtest name each parameter by its what text instead of printing the struct's raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.what; }

class PrintZoomTest : public ::testing::TestWithParam<ZoomCase> {};

// The case comments follow one rule. Each side is divided by its frame side and rounded to one
// decimal, then 100 is divided by each quotient. The smaller result is rounded half to even, a
// quotient of 0 sets no limit, and kMaxZoom caps the result. In portrait the 6 goes with the
// height: 12.5 / 6 = 2.1 and 16.7 / 4 = 4.2, then 100 / 4.2 = 23.8, which gives 24.
TEST_P(PrintZoomTest, SmallerOfTheTwoQuotientsRoundedHalfToEven) {
    const ZoomCase c = GetParam();
    EXPECT_EQ(printZoom(c.size, c.orientation, {c.height, c.width}), c.zoom) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintZoomTest,
    ::testing::Values(
        // a = 16.7 / 6 = 2.8, b = 12.5 / 4 = 3.1: 100 / 2.8 = 35.71, 100 / 3.1 = 32.26.
        ZoomCase{"the 4 x 6 example", PrintSize::FourBySix, L, 12.5f, 16.7f, 32},
        // Portrait takes the height as the long side: a = 2.1, b = 4.2.
        ZoomCase{"the example in portrait", PrintSize::FourBySix, P, 12.5f, 16.7f, 24},
        // a = 16.7 / 11 = 1.5, b = 12.5 / 8 = 1.6: 66.67 and 62.5, a half that goes to 62.
        ZoomCase{"letter page, a half to even", PrintSize::LetterPage, L, 12.5f, 16.7f, 62},
        ZoomCase{"picture the size of the frame", PrintSize::FourBySix, L, 4.0f, 6.0f, 100},
        // a = 2.0 / 6 = 0.3, b = 1.5 / 4 = 0.4: 333.3 and 250.
        ZoomCase{"smaller than the frame is enlarged", PrintSize::FourBySix, L, 1.5f, 2.0f, 250},
        // a = 0.2, b = 0.2: 500, more than the largest zoom.
        ZoomCase{"enlarging stops at the largest zoom", PrintSize::LetterPage, P, 2.0f, 1.5f,
                 kMaxZoom},
        // a = 0.0 gives no limit; b = 1.0 does.
        ZoomCase{"one quotient of 0", PrintSize::FourBySix, L, 4.0f, 0.1f, 100},
        ZoomCase{"two quotients of 0", PrintSize::FourBySix, L, 0.1f, 0.1f, kMaxZoom},
        ZoomCase{"actual size never zooms", PrintSize::ActualSize, L, 12.5f, 16.7f, 100},
        ZoomCase{"actual size of a tiny picture", PrintSize::ActualSize, P, 0.1f, 0.1f, 100}));

// The height is checked against 8 and the width against 11 whatever the shape. So 10 high by 7
// wide asks, while 7 high by 10 wide doesn't, and a zero size never asks.
TEST(PrintSizeQuestion, TheSameTestInBothOrientations) {
    const struct {
        float height, width;
        bool asks;
    } cases[] = {{8.0f, 11.0f, false}, {3.0f, 11.1f, true},  {8.1f, 3.0f, true},
                 {10.0f, 7.0f, true},  {7.0f, 10.0f, false}, {0.0f, 0.0f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(largerThanLetterPage({c.height, c.width}), c.asks)
            << c.height << " x " << c.width;
}

// oneDecimal returns the same float under either locale, so reading back doesn't depend on the
// separator. 0.025 rounds down to 0.0, 1200 / 72 = 16.67 becomes 16.7, and 1234.56 is shown
// without a thousands separator.
TEST(OneDecimal, RoundsToOneDecimalInTheUsersNumberFormat) {
    const struct {
        double value;
        const char* english;
        const char* german;
        float readBack;
    } cases[] = {{12.5, "12.5", "12,5", 12.5f},
                 {1200 / 72.0, "16.7", "16,7", 16.7f},
                 {0.025, "0.0", "0,0", 0.0f},
                 {0.96, "1.0", "1,0", 1.0f},
                 {1234.56, "1234.6", "1234,6", 1234.6f}};
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(oneDecimalText(c.value), c.english);
        EXPECT_EQ(oneDecimal(c.value), c.readBack);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(oneDecimalText(c.value), c.german);
        EXPECT_EQ(oneDecimal(c.value), c.readBack);
    }
    QLocale::setDefault(QLocale::system());
}

// pictureInches takes the height first. 900 / 72 = 12.5 and 1200 / 72 = 16.67, which becomes 16.7.
// 8 points are 0.11 inches, which gives 0.1 rather than 0.
TEST(PictureInches, PointsOverSeventyTwoAsOneDecimalValues) {
    const PictureInches inches = pictureInches(900, 1200);
    EXPECT_EQ(inches.height, 12.5f);
    EXPECT_EQ(inches.width, 16.7f);
    EXPECT_EQ(pictureInches(0, 8).width, 0.1f);
}

}  // namespace
