// The WMF player: natural sizes, where the colours of real LibreOffice
// drawings land, a table of hand-built files played record by record, a
// comparison with libwmf's wmf2gd as a reference renderer, and damaged or
// hostile files.

#include "core/pictures/wmf/wmf_player.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "support/qt_app.h"

namespace wmf = pictavo::wmf;

namespace {

// Reads a fixture from the test data directory and returns an empty array if it cannot be opened,
// which the callers then catch with ASSERT_FALSE(data.isEmpty()).
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(PICTAVO_TEST_DATA "/wmf/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The four real drawings shared by the natural-size test and the mutation test. Each has a
// placeable header, since the plain-window test strips 22 bytes from one of them.
const char* const kFixtures[] = {"shapes.wmf", "polygon.wmf", "text.wmf", "bitmap.wmf"};

// Compares all four channels, alpha included, within a tolerance. The default of 48 out of 255
// absorbs antialiasing and rounding, so (220, 30, 0) still passes for pure red, but pink does not.
bool near(const QColor& actual, const QColor& expected, int tolerance = 48) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance &&
           std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

::testing::AssertionResult colorAt(const QImage& image, int x, int y, const QColor& expected) {
    // On a mismatch, both colours are reported as #AARRGGBB so a failing probe shows what was
    // actually drawn.
    const QColor actual = image.pixelColor(x, y);
    if (near(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << actual.name(QColor::HexArgb).toStdString()
           << ", expected " << expected.name(QColor::HexArgb).toStdString();
}

::testing::AssertionResult transparentAt(const QImage& image, int x, int y) {
    const QColor actual = image.pixelColor(x, y);
    // An alpha below 16 counts as transparent, which leaves room for faint antialiased fringes
    // spilling into a probe point.
    if (actual.alpha() < 16) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << actual.name(QColor::HexArgb).toStdString()
           << ", expected transparent";
}

// Counts the pixels in an area that the predicate accepts. The area is clipped to the image first,
// so a probe rectangle that reaches past the edge reads no pixel outside the image, and an area
// that misses the image entirely counts zero.
int inkIn(const QImage& image, const QRect& area, const std::function<bool(QColor)>& ink) {
    int count = 0;
    const QRect a = area & image.rect();
    for (int y = a.top(); y <= a.bottom(); ++y) {
        for (int x = a.left(); x <= a.right(); ++x) count += ink(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Dark means mostly opaque with every colour channel below 80. This picks out black text and hatch
// lines while ignoring their antialiased edges and the transparent background.
bool dark(const QColor& c) {
    return c.alpha() > 128 && c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

// ---- a builder of metafiles, record by record

constexpr quint16 kSetBkMode = 0x0102, kSetMapMode = 0x0103, kSetPolyFillMode = 0x0106,
                  kRestoreDc = 0x0127, kSelectClipRegion = 0x012C, kSelectObject = 0x012D,
                  kSetTextAlign = 0x012E, kDibCreatePatternBrush = 0x0142, kDeleteObject = 0x01F0,
                  kSetBkColor = 0x0201, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B,
                  kSetWindowExt = 0x020C, kSetViewportOrg = 0x020D, kSetViewportExt = 0x020E,
                  kLineTo = 0x0213, kMoveTo = 0x0214, kFillRegion = 0x0228, kCreatePen = 0x02FA,
                  kCreateFont = 0x02FB, kCreateBrush = 0x02FC, kPolygon = 0x0324,
                  kPolyline = 0x0325, kExcludeClipRect = 0x0415, kIntersectClipRect = 0x0416,
                  kEllipse = 0x0418, kRectangle = 0x041B, kTextOut = 0x0521, kPolyPolygon = 0x0538,
                  kRoundRect = 0x061C, kPatBlt = 0x061D, kCreateRegion = 0x06FF, kArc = 0x0817,
                  kPie = 0x081A, kChord = 0x0830, kDibBitBlt = 0x0940, kExtTextOut = 0x0A32,
                  kDibStretchBlt = 0x0B41, kStretchDib = 0x0F43, kSaveDc = 0x001E;
// Raster operation codes as 32-bit values. Blit records carry them low word first; see ropWords.
constexpr quint32 kSrcCopy = 0x00CC0020, kPatCopy = 0x00F00021;

using Words = std::vector<quint16>;

// A colour reference takes two little-endian words: red in the low byte and green in the high byte
// of the first word, then blue alone in the second. So (255, 255, 0) gives {0xFFFF, 0x0000}.
Words colorWords(int r, int g, int b) { return {quint16(r | (g << 8)), quint16(b)}; }

// Joins word lists in order. Records are assembled this way from style words, colour words and
// payload bytes.
Words concat(std::initializer_list<Words> parts) {
    Words out;
    for (const Words& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Packs bytes into little-endian words two at a time and pads an odd trailing byte with a zero
// high byte. The 12 bytes of a NUL-ended face name give 6 words, and 3 bytes would give 2.
Words bytesAsWords(const QByteArray& bytes) {
    Words out;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const quint8 lo = quint8(bytes[i]);
        const quint8 hi = i + 1 < bytes.size() ? quint8(bytes[i + 1]) : 0;
        out.push_back(quint16(lo | (hi << 8)));
    }
    return out;
}

// Builds a metafile record by record. The factories choose a placeable or a plain header, the
// chained helpers append records in the order they are called, and bytes() computes the header's
// size fields from the records and writes everything out.
class Wmf {
public:
    // Stores the frame in logical units and the units per inch. These only affect the 22-byte
    // placeable header that bytes() writes in front of the plain one.
    static Wmf placeable(int left, int top, int right, int bottom, int unitsPerInch) {
        Wmf w;
        w.placeable_ = true;
        w.box_ = {left, top, right, bottom};
        w.inch_ = unitsPerInch;
        return w;
    }
    static Wmf plain() { return Wmf(); }

    // Each record is kept as its function number plus its parameter words. Returning *this lets
    // the calls chain, and it is the order of these calls that numbers the object table slots the
    // tests select.
    Wmf& record(quint16 function, const Words& params) {
        records_.push_back({function, params});
        return *this;
    }
    // Common records.
    Wmf& window(int x, int y, int w, int h) {
        // The metafile stores point parameters in reverse, y before x and height before width.
        // That is why the helpers take x-first arguments and swap them into words here.
        return record(kSetWindowOrg, {quint16(y), quint16(x)})
            .record(kSetWindowExt, {quint16(h), quint16(w)});
    }
    // A logical brush is a style word, a colour and a hatch word. Style 0 is a solid brush, and
    // the hatched case later passes style 2 with hatch 4.
    Wmf& brush(int r, int g, int b, quint16 style = 0, quint16 hatch = 0) {
        return record(kCreateBrush, concat({{style}, colorWords(r, g, b), {hatch}}));
    }
    // A pen record holds a style, an x width, a y width of 0 and a colour. Style 5 with width 0 is
    // the pen that square() selects, so shapes are drawn without outlines.
    Wmf& nullPen() { return record(kCreatePen, concat({{5, 0, 0}, colorWords(0, 0, 0)})); }
    // Takes the width in logical units and an optional style word. The hostile tests pass styles 1
    // and 2 together with extreme widths.
    Wmf& pen(int width, int r, int g, int b, quint16 style = 0) {
        return record(kCreatePen, concat({{style, quint16(width), 0}, colorWords(r, g, b)}));
    }
    // Object records address the object table by index. The index is truncated to 16 bits, which
    // the bad-index cases rely on to write 0xFFFF.
    Wmf& select(int index) { return record(kSelectObject, {quint16(index)}); }
    Wmf& remove(int index) { return record(kDeleteObject, {quint16(index)}); }
    // Box records take bottom, right, top, left, the reverse of the argument order, so callers can
    // write left, top, right, bottom naturally.
    Wmf& box(quint16 function, int l, int t, int r, int b) {
        return record(function, {quint16(b), quint16(r), quint16(t), quint16(l)});
    }
    Wmf& rect(int l, int t, int r, int b) { return box(kRectangle, l, t, r, b); }

    // When eof is false, the terminating three-word record is left out, so a caller can append
    // arbitrary bytes after the last real record.
    QByteArray bytes(bool eof = true) const {
        QByteArray out;
        auto put16 = [&out](quint16 v) {
            out.append(char(v & 0xFF));
            out.append(char(v >> 8));
        };
        auto put32 = [&](quint32 v) {
            put16(quint16(v & 0xFFFF));
            put16(quint16(v >> 16));
        };
        if (placeable_) {
            // The placeable header is the 32-bit key, a zero handle, four frame words, the units
            // per inch, a reserved 32-bit zero and a checksum word. That makes 22 bytes in all.
            put32(0x9AC6CDD7);
            put16(0);
            for (int v : box_) put16(quint16(v));
            put16(quint16(inch_));
            put32(0);
            put16(0);  // checksum: not checked
        }
        // Sizes are counted in 16-bit words. The plain header is 9 words, and each record is 3
        // words (a 32-bit size plus the function) plus its parameters. Largest starts at 3, the
        // size of the end record.
        quint32 total = 9, largest = 3;
        for (const auto& [f, p] : records_) {
            total += quint32(3 + p.size());
            largest = std::max(largest, quint32(3 + p.size()));
        }
        // Plain header: file type 1, header size 9 words, version 0x0300, then the total size,
        // where the + 3 counts the end record. The object count is written as 16 whatever the
        // records create, then come the largest record and a zero parameter count.
        put16(1);
        put16(9);
        put16(0x0300);
        put32(total + 3);
        put16(16);
        put32(largest);
        put16(0);
        for (const auto& [f, p] : records_) {
            // Each record's first field is its own size in words. The player follows these sizes
            // from one record to the next, and the hostile tests corrupt them.
            put32(quint32(3 + p.size()));
            put16(f);
            for (quint16 w : p) put16(w);
        }
        if (eof) {
            put32(3);
            put16(0);
        }
        return out;
    }

private:
    // Stays false for plain(), in which case bytes() writes no 22-byte prefix.
    bool placeable_ = false;
    // Left, top, right, bottom of the placeable frame in logical units, written as 16-bit words.
    std::array<int, 4> box_{};
    // Units per inch for the placeable header. A value of 0 is written as is, and BrokenHeaders
    // relies on that.
    int inch_ = 0;
    // Records in call order: the function number and its parameter words, without the size word,
    // which bytes() derives.
    std::vector<std::pair<quint16, Words>> records_;
};

// A 24-bit bottom-up DIB from rows given top to bottom.
QByteArray dib24(const std::vector<std::vector<QRgb>>& rowsTopDown) {
    // The width comes from the first row, and every row must have that many pixels. The stride
    // rounds each row up to whole 32-bit words, so a width of 2 gives 6 pixel bytes padded to 8.
    const int h = int(rowsTopDown.size()), w = int(rowsTopDown.front().size());
    const int stride = ((w * 24 + 31) / 32) * 4;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // A 40-byte information header with a positive height (which means bottom-up rows), 1 plane,
    // 24 bits, no compression, the size of the bits, zero resolution and no palette.
    s << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(24) << quint32(0)
      << quint32(stride * h) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    // The rows are written from the last given to the first because the positive height stores the
    // bottom row first. Each pixel is written in blue, green, red byte order.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = rowsTopDown[size_t(y)][size_t(x)];
            s << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c));
        }
        // Zero bytes fill each row up to the stride.
        for (int pad = w * 3; pad < stride; ++pad) s << quint8(0);
    }
    return out;
}

// A DIB header alone with any dimensions, bits and compression.
QByteArray dibHeader(qint32 w, qint32 h, quint16 bits, quint32 compression, int paletteEntries) {
    // Writes only the 40-byte header, so the callers choose what follows. The RLE case appends a
    // palette and codes, the PNG case appends a PNG stream, and the absurd-DIB test appends
    // nothing or almost nothing.
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(40) << w << h << quint16(1) << bits << compression << quint32(0) << qint32(0)
      << qint32(0) << quint32(paletteEntries) << quint32(0);
    return out;
}

// EXPECT rather than ASSERT keeps the calling test running. A failed render yields a null image,
// which the callers' size checks or colour probes then report.
QImage renderOrDie(const QByteArray& data, QSize size) {
    pictavo::test::ensureGuiApp();  // text needs the font database
    const std::optional<QImage> image = wmf::render(data, size);
    EXPECT_TRUE(image.has_value());
    return image.value_or(QImage());
}

bool haveFonts() {
    pictavo::test::ensureGuiApp();
    // Text cases are skipped rather than failed on machines where the font database lists no
    // families.
    return !QFontDatabase::families().isEmpty();
}

// ---- natural size

TEST(WmfNaturalSize, FixturesGiveTheirFrameAtTheDpi) {
    // SCOPED_TRACE names the fixture in any failure inside the loop.
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const QByteArray data = fixture(name);
        ASSERT_FALSE(data.isEmpty());
        // 8 cm x 4 cm: 8000 x 4000 units at 2540 an inch.
        EXPECT_EQ(wmf::naturalSize(data), QSize(302, 151));
        EXPECT_EQ(wmf::naturalSize(data, 192.0), QSize(605, 302));
        EXPECT_TRUE(wmf::looksLikeWmf(data));
    }
}

TEST(WmfNaturalSize, PlaceableReadsTheHeaderAlone) {
    // The records are garbage, the header is fine: the size is known.
    QByteArray data = Wmf::placeable(0, 0, 1440, 720, 1440).bytes(false);
    data.append(QByteArray(64, '\x7F'));
    EXPECT_EQ(wmf::naturalSize(data), QSize(96, 48));
    EXPECT_FALSE(wmf::render(data, QSize(96, 48)).has_value());
}

TEST(WmfNaturalSize, PlainFileUsesItsWindowExtent) {
    // With no map mode set, the window extent counts as pixels at 96 dpi. So 192 dpi doubles 200 ×
    // 100 to 400 × 200.
    const QByteArray data = Wmf::plain().window(0, 0, 200, 100).rect(0, 0, 100, 100).bytes();
    EXPECT_EQ(wmf::naturalSize(data), QSize(200, 100));
    EXPECT_EQ(wmf::naturalSize(data, 192.0), QSize(400, 200));
}

TEST(WmfNaturalSize, PlainFileInFixedUnits) {
    // Twips: 1440 x 720 is one inch by half an inch.
    const QByteArray data =
        Wmf::plain().record(kSetMapMode, {6}).window(0, 0, 1440, 720).rect(0, 0, 10, 10).bytes();
    EXPECT_EQ(wmf::naturalSize(data), QSize(96, 48));
}

TEST(WmfNaturalSize, LargePlainWindowIsKeptWithinAScreenful) {
    // A LibreOffice file without its placeable header: its window is 8000 x
    // 4000 units of unknown size.
    const QByteArray data = fixture("shapes.wmf").mid(22);
    EXPECT_EQ(wmf::naturalSize(data), QSize(1024, 512));
    const QImage image = renderOrDie(data, QSize(200, 100));
    EXPECT_TRUE(colorAt(image, 50, 50, Qt::red));
    EXPECT_TRUE(colorAt(image, 150, 50, Qt::blue));
}

TEST(WmfNaturalSize, PlainFileWithoutWindowIsMeasured) {
    // The red brush takes slot 0 and the null pen slot 1. With no window record, the size comes
    // from the drawing's own bounds: 10..110 by 20..70 gives 100 × 50, and those bounds are then
    // mapped onto the whole image.
    const QByteArray data =
        Wmf::plain().brush(255, 0, 0).select(0).nullPen().select(1).rect(10, 20, 110, 70).bytes();
    EXPECT_EQ(wmf::naturalSize(data), QSize(100, 50));
    const QImage image = renderOrDie(data, QSize(100, 50));
    // Points 2 px in from opposite corners are red, so the rectangle covers the image edge to
    // edge.
    EXPECT_TRUE(colorAt(image, 2, 2, Qt::red));
    EXPECT_TRUE(colorAt(image, 97, 47, Qt::red));
}

TEST(WmfNaturalSize, NotAPicture) {
    // An empty array, a GIF signature, a PNG signature, a zero dpi and a NaN dpi must each give no
    // size or no match.
    EXPECT_FALSE(wmf::naturalSize(QByteArray()).has_value());
    EXPECT_FALSE(wmf::naturalSize(QByteArray("GIF89a.........................")).has_value());
    EXPECT_FALSE(wmf::looksLikeWmf(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    EXPECT_FALSE(wmf::naturalSize(fixture("shapes.wmf"), 0.0).has_value());
    EXPECT_FALSE(wmf::naturalSize(fixture("shapes.wmf"), std::nan("")).has_value());
}

// ---- the fixtures: colours where the drawings put them

TEST(WmfRender, ShapesRedSquareLeftBlueCircleRight) {
    // A requested size equal to the natural size at 96 dpi. The rendered image is premultiplied
    // ARGB, and anything the drawing leaves unpainted keeps alpha 0.
    const QImage image = renderOrDie(fixture("shapes.wmf"), QSize(302, 151));
    ASSERT_EQ(image.size(), QSize(302, 151));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(colorAt(image, 75, 75, Qt::red));
    EXPECT_TRUE(colorAt(image, 5, 5, Qt::red));
    EXPECT_TRUE(colorAt(image, 140, 140, Qt::red));
    EXPECT_TRUE(colorAt(image, 226, 75, Qt::blue));
    EXPECT_TRUE(colorAt(image, 226, 10, Qt::blue));
    // The circle's corners are empty: the background stays transparent.
    EXPECT_TRUE(transparentAt(image, 160, 5));
    EXPECT_TRUE(transparentAt(image, 297, 146));
}

TEST(WmfRender, RendersAtAnySizeScalingTheFrame) {
    // A 40 × 90 target does not have the frame's 2:1 aspect, so the frame is stretched, not
    // letterboxed. The left half stays red, the right half blue, and the circle's top edge leaves
    // (22, 2) empty.
    const QImage image = renderOrDie(fixture("shapes.wmf"), QSize(40, 90));
    ASSERT_EQ(image.size(), QSize(40, 90));
    EXPECT_TRUE(colorAt(image, 10, 45, Qt::red));
    EXPECT_TRUE(colorAt(image, 30, 45, Qt::blue));
    EXPECT_TRUE(transparentAt(image, 22, 2));
}

TEST(WmfRender, PolygonTriangleBandAndThickLine) {
    // Points are placed on the fixture's triangle, band and zigzag. Transparent points beside each
    // shape show that the fill stays inside its outline.
    const QImage image = renderOrDie(fixture("polygon.wmf"), QSize(302, 151));
    const QColor green(0, 192, 0), yellow(255, 255, 0);
    EXPECT_TRUE(colorAt(image, 75, 120, green));  // inside the triangle
    EXPECT_TRUE(colorAt(image, 75, 20, green));   // near its apex
    EXPECT_TRUE(transparentAt(image, 10, 10));    // beside the apex
    EXPECT_TRUE(transparentAt(image, 140, 20));
    EXPECT_TRUE(colorAt(image, 226, 140, yellow));  // the band at the bottom right
    EXPECT_TRUE(transparentAt(image, 226, 100));
    EXPECT_TRUE(colorAt(image, 189, 38, Qt::black));  // the zigzag's first peak line
    EXPECT_TRUE(transparentAt(image, 189, 60));
}

TEST(WmfRender, TextIsDrawnWhereTheDrawingPutsIt) {
    if (!haveFonts()) GTEST_SKIP() << "no fonts installed";
    // Text needs fonts, so the test skips rather than fails without them.
    const QImage image = renderOrDie(fixture("text.wmf"), QSize(302, 151));
    const QColor yellow(255, 255, 0);
    EXPECT_TRUE(colorAt(image, 290, 140, yellow));
    EXPECT_TRUE(colorAt(image, 150, 5, yellow));
    // "Wmf" in 48 pt bold: its baseline is 2.37 cm down, it starts 0.2 cm in.
    const int inText = inkIn(image, QRect(5, 30, 200, 62), dark);
    // 1500 dark pixels is a floor that holds across font differences. The three empty strips below
    // rule out text drawn in the wrong place.
    EXPECT_GT(inText, 1500);
    EXPECT_EQ(inkIn(image, QRect(220, 0, 82, 151), dark), 0);
    EXPECT_EQ(inkIn(image, QRect(0, 0, 302, 25), dark), 0);
    EXPECT_EQ(inkIn(image, QRect(0, 100, 302, 51), dark), 0);
}

TEST(WmfRender, BitmapQuadrants) {
    // Each probe sits at the centre of one quarter of the frame, 75 or 226 across and 37 or 113
    // down, away from the quarter boundaries.
    const QImage image = renderOrDie(fixture("bitmap.wmf"), QSize(302, 151));
    EXPECT_TRUE(colorAt(image, 75, 37, QColor(0, 200, 0)));
    EXPECT_TRUE(colorAt(image, 226, 37, QColor(255, 0, 255)));
    EXPECT_TRUE(colorAt(image, 75, 113, QColor(255, 255, 0)));
    EXPECT_TRUE(colorAt(image, 226, 113, QColor(0, 160, 255)));
}

TEST(WmfRender, PaintDrawsIntoTheTargetOnly) {
    // A white canvas with a green pen already set. This checks that paint() draws only inside the
    // target rectangle and leaves the painter's pen as it found it.
    QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(Qt::green);
    // The target rectangle (50, 25, 100, 50) puts the red half at x 50..100 and the blue half at x
    // 100..150. The probes at x 25 and 175 and at y 10 lie outside it and stay white.
    ASSERT_TRUE(wmf::paint(fixture("shapes.wmf"), painter, QRectF(50, 25, 100, 50)));
    // The painter's state is left as it was.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    painter.end();
    EXPECT_TRUE(colorAt(canvas, 75, 50, Qt::red));
    EXPECT_TRUE(colorAt(canvas, 125, 50, Qt::blue));
    EXPECT_TRUE(colorAt(canvas, 25, 50, Qt::white));
    EXPECT_TRUE(colorAt(canvas, 175, 50, Qt::white));
    EXPECT_TRUE(colorAt(canvas, 100, 10, Qt::white));
}

TEST(WmfRender, BadSizesGiveNothing) {
    const QByteArray data = fixture("shapes.wmf");
    // A zero or negative width, a 100000 × 100000 target and bytes that are not a metafile must
    // all yield nullopt.
    EXPECT_FALSE(wmf::render(data, QSize(0, 10)).has_value());
    EXPECT_FALSE(wmf::render(data, QSize(-5, 10)).has_value());
    EXPECT_FALSE(wmf::render(data, QSize(100000, 100000)).has_value());
    EXPECT_FALSE(wmf::render(QByteArray("not a metafile"), QSize(10, 10)).has_value());
}

// ---- a reference renderer: libwmf's wmf2gd, where installed

TEST(WmfReference, CoverageMatchesLibwmf) {
    // The comparison needs the external renderer on the PATH and is skipped where it is absent.
    const QString wmf2gd = QStandardPaths::findExecutable(QStringLiteral("wmf2gd"));
    if (wmf2gd.isEmpty()) GTEST_SKIP() << "libwmf-bin (wmf2gd) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // libwmf draws text with an opaque box at another baseline: the text
    // fixture is checked on its own above. It stretches bitmaps with linear
    // interpolation, blurring each source pixel's edge over its whole width:
    // the bitmap is compared in larger cells.
    struct Case {
        const char* name;
        int cell;
    };
    // Cell sizes are in reference pixels. The bitmap uses 16 because the reference blurs stretched
    // pixels across their full width.
    for (const auto& [name, cell] :
         {Case{"shapes.wmf", 4}, Case{"polygon.wmf", 4}, Case{"bitmap.wmf", 16}}) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(QLatin1String(name) + QStringLiteral(".png"));
        QProcess process;
        // Asks wmf2gd for PNG output in the temporary directory, then waits up to 30 seconds for
        // it to finish.
        process.start(wmf2gd,
                      {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-o"), out,
                       QStringLiteral(PICTAVO_TEST_DATA "/wmf/") + QLatin1String(name)});
        ASSERT_TRUE(process.waitForFinished(30000));
        QImage reference(out);
        ASSERT_FALSE(reference.isNull());
        // Converted to a known format so that pixelColor and smooth scaling behave the same way
        // for both images.
        reference = reference.convertToFormat(QImage::Format_ARGB32);

        // Ours over white, as wmf2gd paints on white; both compared in cells
        // of a few pixels, as the two differ in antialiasing.
        QImage ours(reference.size(), QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::white);
        {
            QPainter p(&ours);
            p.drawImage(0, 0, renderOrDie(fixture(name), reference.size()));
        }
        // Integer division. For example, a 302 × 151 image with cells of 4 would give 75 × 37
        // cells, with remainder pixels dropped by the scaling.
        const QSize cells = reference.size() / cell;
        // Smooth scaling averages each cell, so antialiasing differences along edges mostly cancel
        // before the comparison.
        const QImage a = ours.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage b = reference.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int differing = 0;
        for (int y = 0; y < cells.height(); ++y) {
            for (int x = 0; x < cells.width(); ++x) {
                // The wider tolerance of 64 allows for cells that straddle an edge in one image
                // slightly differently than in the other.
                if (!near(a.pixelColor(x, y), b.pixelColor(x, y), 64)) ++differing;
            }
        }
        // At most 3% of the cells may differ. For 75 × 37 = 2775 cells, that allows 83.
        const double share = double(differing) / (cells.width() * cells.height());
        EXPECT_LT(share, 0.03) << differing << " of " << cells.width() * cells.height()
                               << " cells differ";
    }
}

// ---- records on hand-built files

// A 100 x 100 placeable frame, 100 units an inch, with a null pen selected.
Wmf square() { return Wmf::placeable(0, 0, 100, 100, 100).nullPen().select(0); }

// Raster operations are written low word first. kSrcCopy 0x00CC0020 becomes {0x0020, 0x00CC}.
Words ropWords(quint32 rop) { return {quint16(rop & 0xFFFF), quint16(rop >> 16)}; }

// Top row red then green, bottom row blue then yellow. dib24 stores the bottom row first, so these
// probes also check that rows are flipped correctly.
const std::vector<std::vector<QRgb>> kTwoByTwo = {{qRgb(255, 0, 0), qRgb(0, 255, 0)},
                                                  {qRgb(0, 0, 255), qRgb(255, 255, 0)}};

// Two squares, the second a hole in the first under the alternate fill rule.
const Words kSquareWithAHole = {2,  4,  4,  0,  0,  60, 0,  60, 60, 0,
                                60, 20, 20, 40, 20, 40, 40, 20, 40};

// What a record case looks for in its rendered picture.
using Probe = std::function<::testing::AssertionResult(const QImage&)>;

Probe color(int x, int y, const QColor& expected) {
    // The probe captures its coordinates and colour by value, so it outlives the case table entry
    // that built it.
    return [=](const QImage& image) { return colorAt(image, x, y, expected); };
}

Probe clear(int x, int y) {
    return [=](const QImage& image) { return transparentAt(image, x, y); };
}

// Pixels of one kind, counted in an area.
struct Ink {
    // Printed in failure messages next to the pixel count.
    const char* name;
    // A plain function pointer, so the captureless lambdas below convert to it.
    bool (*is)(const QColor&);
};
const Ink kDark{"dark", dark};
// Yellow within the default tolerance of near(), as for the hatch background colour.
const Ink kYellow{"yellow", [](const QColor& c) { return near(c, Qt::yellow); }};
// Any pixel short of fully opaque, used to prove an area was completely covered.
const Ink kNotOpaque{"not opaque", [](const QColor& c) { return c.alpha() < 250; }};

// The count must be strictly greater than atLeast, so a value of 0 means "some ink".
Probe inkOver(const Ink& ink, const QRect& area, int atLeast) {
    return [=](const QImage& image) -> ::testing::AssertionResult {
        const int count = inkIn(image, area, ink.is);
        if (count > atLeast) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << count << " " << ink.name << " pixels, expected over " << atLeast;
    };
}

// Any matching pixel fails the probe, and the message gives the count and the area.
Probe noInk(const Ink& ink, const QRect& area) {
    return [=](const QImage& image) -> ::testing::AssertionResult {
        const int count = inkIn(image, area, ink.is);
        if (count == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << count << " " << ink.name << " pixels in (" << area.x() << ", " << area.y() << ", "
               << area.width() << " x " << area.height() << ")";
    };
}

// A function produces the file rather than bytes, so each file is built only when its test runs.
// needsFonts marks text cases to be skipped on machines without fonts.
struct RecordCase {
    const char* name;
    QSize size;
    std::function<QByteArray()> file;
    std::vector<Probe> probes;
    bool needsFonts = false;
};

// Gives gtest the case name to print instead of a byte dump of the whole struct.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

constexpr bool kNeedsFonts = true;

// Font words: height -20, width 0, escapement 0, orientation 0, weight 400, then four words of
// packed flag bytes, then the face name.
QByteArray textOutCentredOnItsBaseline() {
    // 20-unit text centred at (100, 50), baseline there.
    Words font = {quint16(-20), 0, 0, 0, 400, 0, 0, 0, 0};
    // The explicit length 12 keeps the terminating NUL, making six whole words.
    const Words face = bytesAsWords(QByteArray("DejaVu Sans\0", 12));
    font.insert(font.end(), face.begin(), face.end());
    const QByteArray text("HHHH");
    // TextOut carries the string length in bytes, the string padded to whole words, then y and x
    // last.
    Words textOut = {quint16(text.size())};
    const Words textWords = bytesAsWords(text);
    textOut.insert(textOut.end(), textWords.begin(), textWords.end());
    textOut.push_back(50);   // y
    textOut.push_back(100);  // x
    // Alignment 6 | 24 combines centre and baseline in the GDI text alignment flags. So the string
    // is centred on x 100 with its baseline at y 50, and background mode 1 leaves it unboxed.
    return Wmf::placeable(0, 0, 200, 100, 100)
        .record(kCreateFont, font)
        .select(0)
        .record(kSetBkMode, {1})
        .record(kSetTextColor, colorWords(0, 0, 0))
        .record(kSetTextAlign, {6 | 24})
        .record(kTextOut, textOut)
        .bytes();
}

QByteArray paletteRleDib() {
    // 8-bit RLE: 4 x 2, rows bottom-up: index 2 then index 1.
    QByteArray rle = dibHeader(4, 2, 8, 1, 3);
    // Palette entries are blue, green, red, reserved. Entry 0 is black, entry 1 is (0, 0, 255)
    // read back as red, and entry 2 is blue.
    const char palette[] = {0,         0, 0,         0, 0, 0,
                            char(255), 0, char(255), 0, 0, 0};  // black, red, blue
    rle.append(palette, sizeof palette);
    // The pairs are: a run of 4 of index 2, end of line, a run of 4 of index 1, end of line, end
    // of bitmap. The first row is the bottom one, so blue lands at y 75 and red at y 25.
    const char bits[] = {4, 2, 0, 0, 4, 1, 0, 0, 0, 1};  // blue row, eol, red row, eol, eob
    rle.append(bits, sizeof bits);
    // Parameters are rop, usage 0, source 2 high by 4 wide at (0, 0), destination 100 × 100 at (0,
    // 0), followed by the DIB.
    return square()
        .record(kStretchDib,
                concat({ropWords(kSrcCopy), {0, 2, 4, 0, 0, 100, 100, 0, 0}, bytesAsWords(rle)}))
        .bytes();
}

// A 4 × 4 solid green PNG stored after a header with 0 bits and compression 5. If the embedded
// stream is decoded and stretched over the frame, the centre is green.
QByteArray pngInsideADib() {
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(QColor(0, 255, 0));
    QByteArray stream;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(png.save(&buffer, "PNG"));
    const QByteArray dib = dibHeader(4, 4, 0, 5, 0) + stream;  // BI_PNG
    return square()
        .record(kStretchDib,
                concat({ropWords(kSrcCopy), {0, 4, 4, 0, 0, 100, 100, 0, 0}, bytesAsWords(dib)}))
        .bytes();
}

// Built once on first use. ValuesIn copies each case into its own test.
const std::vector<RecordCase>& recordCases() {
    static const std::vector<RecordCase> cases = {
        {"ObjectTableReusesTheLowestFreeSlot",
         {100, 100},
         [] {
             // square() puts its null pen in slot 0, red goes to 1 and green to 2. Deleting 1
             // frees it, so the blue brush takes 1 and selecting 1 fills with blue.
             return square()
                 .brush(255, 0, 0)  // 1
                 .brush(0, 255, 0)  // 2
                 .remove(1)
                 .brush(0, 0, 255)  // takes slot 1 again
                 .select(1)
                 .rect(0, 0, 100, 100)
                 .bytes();
         },
         {color(50, 50, Qt::blue)}},
        {"BadObjectIndexesAreSkipped",
         {100, 100},
         [] {
             // Selecting 7 or 0xFFFF and deleting 9 refer to slots that do not exist. Deleting red
             // and then selecting its empty slot leaves red in use, so the rectangle is red.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .select(7)       // past the table
                 .select(0xFFFF)  // far past it
                 .remove(9)
                 .remove(1)
                 .select(1)  // deleted: nothing changes
                 .rect(0, 0, 100, 100)
                 .bytes();
         },
         {color(50, 50, Qt::red)}},
        {"SaveAndRestoreDc",
         {100, 100},
         [] {
             // SaveDC stores the red brush and the unclipped state. Green and the clip to 0..50
             // are then undone by RestoreDC -1, so (80, 80), outside the old clip, is red. The
             // second restore finds nothing saved.
             return square()
                 .brush(255, 0, 0)
                 .brush(0, 255, 0)
                 .select(1)
                 .record(kSaveDc, {})
                 .select(2)
                 .record(kIntersectClipRect, {50, 50, 0, 0})
                 .record(kRestoreDc, {0xFFFF})  // -1
                 .rect(0, 0, 100, 100)
                 .record(kRestoreDc, {0xFFFF})  // nothing saved: ignored
                 .bytes();
         },
         {color(80, 80, Qt::red)}},  // brush and clip restored
        {"ClipRectangles",
         {100, 100},
         [] {
             // Clip parameters are bottom, right, top, left. {100, 50, 0, 0} keeps x 0..50 and
             // {50, 50, 0, 0} then removes the top-left quarter, leaving only the bottom-left red.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kIntersectClipRect, {100, 50, 0, 0})  // left half
                 .record(kExcludeClipRect, {50, 50, 0, 0})     // less its top-left
                 .rect(0, 0, 100, 100)
                 .bytes();
         },
         {color(25, 75, Qt::red), clear(25, 25), clear(75, 75)}},
        {"EllipseRoundRectAndPen",
         {200, 100},
         [] {
             // No square() here, so the blue brush is slot 0 and the 6-unit red pen slot 1.
             // RoundRect takes corner height and width 40, then bottom 100, right 200, top 0, left
             // 100.
             return Wmf::placeable(0, 0, 200, 100, 100)
                 .brush(0, 0, 255)
                 .select(0)
                 .pen(6, 255, 0, 0)
                 .select(1)
                 .box(kEllipse, 0, 0, 100, 100)
                 .record(kRoundRect, {40, 40, 100, 200, 0, 100})
                 .bytes();
         },
         {color(50, 50, Qt::blue), color(50, 1, Qt::red) /* the pen on the ellipse's top */,
          clear(5, 5) /* outside the ellipse */, color(150, 50, Qt::blue),
          clear(102, 2) /* the round corner */}},
        // Arcs run counterclockwise from their start radial to their end radial.
        {"PieFromThreeToTwelveOClock",
         {100, 100},
         [] {
             // The parameters are end radial (50, 0) at the top, start radial (100, 50) at the
             // right, then box bottom, right, top, left. Counterclockwise from three to twelve
             // o'clock fills only the upper-right quarter.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kPie, {0, 50, 50, 100, 100, 100, 0, 0})
                 .bytes();
         },
         {color(70, 30, Qt::red), clear(30, 30), clear(70, 70), clear(30, 70)}},
        {"ChordFromTwelveToSixOClock",
         {100, 100},
         [] {
             // Starts at (50, 0) at the top and ends at (50, 100) at the bottom. Going
             // counterclockwise passes through the left, so the chord fills the left half.
             return square()
                 .brush(0, 255, 0)
                 .select(1)
                 .record(kChord, {100, 50, 0, 50, 100, 100, 0, 0})
                 .bytes();
         },
         {color(25, 50, Qt::green), clear(75, 50)}},
        {"ArcFromTwelveToSixOClockIsOnlyAnOutline",
         {100, 100},
         [] {
             // The same radials with a 4-unit black pen and no brush selected. The left edge of
             // the circle is inked, but the right edge and the centre stay empty.
             return Wmf::placeable(0, 0, 100, 100, 100)
                 .pen(4, 0, 0, 0)
                 .select(0)
                 .record(kArc, {100, 50, 0, 50, 100, 100, 0, 0})
                 .bytes();
         },
         {color(1, 50, Qt::black), clear(99, 50), clear(50, 50)}},
        {"PolygonsPolylinesAndLines",
         {100, 100},
         [] {
             // A square with a square hole (alternate fill), a polyline, a line.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kPolyPolygon, kSquareWithAHole)
                 .record(kPolygon, {3, 70, 0, 100, 0, 100, 30})
                 .pen(4, 0, 0, 255)
                 .select(2)
                 .record(kPolyline, {2, 0, 80, 100, 80})
                 .record(kMoveTo, {0, 80})
                 .record(kLineTo, {100, 80})
                 .bytes();
         },
         {color(10, 10, Qt::red), clear(30, 30) /* the hole */, color(95, 5, Qt::red),
          clear(75, 25), color(50, 80, Qt::blue) /* polyline */, color(80, 50, Qt::blue) /* line */,
          clear(50, 90)}},
        {"WindingFillHasNoHole",
         {100, 100},
         [] {
             // The words are 2 polygons of 4 points each, then x, y pairs for (0, 0)..(60, 60) and
             // (20, 20)..(40, 40), both traced in the same direction. Fill mode 2, winding,
             // therefore fills the inner square too.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kSetPolyFillMode, {2})
                 .record(kPolyPolygon, kSquareWithAHole)
                 .bytes();
         },
         {color(30, 30, Qt::red)}},
        {"WindowWithYUpwards",
         {100, 100},
         [] {
             // Window origin at the top, extent going up: logical (0..50,
             // 0..50) is the bottom-left quarter.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .window(0, 100, 100, -100)
                 .rect(0, 0, 50, 50)
                 .bytes();
         },
         {color(25, 75, Qt::red), clear(25, 25), clear(75, 75)}},
        {"WindowLargerThanTheFrameIsScaledIntoIt",
         {100, 100},
         [] {
             // A 2000-unit window starting at -1000 maps 20 units to each pixel. The rectangle
             // 0..1000 therefore lands on 50..100, the bottom-right quarter.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .window(-1000, -1000, 2000, 2000)
                 .rect(0, 0, 1000, 1000)
                 .bytes();
         },
         {color(75, 75, Qt::red), clear(25, 75)}},
        {"FixedMapModeHasYUpwards",
         {100, 100},
         [] {
             // MM_LOENGLISH: 0.01 inch units, y upwards from the top-left.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kSetMapMode, {4})
                 .rect(0, 0, 50, -50)
                 .bytes();
         },
         {color(25, 25, Qt::red), clear(75, 25), clear(25, 75)}},
        {"IsotropicKeepsTheAspect",
         {100, 100},
         [] {
             // Map mode 7 is isotropic. A 200 × 100 window in a 100-pixel frame takes the smaller
             // scale, 0.5 on both axes, so the rectangle covers only the top half, 100 × 50.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kSetMapMode, {7})
                 .window(0, 0, 200, 100)  // squeezed to the narrower scale
                 .rect(0, 0, 200, 100)
                 .bytes();
         },
         {color(50, 25, Qt::red), clear(50, 75)}},
        {"ViewportScalesRelativeToItsFirstExtent",
         {100, 100},
         [] {
             // The first viewport extent of 100 matches the frame, so the first rectangle fills
             // the top-left quarter. Halving the extent and moving the origin to (50, 50) then
             // maps 0..100 onto 50..100.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kSetViewportExt, {100, 100})
                 .record(kSetViewportOrg, {0, 0})
                 .rect(0, 0, 50, 50)
                 .record(kSetViewportExt, {50, 50})  // half the scale
                 .record(kSetViewportOrg, {50, 50})  // moved to the middle
                 .brush(0, 0, 255)
                 .select(2)
                 .rect(0, 0, 100, 100)
                 .bytes();
         },
         {color(25, 25, Qt::red), color(75, 75, Qt::blue), clear(75, 25)}},
        {"HatchedBrushWithOpaqueBackground",
         {100, 100},
         [] {
             // Style 2 with hatch 4, a yellow background colour and no SetBkMode record. The
             // probes expect black lines, yellow gaps and no pixel short of opaque anywhere in the
             // frame.
             return square()
                 .brush(0, 0, 0, 2, 4)  // black cross hatch
                 .select(1)
                 .record(kSetBkColor, colorWords(255, 255, 0))
                 .rect(0, 0, 100, 100)
                 .bytes();
         },
         {inkOver(kDark, {0, 0, 100, 100}, 500), inkOver(kYellow, {0, 0, 100, 100}, 2000),
          noInk(kNotOpaque, {0, 0, 100, 100})}},
        {"TextOutWithAlignment",
         {200, 100},
         textOutCentredOnItsBaseline,
         {inkOver(kDark, {70, 30, 60, 20}, 100),
          noInk(kDark, {0, 0, 200, 25}) /* nothing above the caps */,
          noInk(kDark, {0, 55, 200, 45}) /* nothing below the baseline */,
          noInk(kDark, {0, 0, 60, 100}) /* centred, not right-aligned */,
          noInk(kDark, {140, 0, 60, 100}) /* nor left-aligned */},
         kNeedsFonts},
        {"ExtTextOutOpaqueRectangle",
         {100, 100},
         [] {
             // ETO_OPAQUE with an empty string fills the rectangle with the
             // background colour.
             return square()
                 .record(kSetBkColor, colorWords(0, 255, 0))
                 .record(kExtTextOut, {10, 10, 0, 2, 0, 0, 50, 100})
                 .bytes();
         },
         {color(25, 50, Qt::green), clear(75, 50)}},
        {"PatBltWithTheBrush",
         {100, 100},
         [] {
             // PatBlt takes the rop, then height 50, width 100, y 0, x 0. Only the top half is
             // painted with the selected red brush.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(kPatBlt, concat({ropWords(kPatCopy), {50, 100, 0, 0}}))
                 .bytes();
         },
         {color(50, 25, Qt::red), clear(50, 75)}},
        {"StretchDibBits",
         {100, 100},
         [] {
             // rop, usage, src h w y x, dst h w y x, DIB
             return square()
                 .record(kStretchDib, concat({ropWords(kSrcCopy),
                                              {0, 2, 2, 0, 0, 100, 100, 0, 0},
                                              bytesAsWords(dib24(kTwoByTwo))}))
                 .bytes();
         },
         {color(25, 25, Qt::red), color(75, 25, Qt::green), color(25, 75, Qt::blue),
          color(75, 75, Qt::yellow)}},
        {"StretchDibMirroredByANegativeWidth",
         {100, 100},
         [] {
             // A destination width of -100 starting at x 100 runs leftward. The image is mirrored:
             // green ends up on the left and red on the right.
             return square()
                 .record(kStretchDib, concat({ropWords(kSrcCopy),
                                              {0, 2, 2, 0, 0, 100, quint16(-100), 0, 100},
                                              bytesAsWords(dib24(kTwoByTwo))}))
                 .bytes();
         },
         {color(25, 25, Qt::green), color(75, 25, Qt::red)}},
        {"DibStretchBltOfTheTopRow",
         {100, 100},
         [] {
             // rop, src h w y x, dst h w y x, DIB
             return square()
                 .record(kDibStretchBlt, concat({ropWords(kSrcCopy),
                                                 {1, 2, 0, 0, 50, 100, 0, 0},
                                                 bytesAsWords(dib24(kTwoByTwo))}))
                 .bytes();
         },
         {color(25, 25, Qt::red), color(75, 25, Qt::green), clear(50, 75)}},
        {"DibBitBltAtItsOwnSize",
         {100, 100},
         [] {
             // rop, src y x, h w, dst y x: 2 x 2 units at (10, 10).
             return square()
                 .record(kDibBitBlt, concat({ropWords(kSrcCopy),
                                             {0, 0, 2, 2, 10, 10},
                                             bytesAsWords(dib24(kTwoByTwo))}))
                 .bytes();
         },
         {color(10, 10, Qt::red), color(11, 11, Qt::yellow), clear(50, 50)}},
        {"PaletteAndRleDibs",
         {100, 100},
         paletteRleDib,
         {color(50, 25, Qt::red), color(50, 75, Qt::blue)}},
        {"PngInsideADib", {100, 100}, pngInsideADib, {color(50, 50, Qt::green)}},
        {"DibPatternBrush",
         {100, 100},
         [] {
             // The parameters are style 5 and usage 0, then a 2 × 2 all-red DIB. Tiling the
             // pattern in any phase gives red at the centre.
             const Words dib = bytesAsWords(
                 dib24({{qRgb(255, 0, 0), qRgb(255, 0, 0)}, {qRgb(255, 0, 0), qRgb(255, 0, 0)}}));
             return square()
                 .record(kDibCreatePatternBrush, concat({{5, 0}, dib}))
                 .select(1)
                 .rect(0, 0, 100, 100)
                 .bytes();
         },
         {color(50, 50, Qt::red)}},
        {"RegionsFillAndClip",
         {100, 100},
         [] {
             // A region of two rectangles in one scan: x 0..20 and 60..80, y 0..100.
             const Words region = {0, 6, 0, 0, 0, 1, 1, 0, 0, 80, 100, 4, 0, 100, 0, 20, 60, 80, 4};
             // The red brush is slot 1 and the region slot 2. FillRegion paints region 2 with
             // brush 1. The region then becomes the clip, so the blue lower rectangle shows only
             // in the two columns.
             return square()
                 .brush(255, 0, 0)               // 1
                 .record(kCreateRegion, region)  // 2
                 .record(kFillRegion, {2, 1})
                 .record(kSelectClipRegion, {2})
                 .brush(0, 0, 255)  // 3
                 .select(3)
                 .rect(0, 50, 100, 100)
                 .bytes();
         },
         {color(10, 25, Qt::red), color(70, 25, Qt::red), clear(40, 25), color(10, 75, Qt::blue),
          clear(40, 75) /* clipped away */}},
        {"UnknownRecordsAreSkipped",
         {100, 100},
         [] {
             // An unknown function and an escape are passed over using their size fields. The
             // rectangle after them is still drawn with the red brush.
             return square()
                 .brush(255, 0, 0)
                 .select(1)
                 .record(0x0999, {1, 2, 3, 4, 5})
                 .record(0x0626, {15, 4, 0x4D57, 0x4346})  // an escape
                 .rect(0, 0, 100, 100)
                 .bytes();
         },
         {color(50, 50, Qt::red)}},
    };
    return cases;
}

class WmfRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(WmfRecords, PlayAsDrawn) {
    // The rendered size must match exactly before the probes run, since they address fixed pixels.
    const RecordCase& c = GetParam();
    if (c.needsFonts && !haveFonts()) GTEST_SKIP() << "no fonts installed";
    const QImage image = renderOrDie(c.file(), c.size);
    ASSERT_EQ(image.size(), c.size);
    // The probe index in the message points to the failing entry in the case's list.
    for (size_t i = 0; i < c.probes.size(); ++i) EXPECT_TRUE(c.probes[i](image)) << "probe " << i;
}

// Tests are named after their cases, so a failure names the record being tested.
INSTANTIATE_TEST_SUITE_P(HandBuilt, WmfRecords, ::testing::ValuesIn(recordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- damaged and hostile files

QByteArray withRecordSize(QByteArray data, qsizetype at, quint32 words) {
    // Overwrites a record's 32-bit size field, little-endian, at a byte offset. The first record
    // sits at 22 + 18 = 40 bytes, after the placeable header and the plain header.
    data[at] = char(words & 0xFF);
    data[at + 1] = char((words >> 8) & 0xFF);
    data[at + 2] = char((words >> 16) & 0xFF);
    data[at + 3] = char(words >> 24);
    return data;
}

// Offset of the first record of a placeable file built by Wmf.
constexpr qsizetype kFirstRecord = 22 + 18;

TEST(WmfHostile, BrokenRecordSizesGiveNothing) {
    // The unaltered file must render first. Otherwise the failures below would prove nothing about
    // size fields.
    const QByteArray good = square().brush(255, 0, 0).select(1).rect(0, 0, 100, 100).bytes();
    ASSERT_TRUE(wmf::render(good, QSize(10, 10)).has_value());
    // Sizes 0, 1 and 2 are below the three-word minimum. The others run past the end of this short
    // file.
    for (quint32 size : {0u, 1u, 2u, 0x7FFFFFFFu, 0xFFFFFFFFu, 1000u}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(
            wmf::render(withRecordSize(good, kFirstRecord, size), QSize(10, 10)).has_value());
    }
    // Truncated in the middle of a record.
    EXPECT_FALSE(wmf::render(good.left(good.size() - 10), QSize(10, 10)).has_value());
}

TEST(WmfHostile, BrokenHeaders) {
    // The four bytes of the placeable key alone, with no header after them.
    EXPECT_FALSE(wmf::render(QByteArray("\xD7\xCD\xC6\x9A", 4), QSize(10, 10)).has_value());
    // Zero frame, zero units an inch.
    EXPECT_FALSE(wmf::naturalSize(Wmf::placeable(0, 0, 0, 100, 100).bytes()).has_value());
    EXPECT_FALSE(wmf::render(Wmf::placeable(5, 5, 5, 5, 100).bytes(), QSize(10, 10)).has_value());
    EXPECT_FALSE(wmf::naturalSize(Wmf::placeable(0, 0, 100, 100, 0).bytes()).has_value());
    // A frame of 32767 inches.
    EXPECT_FALSE(
        wmf::naturalSize(Wmf::placeable(-32767, -32767, 32767, 32767, 1).bytes()).has_value());
    // A plain header of the wrong size.
    QByteArray plain = Wmf::plain().rect(0, 0, 10, 10).bytes();
    // Changes the header-size word from 9 to 10 words.
    plain[2] = 10;
    EXPECT_FALSE(wmf::looksLikeWmf(plain));
}

TEST(WmfHostile, CountsPastTheRecordAreSkipped) {
    // Every count claims far more data than its record holds, and the last two records are too
    // short for their function. None may draw, so the red brush must leave every pixel at alpha 0.
    const QByteArray data =
        square()
            .brush(255, 0, 0)
            .select(1)
            .record(kPolygon, {30000, 0, 0, 100, 0})
            .record(kPolyline, {0x8000, 0, 0})
            .record(kPolyPolygon, {2, 3, 60000, 0, 0, 1, 1, 2, 2})
            .record(kPolyPolygon, {0xFFFF})
            .record(kTextOut, {30000, 0x4141})
            .record(kExtTextOut, {0, 0, 30000, 6, 0})
            .record(kCreateRegion, {0, 6, 0, 0, 0, 30000, 1, 0, 0, 1, 1, 4000, 0, 1})
            .record(kRectangle, {1})
            .record(kStretchDib, {1, 2, 3})
            .bytes();
    const std::optional<QImage> image = wmf::render(data, QSize(50, 50));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(inkIn(*image, image->rect(), [](QColor c) { return c.alpha() > 0; }), 0);
}

TEST(WmfHostile, AbsurdDibsAreSkippedQuickly) {
    // Each DIB promises more pixels than its record carries: no bits at all for the first two, one
    // palette entry and an end-of-bitmap code for the RLE one. Playing all 42 must finish within
    // 20 seconds.
    QElapsedTimer timer;
    timer.start();
    Wmf file = square();
    // Declared 100000 x 100000, 2^31 rows, and a compressed 16384 x 1024
    // whose bits are almost nothing (the RLE end-of-bitmap code), many times.
    const Words huge = bytesAsWords(dibHeader(100000, 100000, 24, 0, 0));
    const Words tall = bytesAsWords(dibHeader(4, -2147483647 - 1, 24, 0, 0));
    QByteArray rle = dibHeader(16384, 1024, 8, 1, 1) + QByteArray(4, '\0') + QByteArray("\0\1", 2);
    const Words compressed = bytesAsWords(rle);
    file.record(kStretchDib, concat({ropWords(kSrcCopy), {0, 10, 10, 0, 0, 100, 100, 0, 0}, huge}));
    file.record(kStretchDib, concat({ropWords(kSrcCopy), {0, 10, 10, 0, 0, 100, 100, 0, 0}, tall}));
    for (int i = 0; i < 40; ++i) {
        file.record(kStretchDib,
                    concat({ropWords(kSrcCopy), {0, 1, 1, 0, 0, 100, 100, 0, 0}, compressed}));
    }
    EXPECT_TRUE(wmf::render(file.bytes(), QSize(100, 100)).has_value());
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST(WmfHostile, DeepSaveDcAndManyObjects) {
    QElapsedTimer timer;
    timer.start();
    // 20000 saves, 70000 unselected brushes and 20000 restores, then restores to -30000 and 30000.
    // The red brush selected at the start must still fill the rectangle.
    Wmf file = square().brush(255, 0, 0).select(1);
    for (int i = 0; i < 20000; ++i) file.record(kSaveDc, {});
    for (int i = 0; i < 70000; ++i) file.brush(0, 0, 255);  // past the table's 65535 slots
    for (int i = 0; i < 20000; ++i) file.record(kRestoreDc, {0xFFFF});
    file.record(kRestoreDc, {quint16(-30000)}).record(kRestoreDc, {30000});
    file.rect(0, 0, 100, 100);
    const std::optional<QImage> image = wmf::render(file.bytes(), QSize(20, 20));
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(colorAt(*image, 10, 10, Qt::red));
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST(WmfHostile, ZeroAndHugeExtentsDoNotBreakPlaying) {
    // After the unit window, the pen 32767 units wide with style 1 and the rectangle spanning the
    // whole 16-bit range each map to vast sizes in pixels. The test only requires rendering to
    // succeed within 20 seconds.
    const QByteArray data = square()
                                .brush(255, 0, 0)
                                .select(1)
                                .record(kSetWindowExt, {0, 0})    // ignored
                                .record(kSetViewportExt, {0, 5})  // ignored
                                .rect(0, 0, 100, 100)
                                .window(0, 0, 1, 1)  // every unit is the whole picture
                                .pen(32767, 0, 0, 255, 1)
                                .select(2)
                                .rect(-32768, -32768, 32767, 32767)
                                .record(0x0410, {0, 0, 1, 32767})  // ScaleWindowExt by 0
                                .bytes();
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(wmf::render(data, QSize(200, 200)).has_value());
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST(WmfHostile, HugeShapesAreCutBeforeDrawing) {
    // One logical unit is the whole picture: every shape reaches millions of
    // pixels past it, where Qt would spend seconds on each.
    Wmf file =
        square().brush(255, 0, 0).select(1).pen(3, 0, 0, 255, 2).select(2).window(0, 0, 1, 1);
    // Five points alternating between the 16-bit extremes, -32767 written as 0x8001 and 32767 as
    // 0x7FFF.
    const Words star = {5, 0x8001, 0x8001, 0x7FFF, 0, 0x8001, 0x7FFF, 0, 0x8001, 0x7FFF, 0x7FFF};
    for (int i = 0; i < 40; ++i) {
        file.box(kEllipse, -32767, -32767, 32767, 32767)
            .record(kPie, {0, 0x7FFF, 0x7FFF, 0, 0x7FFF, 0x7FFF, 0x8001, 0x8001})
            .record(kArc, {0, 0x7FFF, 0x7FFF, 0, 0x7FFF, 0x7FFF, 0x8001, 0x8001})
            .record(kRoundRect, {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x8001, 0x8001})
            .record(kPolygon, star)
            .record(kPolyline, star);
    }
    // A font with height -32767 so that its glyphs dwarf the picture as well.
    Words font = {0x8001, 0, 0, 0, 400, 0, 0, 0, 0, 0x4241};
    file.record(kCreateFont, font).select(3);
    for (int i = 0; i < 40; ++i) file.record(kTextOut, {2, 0x4141, 0, 0});
    // The last window maps -1..1 onto the frame, so this ellipse fills the picture and leaves the
    // centre red over everything drawn before.
    file.window(-1, -1, 2, 2).box(kEllipse, -1, -1, 1, 1);  // the picture's own circle, on top
    QElapsedTimer timer;
    timer.start();
    const std::optional<QImage> image = wmf::render(file.bytes(), QSize(600, 600));
    EXPECT_LT(timer.elapsed(), 20000);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(colorAt(*image, 300, 300, Qt::red));
}

TEST(WmfHostile, TooManyRecordsGiveNothingQuickly) {
    QElapsedTimer timer;
    timer.start();
    Wmf file = square();
    // One record past a million. Rendering is expected to give up, and to do so within 20 seconds.
    for (int i = 0; i < 1'000'001; ++i) file.record(kSetBkMode, {1});
    const QByteArray data = file.bytes();
    EXPECT_FALSE(wmf::render(data, QSize(10, 10)).has_value());
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST(WmfHostile, TooMuchPaintingGivesNothing) {
    // Full-picture rectangles over and over: past the work budget.
    Wmf file = square().brush(255, 0, 0).select(1);
    // At 1000 × 1000, 3000 full-frame rectangles mean 3 billion pixel fills. At 50 × 50 the same
    // file means 7.5 million, so only the large render is expected to fail.
    for (int i = 0; i < 3000; ++i) file.rect(0, 0, 100, 100);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(wmf::render(file.bytes(), QSize(1000, 1000)).has_value());
    EXPECT_LT(timer.elapsed(), 30000);
    // The same file is fine small.
    EXPECT_TRUE(wmf::render(file.bytes(), QSize(50, 50)).has_value());
}

// Where the parameters of each record but escapes lie (offset, bytes), so
// that mutations can change what records say while their chain holds.
std::vector<std::pair<qsizetype, qsizetype>> recordParameters(const QByteArray& data) {
    // Follows the size chain from the first record of a placeable file and stops at a size below 3
    // words or one that overruns the data. Escapes and records without parameters are left out.
    std::vector<std::pair<qsizetype, qsizetype>> out;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    qsizetype at = kFirstRecord;
    while (at + 6 <= data.size()) {
        const quint32 words =
            p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (quint32(p[at + 3]) << 24);
        const quint16 function = quint16(p[at + 4] | (p[at + 5] << 8));
        if (words < 3 || at + qsizetype(words) * 2 > data.size()) break;
        // The parameters start 6 bytes in. A 7-word brush record, for example, yields a span of 8
        // bytes.
        if (function != 0x0626 && words > 3) out.emplace_back(at + 6, qsizetype(words) * 2 - 6);
        at += qsizetype(words) * 2;
    }
    return out;
}

TEST(WmfHostile, MutatedFixturesNeverCrash) {
    pictavo::test::ensureGuiApp();  // so that text records play too
    // A fixed seed makes every run apply the same mutations, so a crash can be reproduced.
    std::mt19937 random(20240611);
    std::vector<QByteArray> sources;
    for (const char* name : kFixtures) sources.push_back(fixture(name));
    // Boundary values: zero, small counts, the signed 16-bit limits and -1, mixed with uniformly
    // random words.
    const quint16 specials[] = {0, 1, 2, 3, 0x7FFF, 0x8000, 0xFFFF, 0xFFFE, 0x0100, 0x4000};
    auto word = [&] {
        return random() % 2 ? specials[random() % std::size(specials)] : quint16(random());
    };
    auto putWord = [](QByteArray& data, qsizetype at, quint16 v) {
        data[at] = char(v & 0xFF);
        data[at + 1] = char(v >> 8);
    };
    QElapsedTimer timer;
    timer.start();
    int rendered = 0;
    for (int i = 0; i < 1000; ++i) {
        QByteArray data = sources[size_t(i) % sources.size()];
        const int edits = 1 + int(random() % 8);
        // Odd iterations keep the record chain intact. Even iterations may break sizes, headers or
        // lengths as well.
        if (i % 2) {
            // Parameters only: every record still plays, with odd values.
            const auto records = recordParameters(data);
            for (int e = 0; e < edits && !records.empty(); ++e) {
                const auto [at, size] = records[random() % records.size()];
                // The span length is always even, and clearing the low bit keeps the write on a
                // word boundary inside the span.
                putWord(data, at + (qsizetype(random() % quint32(size)) & ~qsizetype(1)), word());
            }
        } else {
            // Anywhere, sizes and headers too.
            for (int e = 0; e < edits && data.size() > 2; ++e) {
                // The offset stays at most size - 2, so putWord's second byte is still inside the
                // array.
                const qsizetype at = qsizetype(random() % quint32(data.size() - 1));
                switch (random() % 4) {
                    case 0:
                        data[at] = char(random());
                        break;
                    case 1:
                        putWord(data, at, word());
                        break;
                    case 2:
                        // Truncation keeps at least one byte.
                        data.truncate(std::max<qsizetype>(at, 1));
                        break;
                    default:
                        // Inserts a copy of up to 16 bytes taken from the middle of the data,
                        // which shifts everything after the insertion point.
                        data.insert(at, data.mid(at / 2, 16));
                        break;
                }
            }
        }
        (void)wmf::naturalSize(data);
        (void)wmf::looksLikeWmf(data);
        // Every tenth file is played at the fixtures' full size, and the rest at 64 × 32.
        if (wmf::render(data, i % 10 ? QSize(64, 32) : QSize(302, 151))) ++rendered;
    }
    // Parameter changes keep the files playable.
    EXPECT_GT(rendered, 400);
    EXPECT_LT(timer.elapsed(), 120000);
}

}  // namespace
