// The display aspects the start-up screen was laid out for.

#include "startup/unusual_display.h"

#include <gtest/gtest.h>

#include "core/forms/twips.h"

namespace pictavo {
namespace {

// 95.99 by 96.01 still counts as usual, so nearby values pass. Mixed axes such as 96 by 72 count
// as unusual, and so does 0 by 0.
TEST(DisplayAspect, OnlyNinetySixAndSeventyTwoDotsToTheInchAreUsual) {
    const struct {
        double across, down;
        bool unusual;
    } cases[] = {
        {96, 96, false},  {72, 72, false}, {95.99, 96.01, false}, {120, 120, true},
        {144, 144, true}, {96, 72, true},  {72, 96, true},        {0, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUnusualDisplayAspect(c.across, c.down), c.unusual)
            << c.across << " x " << c.down;
}

// The call with no arguments reads the logical resolution override. The last line sets the
// override back to 0 so that 120 does not carry into later tests.
TEST(DisplayAspect, ReadsTheScreensLogicalResolution) {
    setLogicalDpiOverride(96);
    EXPECT_FALSE(IsUnusualDisplayAspect());
    setLogicalDpiOverride(120);
    EXPECT_TRUE(IsUnusualDisplayAspect());
    setLogicalDpiOverride(0);
}

}  // namespace
}  // namespace pictavo
