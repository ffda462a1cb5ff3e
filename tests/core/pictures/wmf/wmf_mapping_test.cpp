// The WMF player's mapping from a device context (map mode, window and
// viewport origins and extents) to where logical points land in the frame,
// and from the frame to the painter.

#include "core/pictures/wmf/wmf_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using pictavo::wmf::detail::drawable;
using pictavo::wmf::detail::Frame;
using pictavo::wmf::detail::frameToTarget;
using pictavo::wmf::detail::initialMapping;
using pictavo::wmf::detail::logicalToFrame;
using pictavo::wmf::detail::Mapping;
using pictavo::wmf::detail::scaledExtent;
namespace mm = pictavo::wmf::detail;

// A frame of 100 x 100 units, 100 of them an inch.
const Frame kSquare{{0, 0, 100, 100}, {0, 0, 100, 100}, 100.0};

// One parameterised case. firstViewportExt is the first viewport extent the file set, which later
// viewports are scaled against; it is left empty in the cases that set no viewport. points pairs a
// logical point with the frame point it must land on.
struct MappingCase {
    const char* what;
    Frame frame;
    Mapping mapping;
    QPointF firstViewportExt;
    std::vector<std::pair<QPointF, QPointF>> points;  // logical, then where it lands
};

// gtest calls this to name a failing parameter, so a failure prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.what; }

// Sets only the map mode and the window's origin and extent. Every other field keeps the value
// Mapping's own initialisation gives it, so no viewport is marked as set.
Mapping window(int mode, QPointF org, QPointF ext) {
    Mapping m;
    m.mapMode = mode;
    m.winOrg = org;
    m.winExt = ext;
    return m;
}

// Takes the mapping by value, so the shared kSquareWindow stays unchanged. vpExtSet is what makes
// the viewport extent count, relative to the case's firstViewportExt.
Mapping withViewport(Mapping m, QPointF org, QPointF ext) {
    m.vpOrg = org;
    m.vpExt = ext;
    m.vpExtSet = true;
    return m;
}

// Moves only the viewport origin and leaves vpExtSet alone. The fixed-unit case uses it, where the
// origin is in device pixels at 96 an inch: (96, 48) on kSquare is one inch and half an inch, so
// logical (0, 0) lands at (100, 50).
Mapping withViewportOrigin(Mapping m, QPointF org) {
    m.vpOrg = org;
    return m;
}

// On kSquare this maps one logical unit onto one frame unit, so the viewport cases built on it
// show only what the viewport does.
const Mapping kSquareWindow = window(mm::MM_ANISOTROPIC, {0, 0}, {100, 100});

class Mapped : public ::testing::TestWithParam<MappingCase> {};

// The transform is built once per case and every listed point is mapped through it. The 1e-9
// tolerance allows for ratios such as 100 / 2000 that are not exact in double.
TEST_P(Mapped, LogicalPointsLandInTheFrame) {
    const MappingCase& c = GetParam();
    const QTransform t = logicalToFrame(c.mapping, c.firstViewportExt, c.frame);
    for (const auto& [logical, expected] : c.points) {
        const QPointF actual = t.map(logical);
        // x and y are checked apart, and each message names the logical point, so a failure shows
        // which axis of which point is off.
        EXPECT_NEAR(actual.x(), expected.x(), 1e-9)
            << "x of (" << logical.x() << ", " << logical.y() << ")";
        EXPECT_NEAR(actual.y(), expected.y(), 1e-9)
            << "y of (" << logical.x() << ", " << logical.y() << ")";
    }
}

// Its corner at (10, 20) shows that mapped points are offset by the frame's position. Under the
// initial mapping, (210, 120) is the far corner and maps to itself.
const Frame kWideFrame{{10, 20, 200, 100}, {10, 20, 200, 100}, 100.0};

