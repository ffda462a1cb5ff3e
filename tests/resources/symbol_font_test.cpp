/*
 * Checks that the arrow font loads beside the program under its family name and that each arrow
 * glyph is a solid shape pointing its own way. A global test environment makes one offscreen
 * QGuiApplication and registers the font file from the build folder before any test runs. The
 * tests keep the font id it returns. The parameterised test renders each code point at 200 pixels
 * and weighs the ink in the two halves along the arrow's axis. An arrow passes when the half that
 * holds its head has clearly more ink.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>

namespace {

const QString kFamily = QStringLiteral("Pictavo Arrows");

// One application for the whole run, with the font added as the program adds it.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A platform already set by the caller is kept; otherwise the offscreen platform lets the
        // tests run without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static, because QGuiApplication keeps references to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "symbol_font_test";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
        // addApplicationFont returns -1 on failure, which the first test asserts against.
        fontId = QFontDatabase::addApplicationFont(PICTAVO_BUILD_DIR "/WingDing.ttf");
    }
    void TearDown() override { delete app_; }

    static inline int fontId = -1;

private:
    QGuiApplication* app_ = nullptr;
};

// gtest takes ownership of the environment and runs its SetUp before the first test.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

QFont arrowFont() {
    QFont font(kFamily);
    // A large size, so the glyph image clears the 50-pixel minimum checked below.
    font.setPixelSize(200);
    return font;
}

// Checking the family both in the database and through QRawFont makes sure QFont(kFamily) resolves
// to the added font and not to a fallback.
TEST(SymbolFont, BesideTheProgramLoadsUnderItsFamilyName) {
    ASSERT_NE(GuiEnvironment::fontId, -1);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(GuiEnvironment::fontId), QStringList{kFamily});
    EXPECT_EQ(QRawFont::fromFont(arrowFont()).familyName(), kFamily);
}

enum class Points { Left, Right, Up, Down };

struct ArrowCase {
    char32_t code;
    Points direction;
};

// Names a failing case by its code point, e.g. 0xF0E8 prints as U+F0E8.
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c.code);
}

// Ink of the glyph image, split into halves across the arrow's axis.
struct InkHalves {
    double first = 0;   // left, or top
    double second = 0;  // right, or bottom
};

// Each pixel adds its alpha as a fraction of 255. With width 101, columns 0 to 50 go to the first
// half (2·50 < 101) and 51 to 100 to the second, so an odd middle column counts as first.
InkHalves inkHalves(const QImage& glyph, bool horizontal) {
    InkHalves ink;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const double alpha = qAlpha(glyph.pixel(x, y)) / 255.0;
            const bool first = horizontal ? 2 * x < glyph.width() : 2 * y < glyph.height();
            (first ? ink.first : ink.second) += alpha;
        }
    }
    return ink;
}

class ArrowGlyph : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowGlyph, ExistsAndPointsTheRightWay) {
    const ArrowCase c = GetParam();
    // Every case lies below 0x10000, so the text is one QChar and at(0) is the whole character.
    const QString text = QString::fromUcs4(&c.code, 1);
    EXPECT_TRUE(QFontMetrics(arrowFont()).inFont(text.at(0)));

    const QRawFont raw = QRawFont::fromFont(arrowFont());
    ASSERT_EQ(raw.familyName(), kFamily);
    ASSERT_TRUE(raw.supportsCharacter(c.code));
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    ASSERT_EQ(glyphs.size(), 1);
    // Converted so that inkHalves can read each pixel's coverage through qAlpha.
    const QImage image = raw.alphaMapForGlyph(glyphs[0], QRawFont::PixelAntialiasing)
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_GT(image.width(), 50);
    ASSERT_GT(image.height(), 50);

    const bool horizontal = c.direction == Points::Left || c.direction == Points::Right;
    const InkHalves ink = inkHalves(image, horizontal);
    const double total = ink.first + ink.second;
    // For a 200×200 image the ink must exceed 12000 full pixels.
    EXPECT_GT(total, 0.3 * image.width() * image.height()) << "a solid arrow, not an outline";
    // The head holds more ink than the shaft.
    const bool headFirst = c.direction == Points::Left || c.direction == Points::Up;
    // Left and up arrows have their heads in the first half. With a second half of 5000, the first
    // needs more than 6000.
    if (headFirst)
        EXPECT_GT(ink.first, 1.2 * ink.second);
    else
        EXPECT_GT(ink.second, 1.2 * ink.first);
}

// Each direction is tested at two code points, the second 0xF000 above the first.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, ArrowGlyph,
    ::testing::Values(ArrowCase{0xE7, Points::Left}, ArrowCase{0xE8, Points::Right},
                      ArrowCase{0xE9, Points::Up}, ArrowCase{0xEA, Points::Down},
                      ArrowCase{0xF0E7, Points::Left}, ArrowCase{0xF0E8, Points::Right},
                      ArrowCase{0xF0E9, Points::Up}, ArrowCase{0xF0EA, Points::Down}));

}  // namespace
