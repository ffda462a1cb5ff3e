#pragma once
// The fixed-point numbers of the accurate integer inverse DCT (jpeg_idct.h)
// and the ranges inside which every form of it is exact, shared by its
// plain and vector forms.

#include <QtGlobal>

namespace pictavo::jpeg::idct {

// The cosines as 13-bit fixed-point numbers, rounded as every decoder of
// this arithmetic rounds them.
inline constexpr int kConstBits = 13;
inline constexpr int kPass1Bits = 2;
inline constexpr int kPass1Shift = kConstBits - kPass1Bits;
inline constexpr int kPass2Shift = kConstBits + kPass1Bits + 3;
inline constexpr int F_0_298 = 2446;
inline constexpr int F_0_390 = 3196;
inline constexpr int F_0_541 = 4433;
inline constexpr int F_0_765 = 6270;
inline constexpr int F_0_899 = 7373;
inline constexpr int F_1_175 = 9633;
inline constexpr int F_1_501 = 12299;
inline constexpr int F_1_847 = 15137;
inline constexpr int F_1_961 = 16069;
inline constexpr int F_2_053 = 16819;
inline constexpr int F_2_562 = 20995;
inline constexpr int F_3_072 = 25172;

// The ranges inside which every form of the library's arithmetic is exact
// and clamps alike (see jpeg_idct.h).
inline constexpr int kFirstPassLimit = 16384;  // values in -16384..16383
inline constexpr int kSampleLimit = 512;       // samples before clamping in -512..511

// The vector forms (jpeg_idct_vector.cpp), for processors with SSE2 and
// with AVX2.
bool transformSse2(const qint16* coefficients, uchar* out, qsizetype stride);
bool transformAvx2(const qint16* coefficients, uchar* out, qsizetype stride);

}  // namespace pictavo::jpeg::idct
