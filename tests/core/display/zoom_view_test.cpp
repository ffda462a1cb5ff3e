// The zoom of a picture view: the ladder of levels and its limits, zooming
// around the pointer, panning within the picture's edges, whole device
// pixels from 100 % up.

#include "core/display/zoom_view.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <cmath>

#include "support/qt_print.h"

namespace pictavo {
namespace {

// A picture fitted into a view of its own shape, filling it.
ZoomLayout filling(QSize picture, QSize view) {
    return ZoomLayout{picture, view, QRect(QPoint(0, 0), view)};
}

class ZoomViewTest : public ::testing::Test {
protected:
    ZoomViewTest() { QLocale::setDefault(QLocale::c()); }
    ~ZoomViewTest() override { QLocale::setDefault(QLocale::system()); }

    // The levels read after each press of `command` until nothing changes.
    static QStringList levelsUntilStuck(ZoomView& view, ZoomCommand command) {
        QStringList levels;
        for (int i = 0; i < 20 && view.command(command); ++i) levels << view.levelText();
        return levels;
    }
};

struct LadderCase {
    const char* what;
    ZoomLayout layout;
    QStringList upFromFit;  // each step in from fitted, to the limit
};

class ZoomLadder : public ZoomViewTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(ZoomLadder, StepsInToTheLimitAndOutToFitted) {
    const LadderCase& c = GetParam();
    SCOPED_TRACE(c.what);
    ZoomView view;
    view.reset(c.layout);
    const QString fitted = view.levelText();
    EXPECT_TRUE(fitted.startsWith("Fitted, ")) << fitted.toStdString();

    EXPECT_EQ(levelsUntilStuck(view, ZoomCommand::ZoomIn), c.upFromFit);
    EXPECT_EQ(view.levelText(), "1600 %");
    EXPECT_FALSE(view.zoomIn({10, 10})) << "1600 % is the last step";