// Worked numbers for the cases below. A window from -1000 over 2000 onto 100 units scales by 0.05,
// so logical 0 lands at (0 + 1000) * 0.05 = 50. Isotropic 200 x 100 onto 100 x 100 takes the
// smaller scale, 0.5, for both axes, so (200, 100) lands at (100, 50). Lometric has 254 units to
// the inch against the frame's 100, with y negated, so (254, -254) lands at (100, 100). With a
// first viewport extent of 200, a viewport origin of 100 is half of it, 50 frame units.
INSTANTIATE_TEST_SUITE_P(
    Wmf, Mapped,
    ::testing::Values(
        // Before the file sets a mapping its units are the frame's.
        MappingCase{"initial_mapping_is_the_frame",
                    kWideFrame,
                    initialMapping(kWideFrame),
                    {},
                    {{{10, 20}, {10, 20}}, {{210, 120}, {210, 120}}, {{110, 70}, {110, 70}}}},
        MappingCase{"window_is_scaled_onto_the_frame",
                    kSquare,
                    window(mm::MM_ANISOTROPIC, {-1000, -1000}, {2000, 2000}),
                    {},
                    {{{-1000, -1000}, {0, 0}}, {{0, 0}, {50, 50}}, {{1000, 1000}, {100, 100}}}},
        MappingCase{"anisotropic_scales_each_axis_on_its_own",
                    kSquare,
                    window(mm::MM_ANISOTROPIC, {0, 0}, {200, 50}),
                    {},
                    {{{200, 50}, {100, 100}}, {{100, 25}, {50, 50}}}},
        MappingCase{"window_origin_moves_the_picture",
                    kWideFrame,
                    window(mm::MM_ANISOTROPIC, {50, 50}, {200, 100}),
                    {},
                    {{{50, 50}, {10, 20}}, {{250, 150}, {210, 120}}}},
        MappingCase{"negative_window_extent_turns_y_upwards",
                    kSquare,
                    window(mm::MM_ANISOTROPIC, {0, 100}, {100, -100}),
                    {},
                    {{{0, 100}, {0, 0}}, {{0, 0}, {0, 100}}, {{50, 25}, {50, 75}}}},
        // The text mode has no fixed units here: its window maps onto the frame.
        MappingCase{"text_mode_maps_its_window_like_anisotropic",
                    kSquare,
                    window(mm::MM_TEXT, {0, 0}, {200, 400}),
                    {},
                    {{{200, 400}, {100, 100}}}},
        MappingCase{"isotropic_keeps_the_smaller_scale",
                    kSquare,
                    window(mm::MM_ISOTROPIC, {0, 0}, {200, 100}),
                    {},
                    {{{200, 100}, {100, 50}}, {{0, 0}, {0, 0}}}},
        MappingCase{"isotropic_keeps_the_direction_of_each_axis",
                    kSquare,
                    window(mm::MM_ISOTROPIC, {0, 100}, {200, -100}),
                    {},
                    {{{0, 100}, {0, 0}}, {{200, 0}, {100, 50}}}},
        // A viewport the file sets scales relative to the first extent it set,
        // and its origin counts in that extent's units.
        MappingCase{"viewport_like_the_first_is_the_window",
                    kSquare,
                    withViewport(kSquareWindow, {0, 0}, {100, 100}),
                    {100, 100},
                    {{{0, 0}, {0, 0}}, {{100, 100}, {100, 100}}}},
        MappingCase{"smaller_viewport_shrinks_about_its_origin",
                    kSquare,
                    withViewport(kSquareWindow, {50, 50}, {50, 50}),
                    {100, 100},
                    {{{0, 0}, {50, 50}}, {{100, 100}, {100, 100}}}},
        MappingCase{"viewport_origin_counts_in_the_first_extent",
                    kSquare,
                    withViewport(kSquareWindow, {100, 0}, {200, 200}),
                    {200, 200},
                    {{{0, 0}, {50, 0}}, {{50, 100}, {100, 100}}}},
        MappingCase{"negative_viewport_extent_flips",
                    kSquare,
                    withViewport(kSquareWindow, {0, 100}, {100, -100}),
                    {100, 100},
                    {{{0, 0}, {0, 100}}, {{100, 100}, {100, 0}}}},
        // Fixed units: an inch of them is an inch of the frame, y runs upwards.
        MappingCase{"lometric",
                    kSquare,
                    window(mm::MM_LOMETRIC, {}, {1, 1}),
                    {},
                    {{{254, -254}, {100, 100}}, {{127, 0}, {50, 0}}}},
        MappingCase{"himetric",
                    kSquare,
                    window(mm::MM_HIMETRIC, {}, {1, 1}),
                    {},
                    {{{2540, -2540}, {100, 100}}}},
        MappingCase{"loenglish",
                    kSquare,
                    window(mm::MM_LOENGLISH, {}, {1, 1}),
                    {},
                    {{{100, -100}, {100, 100}}, {{50, -50}, {50, 50}}}},
        MappingCase{"hienglish",
                    kSquare,
                    window(mm::MM_HIENGLISH, {}, {1, 1}),
                    {},
                    {{{1000, -1000}, {100, 100}}}},
        MappingCase{"twips",
                    kSquare,
                    window(mm::MM_TWIPS, {}, {1, 1}),
                    {},
                    {{{1440, -1440}, {100, 100}}, {{720, -360}, {50, 25}}}},
        MappingCase{"fixed_units_ignore_the_window_extent",
                    kSquare,
                    window(mm::MM_LOENGLISH, {}, {5000, 7}),
                    {},
                    {{{100, -100}, {100, 100}}}},
        MappingCase{"fixed_units_window_origin",
                    kSquare,
                    window(mm::MM_LOENGLISH, {100, 100}, {1, 1}),
                    {},
                    {{{100, 100}, {0, 0}}, {{150, 50}, {50, 50}}}},
        MappingCase{"fixed_units_start_at_the_frame_corner",
                    kWideFrame,
                    window(mm::MM_TWIPS, {}, {1, 1}),
                    {},
                    {{{0, 0}, {10, 20}}, {{1440, -720}, {110, 70}}}},
        // The viewport origin is in device pixels, at 96 an inch.
        MappingCase{"fixed_units_viewport_origin_in_pixels",
                    kSquare,
                    withViewportOrigin(window(mm::MM_LOENGLISH, {}, {1, 1}), {96, 48}),
                    {},
                    {{{0, 0}, {100, 50}}}}),
    [](const auto& info) { return std::string(info.param.what); });

