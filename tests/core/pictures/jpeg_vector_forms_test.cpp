// The full-size decoder's vector code (SSE2, AVX2) against its plain form:
// the inverse transform on blocks of every kind, up to and beyond the range
// it takes exactly, and the colour conversion on every YCbCr triple. The
// photos decoded against the general route test only the form this
// processor runs fastest.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <array>
#include <cstring>
#include <vector>

#include "core/pictures/jpeg/jpeg_idct.h"
#include "core/pictures/jpeg/jpeg_colour_rows.h"

namespace pictavo::jpeg {
namespace {

struct Samples {
    bool exact = false;
    std::array<uchar, 64> values{};
    bool operator==(const Samples&) const = default;
};

Samples transformed(InverseTransform transform, const std::array<qint16, 64>& coefficients) {
    alignas(16) std::array<qint16, 64> aligned = coefficients;
    Samples samples;
    samples.exact = transform(aligned.data(), samples.values.data(), 8);
    if (!samples.exact) samples.values.fill(0);
    return samples;
}

// Blocks as encoders make them, and far beyond: dense or with a few
// low-frequency coefficients, of magnitudes up to the largest taken.
std::vector<std::array<qint16, 64>> testBlocks() {
    QRandomGenerator random(42);
    std::vector<std::array<qint16, 64>> blocks;
    for (int magnitude : {1, 30, 300, 1200, 4000, 16383}) {
        for (int coefficients : {1, 3, 10, 64}) {
            for (int i = 0; i < 300; ++i) {
                std::array<qint16, 64> block{};
                for (int n = 0; n < coefficients; ++n) {
                    // Low frequencies first: the top left of the block.
                    const int at = coefficients == 64
                                       ? n
                                       : int(random.bounded(16)) / 4 * 8 + int(random.bounded(4));
                    block[size_t(at)] = qint16(int(random.bounded(2 * magnitude + 1)) - magnitude);
                }
                blocks.push_back(block);
            }
        }
    }
    return blocks;
}

TEST(JpegVectorFormsTest, EveryInverseTransformFormGivesThePlainSamples) {
    const std::vector<InverseTransform> forms = inverseTransformForms();
    ASSERT_GE(forms.size(), 1u);
    int exact = 0;
    int refused = 0;
    for (const auto& block : testBlocks()) {
        const Samples plain = transformed(forms.front(), block);
        (plain.exact ? exact : refused)++;
        for (size_t form = 1; form < forms.size(); ++form)
            ASSERT_EQ(transformed(forms[form], block), plain) << "form " << form;
    }
    // Both outcomes are met: photos' blocks are taken, the largest refused.
    EXPECT_GT(exact, 1000);
    EXPECT_GT(refused, 100);
}

TEST(JpegVectorFormsTest, ABlockOfDcAloneIsTransformedAsAFullBlock) {
    const InverseTransform plain = inverseTransformForms().front();
    for (int dc = -16384; dc <= 16383; ++dc) {
        std::array<qint16, 64> block{};
        block[0] = qint16(dc);
        Samples alone;
        alone.exact = inverseTransformDc(dc, alone.values.data(), 8);
        if (!alone.exact) alone.values.fill(0);
        ASSERT_EQ(alone, transformed(plain, block)) << dc;
    }
}

TEST(JpegVectorFormsTest, EveryColourFormGivesTheFormulaForEverySample) {
    const std::vector<ColourRow> forms = colourRowForms();
    // Each row holds every Y with one Cb; rows of 256 and an odd 251, so
    // that the vector loops end with the plain code too.
    std::array<uchar, 256> luma{};
    for (int y = 0; y < 256; ++y) luma[size_t(y)] = uchar(y);
    std::array<uchar, 256> blue{};
    std::array<uchar, 256> red{};
    std::array<QRgb, 256> out{};
    for (ColourRow form : forms) {
        for (int cr = 0; cr < 256; ++cr) {
            red.fill(uchar(cr));
            for (int cb = 0; cb < 256; ++cb) {
                blue.fill(uchar(cb));
                const int width = (cb + cr) % 2 ? 251 : 256;
                form(luma.data(), blue.data(), red.data(), width, out.data());
                for (int y = 0; y < width; ++y)
                    ASSERT_EQ(out[size_t(y)], ycbcrToRgb32(y, cb, cr))
                        << y << " " << cb << " " << cr;
            }
        }
    }
}

}  // namespace
}  // namespace pictavo::jpeg