    QStringList down = c.upFromFit;
    std::reverse(down.begin(), down.end());
    down.removeFirst();
    down << fitted;
    EXPECT_EQ(levelsUntilStuck(view, ZoomCommand::ZoomOut), down);
    EXPECT_TRUE(view.fitted());
    EXPECT_FALSE(view.zoomOut({10, 10})) << "nothing is smaller than fitted";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomLadder,
    ::testing::Values(LadderCase{"a 24 MP photo on a small screen: every step between",
                                 filling({6000, 4000}, {600, 400}),
                                 {"12.5 %", "16.7 %", "25 %", "33.3 %", "50 %", "66.7 %", "100 %",
                                  "200 %", "400 %", "800 %", "1600 %"}},
                      LadderCase{"fitted at 75 %: the steps below it are left out",
                                 filling({800, 600}, {600, 450}),
                                 {"100 %", "200 %", "400 %", "800 %", "1600 %"}},
                      LadderCase{"fitted at 99 %: 100 % is still a step",
                                 filling({1000, 1000}, {990, 990}),
                                 {"100 %", "200 %", "400 %", "800 %", "1600 %"}},
                      LadderCase{"fitted at 99.6 %: 100 % would look the same and is left out",
                                 filling({1000, 1000}, {996, 996}),
                                 {"200 %", "400 %", "800 %", "1600 %"}},
                      LadderCase{"a small picture at its natural size in a larger view",
                                 ZoomLayout{{100, 80}, {400, 300}, QRect(150, 110, 100, 80)},
                                 {"200 %", "400 %", "800 %", "1600 %"}},
                      LadderCase{"a box stretched out of proportion counts its smaller scale",
                                 ZoomLayout{{400, 300}, {800, 300}, QRect(0, 0, 800, 300)},
                                 {"200 %", "400 %", "800 %", "1600 %"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ZoomViewTest, ADoubleClickTogglesBetweenFittedAndActualPixels) {
    ZoomView view;
    view.reset(filling({6000, 4000}, {600, 400}));
    EXPECT_EQ(view.levelText(), "Fitted, 10 %");
    EXPECT_TRUE(view.toggle({300, 200}));
    EXPECT_EQ(view.levelText(), "100 %");
    view.zoomIn({300, 200});
    EXPECT_TRUE(view.toggle({300, 200}));
    EXPECT_TRUE(view.fitted()) << "from any level a double click fits";

    // A picture already shown at its natural size goes to the next step.
    view.reset(ZoomLayout{{100, 80}, {400, 300}, QRect(150, 110, 100, 80)});
    EXPECT_EQ(view.levelText(), "Fitted, 100 %");
    view.toggle({200, 150});
    EXPECT_EQ(view.levelText(), "200 %");
    EXPECT_TRUE(view.actualPixels({200, 150}));
    EXPECT_TRUE(view.fitted()) << "100 % of a picture fitted at 100 % is fitted";
}

struct AnchorCase {
    const char* what;
    ZoomLayout layout;
    QPointF pointer;   // in the view
    QPointF expected;  // the picture's point under it at 100 %
};

class ZoomAnchor : public ZoomViewTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(ZoomAnchor, ThePointUnderThePointerStaysUnderItWhereTheEdgesAllow) {
    const AnchorCase& c = GetParam();
    SCOPED_TRACE(c.what);
    ZoomView view;
    view.reset(c.layout);
    view.toggle(c.pointer);
    EXPECT_EQ(view.scale(), 1);
    const QPointF shown = view.pictureAt(c.pointer);
    EXPECT_NEAR(shown.x(), c.expected.x(), 0.5);
    EXPECT_NEAR(shown.y(), c.expected.y(), 0.5);
}

// A 6000 x 4000 picture fitted at 10 %: the fitted pixel (x, y) shows the
// picture's point (10x, 10y).
const ZoomLayout kFilled = filling({6000, 4000}, {600, 400});
// The same in a square view, with black bands above and below (full screen).
const ZoomLayout kBanded{{6000, 4000}, {600, 600}, QRect(0, 100, 600, 400)};

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomAnchor,
    ::testing::Values(AnchorCase{"the centre", kFilled, {300, 200}, {3000, 2000}},
                      AnchorCase{"off centre", kFilled, {123, 321}, {1230, 3210}},
                      AnchorCase{"a fraction of a pixel", kFilled, {50.25, 60.75}, {502.5, 607.5}},
                      AnchorCase{"near the top-left corner", kFilled, {2, 3}, {20, 30}},
                      AnchorCase{"near the bottom-right corner", kFilled, {599, 399}, {5990, 3990}},
                      // The band's nearest picture point is its edge, which
                      // cannot come further in than the view's own edge.
                      AnchorCase{"in the band above", kBanded, {300, 50}, {3000, 50}},
                      AnchorCase{"in the band below", kBanded, {30, 590}, {300, 3990}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ZoomViewTest, TheWheelZoomsAroundThePointerToo) {
    ZoomView view;
    view.reset(filling({6000, 4000}, {600, 400}));
    for (int i = 0; i < 7; ++i) view.wheel(ZoomView::kWheelNotch, {150, 100});
    EXPECT_EQ(view.levelText(), "100 %");
    const QPointF shown = view.pictureAt({150, 100});
    EXPECT_NEAR(shown.x(), 1500, 1);
    EXPECT_NEAR(shown.y(), 1000, 1);
}

TEST_F(ZoomViewTest, FineWheelTurnsAndPinchesAddUpToAStep) {
    ZoomView view;
    view.reset(filling({6000, 4000}, {600, 400}));
    EXPECT_FALSE(view.wheel(40, {0, 0}));
    EXPECT_FALSE(view.wheel(40, {0, 0}));
    EXPECT_TRUE(view.wheel(40, {0, 0}));
    EXPECT_EQ(view.levelText(), "12.5 %");
    EXPECT_TRUE(view.wheel(3 * ZoomView::kWheelNotch, {0, 0})) << "a fast turn takes three steps";
    EXPECT_EQ(view.levelText(), "33.3 %");

    // Turning back starts afresh: what was added the other way is forgotten.
    EXPECT_FALSE(view.wheel(100, {0, 0}));
    EXPECT_FALSE(view.wheel(-100, {0, 0}));
    EXPECT_TRUE(view.wheel(-20, {0, 0}));
    EXPECT_EQ(view.levelText(), "25 %");

    EXPECT_FALSE(view.pinch(0.1, {0, 0}));
    EXPECT_FALSE(view.pinch(0.1, {0, 0}));
    EXPECT_TRUE(view.pinch(0.1, {0, 0}));
    EXPECT_EQ(view.levelText(), "33.3 %");
    EXPECT_TRUE(view.pinch(0.2, {0, 0})) << "0.05 left over from the last step";
    EXPECT_EQ(view.levelText(), "50 %");
    view.pinch(0.2, {0, 0});
    view.endGesture();
    EXPECT_FALSE(view.pinch(0.1, {0, 0})) << "a new pinch starts from nothing";
    EXPECT_TRUE(view.pinch(-0.3, {0, 0}));
    EXPECT_EQ(view.levelText(), "33.3 %");
}

struct PanCase {
    const char* what;
    ZoomLayout layout;
    ZoomCommand toward;
    int shownEdge;    // where the picture's edge ends up in the view
    int pictureEdge;  // which picture pixel edge shows there
};

class ZoomPan : public ZoomViewTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(ZoomPan, ArrowsAndDragsStopAtThePicturesEdges) {
    const PanCase& c = GetParam();
    SCOPED_TRACE(c.what);
    ZoomView view;
    view.reset(c.layout);
    EXPECT_FALSE(view.command(c.toward)) << "fitted, the arrows do nothing";
    const QPointF centre(c.layout.view.width() / 2.0, c.layout.view.height() / 2.0);
    for (double scale : {1.0, 4.0}) {
        SCOPED_TRACE(scale);
        view.fit();
        view.actualPixels(centre);
        if (scale == 4) {
            view.zoomIn(centre);
            view.zoomIn(centre);
        }
        ASSERT_EQ(view.scale(), scale);
        int presses = 0;
        while (presses < 1000 && view.command(c.toward)) ++presses;
        EXPECT_GT(presses, 0);
        EXPECT_LT(presses, 1000);
        const QRect source = view.source();
        const QRectF target = view.target();
        switch (c.toward) {
            case ZoomCommand::PanLeft:
                EXPECT_EQ(source.left(), c.pictureEdge);
                EXPECT_EQ(target.left(), c.shownEdge);
                break;
            case ZoomCommand::PanRight:
                EXPECT_EQ(source.left() + source.width(), c.pictureEdge);
                EXPECT_EQ(target.right(), c.shownEdge);
                break;
            case ZoomCommand::PanUp:
                EXPECT_EQ(source.top(), c.pictureEdge);
                EXPECT_EQ(target.top(), c.shownEdge);
                break;
            default:
                EXPECT_EQ(source.top() + source.height(), c.pictureEdge);
                EXPECT_EQ(target.bottom(), c.shownEdge);
                break;
        }
        // A drag far past the edge ends there too, and further drags change nothing.
        view.panBy({-1e6, -1e6});
        EXPECT_FALSE(view.panBy({-1e6, -1e6}));
        EXPECT_EQ(view.target().right(), c.layout.view.width());
        EXPECT_EQ(view.target().bottom(), c.layout.view.height());
        view.panBy({1e6, 1e6});
        EXPECT_EQ(view.source().topLeft(), QPoint(0, 0));
        EXPECT_EQ(view.target().topLeft(), QPointF(0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomPan,
    ::testing::Values(
        PanCase{"left", filling({3000, 2000}, {300, 200}), ZoomCommand::PanLeft, 0, 0},
        PanCase{"right", filling({3000, 2000}, {300, 200}), ZoomCommand::PanRight, 300, 3000},
        PanCase{"up", filling({3000, 2000}, {300, 200}), ZoomCommand::PanUp, 0, 0},
        PanCase{"down, an odd view", filling({3001, 1999}, {301, 199}), ZoomCommand::PanDown, 199,
                1999}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ZoomViewTest, APictureNarrowerThanTheViewStaysCentredOnWholePixels) {
    // A tall picture in a wide view (the full-screen view), fitted in the middle.
    ZoomView view;
    view.reset(ZoomLayout{{1000, 3000}, {1601, 900}, QRect(650, 0, 300, 900)});
    view.toggle({800, 450});
    ASSERT_EQ(view.scale(), 1);
    const double left = view.target().left();
    EXPECT_EQ(left, std::round(left));
    EXPECT_NEAR(left, (1601 - 1000) / 2.0, 0.5);
    EXPECT_EQ(view.source().width(), 1000);
    EXPECT_FALSE(view.command(ZoomCommand::PanLeft)) << "no panning across while it all shows";
    EXPECT_FALSE(view.panBy({250, 0}));
    EXPECT_EQ(view.target().left(), left);
    EXPECT_TRUE(view.command(ZoomCommand::PanDown));
}

TEST_F(ZoomViewTest, FromActualPixelsUpThePicturesPixelsFallOnWholeDevicePixels) {
    ZoomView view;
    view.reset(filling({4000, 3000}, {640, 480}));
    view.toggle({101.3, 77.7});
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(view.levelText().toStdString());
        view.panBy({0.37, -0.61});
        const QRectF target = view.target();
        const double scale = view.scale();
        EXPECT_EQ(target.x(), std::round(target.x()));
        EXPECT_EQ(target.y(), std::round(target.y()));
        EXPECT_EQ(target.width(), view.source().width() * scale);
        // The visible part covers the view and little more: whole picture pixels.
        EXPECT_LE(target.left(), 0);
        EXPECT_GE(target.right(), 640);
        EXPECT_GT(target.left(), -scale);
        EXPECT_LT(target.right(), 640 + scale);
        view.zoomIn({313.5, 211.25});
    }
}

}  // namespace
}  // namespace pictavo
