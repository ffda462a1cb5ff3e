// The one rule for when a smaller picture a file embeds may be shown in place
// of its main image, whichever format holds it.

#include "core/pictures/preview_stand_in.h"

#include <gtest/gtest.h>

namespace pictavo {
namespace {

TEST(PreviewStandInTest, APreviewStandsInOnlyWhereItSavesWorkAndLooksTheSame) {
    const struct {
        const char* what;
        QSize preview;
        QSize main;
        QSize shown;
        const char* format;
        bool standsIn;
    } cases[] = {
        {"as large as shown", {320, 240}, {640, 480}, {320, 240}, "jpeg", true},
        {"larger than shown", {320, 240}, {640, 480}, {200, 150}, "jpeg", true},
        {"one pixel narrower than shown", {320, 240}, {640, 480}, {321, 240}, "jpeg", false},
        {"one pixel lower than shown", {320, 240}, {640, 480}, {320, 241}, "jpeg", false},
        {"as large as the main image", {640, 480}, {640, 480}, {200, 150}, "jpeg", false},
        {"16:9 of a 4:3 picture", {320, 180}, {640, 480}, {200, 150}, "heif", false},
        {"rounded sides, within 1 %", {321, 240}, {640, 480}, {200, 150}, "heif", true},
        {"another crop, beyond 1 %", {325, 240}, {640, 480}, {200, 150}, "heif", false},
        {"empty", {0, 0}, {640, 480}, {0, 0}, "jpeg", false},
        // 20000 x 15000 decodes at an eighth as a JPEG, whole as a HEIF:
        // 1.2 GB, beyond the memory budget.
        {"huge, scaled while decoded", {20000, 15000}, {40000, 30000}, {2000, 1500}, "jpeg", true},
        {"huge, decoded whole", {20000, 15000}, {40000, 30000}, {2000, 1500}, "heif", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(previewCanStandFor(c.preview, c.main, c.shown, c.format), c.standsIn);
    }
}

}  // namespace
}  // namespace pictavo