// A 100 x 50 view onto a 200 x 100 target scales both axes by 2. The centre (60, 45) is 50 and 25
// from the view's corner, so it lands at 5 + 100 = 105 and 5 + 50 = 55. Powers of two keep
// EXPECT_EQ exact.
TEST(WmfMapping, FrameViewFillsTheTarget) {
    // The part of the frame that becomes the picture, onto a painter rectangle.
    const QTransform t = frameToTarget(QRectF(10, 20, 100, 50), QRectF(5, 5, 200, 100));
    EXPECT_EQ(t.map(QPointF(10, 20)), QPointF(5, 5));
    EXPECT_EQ(t.map(QPointF(110, 70)), QPointF(205, 105));
    EXPECT_EQ(t.map(QPointF(60, 45)), QPointF(105, 55));
}

// The limits lie between the values shown. A scale of 1e-6 passes and 1e-10 fails; a scale of 2
// passes and 2e9 fails; a translation of 1e6 passes. NaN and infinity are refused wherever they
// appear.
TEST(WmfMapping, OnlySaneTransformsAreDrawable) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(drawable(QTransform()));
    EXPECT_TRUE(drawable(QTransform(-2, 0, 0, 1e-6, 1e6, -1e6)));
    EXPECT_FALSE(drawable(QTransform(1e-10, 0, 0, 1, 0, 0)));  // a unit collapses
    EXPECT_FALSE(drawable(QTransform(1, 0, 0, 2e9, 0, 0)));    // a unit explodes
    EXPECT_FALSE(drawable(QTransform(std::nan(""), 0, 0, 1, 0, 0)));
    EXPECT_FALSE(drawable(QTransform(1, 0, 0, 1, inf, 0)));
}

// The extent's x is multiplied by the first ratio and its y by the second. So {100, 200} with 3/2
// and 1/4 gives (150, 50), and a negative factor carries its sign into the result.
TEST(WmfMapping, ScaledExtents) {
    EXPECT_EQ(scaledExtent({100, 200}, 3, 2, 1, 4), QPointF(150, 50));
    EXPECT_EQ(scaledExtent({100, -200}, -1, 1, 1, 1), QPointF(-100, -200));
    // A zero in any ratio, or a result of nothing or of everything, is refused.
    EXPECT_FALSE(scaledExtent({100, 100}, 0, 1, 1, 1));
    EXPECT_FALSE(scaledExtent({100, 100}, 1, 0, 1, 1));
    EXPECT_FALSE(scaledExtent({100, 100}, 1, 1, 0, 1));
    EXPECT_FALSE(scaledExtent({100, 100}, 1, 1, 1, 0));
    // 1e-5 * 1 / 32767 is about 3e-10, a collapsed extent.
    EXPECT_FALSE(scaledExtent({1e-5, 100}, 1, 32767, 1, 1));
    // 1e6 * 32767 is about 3.3e10, refused as too large.
    EXPECT_FALSE(scaledExtent({1e6, 100}, 32767, 1, 1, 1));
}

}  // namespace
