/*
 * Computes the plain form of the accurate integer inverse DCT and a shortcut for blocks with only
 * a DC term, and picks the fastest form this processor runs. One 1-D transform serves both passes:
 * columns into a workspace shifted by kPass1Shift, then rows into samples shifted by kPass2Shift.
 * Each pass refuses a value outside the ranges where every form agrees.
 */
#include "core/pictures/jpeg/jpeg_idct.h"

#include <algorithm>

#include "core/pictures/jpeg/jpeg_idct_fixed_point.h"

namespace pictavo::jpeg {

namespace {

using namespace idct;

bool firstPassInRange(int value) { return value >= -kFirstPassLimit && value < kFirstPassLimit; }
bool sampleInRange(int value) { return value >= -kSampleLimit && value < kSampleLimit; }
uchar clampSample(int centred) { return uchar(std::clamp(centred + 128, 0, 255)); }

// One 1-D transform of eight inputs `in[0]` .. `in[7]` (`step` apart) into
// eight sums scaled by 2^kConstBits, before the shift: the even and odd
// parts of the flow graph, each product formed as the library forms it.
void transform1d(const int* in, int step, int round, int* out) {
    const int z2 = in[2 * step];
    const int z3 = in[6 * step];
    const int z1 = (z2 + z3) * F_0_541;
    const int even2 = z1 - z3 * F_1_847;
    const int even3 = z1 + z2 * F_0_765;
    // Shifting by kConstBits puts the first and fifth inputs on the same scale as the products.
    // The rounding term goes in here once, and through tmp10..tmp13 it reaches all eight outputs.
    const int even0 = ((in[0] + in[4 * step]) << kConstBits) + round;
    const int even1 = ((in[0] - in[4 * step]) << kConstBits) + round;
    const int tmp10 = even0 + even3;
    const int tmp13 = even0 - even3;
    const int tmp11 = even1 + even2;
    const int tmp12 = even1 - even2;

    int t0 = in[7 * step];
    int t1 = in[5 * step];
    int t2 = in[3 * step];
    int t3 = in[1 * step];
    const int oz1 = (t0 + t3) * -F_0_899;
    const int oz2 = (t1 + t2) * -F_2_562;
    const int oz5 = (t0 + t2 + t1 + t3) * F_1_175;
    const int oz3 = (t0 + t2) * -F_1_961 + oz5;
    const int oz4 = (t1 + t3) * -F_0_390 + oz5;
    t0 = t0 * F_0_298 + oz1 + oz3;
    t1 = t1 * F_2_053 + oz2 + oz4;
    t2 = t2 * F_3_072 + oz2 + oz3;
    t3 = t3 * F_1_501 + oz1 + oz4;

    out[0] = tmp10 + t3;
    out[7] = tmp10 - t3;
    out[1] = tmp11 + t2;
    out[6] = tmp11 - t2;
    out[2] = tmp12 + t1;
    out[5] = tmp12 - t1;
    out[3] = tmp13 + t0;
    out[4] = tmp13 - t0;
}

}  // namespace

// The reference form, for processors without the vector ones.
bool inverseTransformPlain(const qint16* coefficients, uchar* out, qsizetype stride) {
    int workspace[64];
    int column[8];
    int input[8];
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) input[y] = coefficients[y * 8 + x];
        // The rounding is half the divisor: 1 << 10 for the shift by 11, so the column pass rounds
        // to nearest.
        transform1d(input, 1, 1 << (kPass1Shift - 1), column);
        for (int y = 0; y < 8; ++y) {
            const int value = column[y] >> kPass1Shift;
            if (!firstPassInRange(value)) return false;
            workspace[y * 8 + x] = value;
        }
    }
    int row[8];
    for (int y = 0; y < 8; ++y) {
        transform1d(workspace + y * 8, 1, 1 << (kPass2Shift - 1), row);
        for (int x = 0; x < 8; ++x) {
            const int value = row[x] >> kPass2Shift;
            // A refusal here comes after the earlier rows are already written to `out`.
            if (!sampleInRange(value)) return false;
            out[y * stride + x] = clampSample(value);
        }
    }
    return true;
}

bool inverseTransformDc(int dequantizedDc, uchar* out, qsizetype stride) {
    // Both passes reduce to the DC term: 4 * dc after the first, then
    // (4 * dc * 2^13 + 2^17) >> 18.
    if (!firstPassInRange(dequantizedDc * 4)) return false;
    // Worked example: a DC of 100 gives 104 >> 3 = 13, sample 141; a DC of -1000 gives -996 >> 3 =
    // -125, sample 3.
    const int value = (dequantizedDc + 4) >> 3;
    if (!sampleInRange(value)) return false;
    const uchar sample = clampSample(value);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) out[y * stride + x] = sample;
    return true;
}

#if defined(__SSE2__)

std::vector<InverseTransform> inverseTransformForms() {
    std::vector<InverseTransform> forms{inverseTransformPlain, transformSse2};
    if (__builtin_cpu_supports("avx2")) forms.push_back(transformAvx2);
    return forms;
}

#else

std::vector<InverseTransform> inverseTransformForms() { return {inverseTransformPlain}; }

#endif

bool inverseTransform(const qint16* coefficients, uchar* out, qsizetype stride) {
    // Chosen once, on the first call. A function-local static is initialised only once even when
    // threads race to it, and the last form in the list is the fastest.
    static const InverseTransform fastest = inverseTransformForms().back();
    return fastest(coefficients, out, stride);
}

}  // namespace pictavo::jpeg
