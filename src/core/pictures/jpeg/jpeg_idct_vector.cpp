// The vector forms of the inverse transform (jpeg_idct.cpp has the plain
// one): eight columns, then eight rows, in the lanes of registers at once.

#include "core/pictures/jpeg/jpeg_idct_fixed_point.h"

#if defined(__SSE2__)

#include <immintrin.h>

namespace pictavo::jpeg::idct {

namespace {

// Eight rows of eight 16-bit lanes.
struct Block {
    // In the first pass, row y holds the coefficients of row y, so lane x follows column x and one
    // pass over the rows transforms all eight columns.
    __m128i row[8];
};

// Everything below is inlined into inverseTransform(): the block stays in
// registers.
#define PICTAVO_INLINE [[gnu::always_inline]] inline

// Each constant pair fits in 16 bits (the widest is -20995), as _mm_madd_epi16 needs. With inputs
// interleaved a, b it gives a * first + b * second in each 32-bit lane.
PICTAVO_INLINE __m128i pair(int a, int b) { return _mm_setr_epi16(a, b, a, b, a, b, a, b); }

// `value` << kConstBits as 32-bit lanes, low four and high four lanes.
PICTAVO_INLINE void widenShifted(__m128i value, __m128i& low, __m128i& high) {
    // Unpacking zeros below the value puts it in the top half of each 32-bit lane (value << 16).
    // The arithmetic shift by 3 leaves value << 13 with its sign; for -1, 0xFFFF0000 >> 3 = -8192.
    low = _mm_srai_epi32(_mm_unpacklo_epi16(_mm_setzero_si128(), value), 16 - kConstBits);
    high = _mm_srai_epi32(_mm_unpackhi_epi16(_mm_setzero_si128(), value), 16 - kConstBits);
}

// a * ca + b * cb for each lane, as 32-bit low and high halves.
struct Wide {
    __m128i low;
    __m128i high;
};
// The low half holds lanes 0..3 and the high half lanes 4..7, the order narrow() packs them back
// in.
PICTAVO_INLINE Wide multiplyPairs(__m128i a, __m128i b, __m128i constants) {
    return {_mm_madd_epi16(_mm_unpacklo_epi16(a, b), constants),
            _mm_madd_epi16(_mm_unpackhi_epi16(a, b), constants)};
}
PICTAVO_INLINE Wide add(Wide a, Wide b) {
    return {_mm_add_epi32(a.low, b.low), _mm_add_epi32(a.high, b.high)};
}
PICTAVO_INLINE Wide subtract(Wide a, Wide b) {
    return {_mm_sub_epi32(a.low, b.low), _mm_sub_epi32(a.high, b.high)};
}
template <int Shift>
PICTAVO_INLINE __m128i narrow(Wide value) {
    return _mm_packs_epi32(_mm_srai_epi32(value.low, Shift), _mm_srai_epi32(value.high, Shift));
}

// The 1-D transform of transform1d() on eight lanes at once. The inputs
// and the sums of two of them stay in 16 bits (exact for inputs in
// -16384..16383); the products and everything after are 32-bit.
template <int Shift>
PICTAVO_INLINE Block transformLanes(const Block& in, int round) {
    // even3 = z2 * (F_0_541 + F_0_765) + z3 * F_0_541, which is (z2 + z3) * F_0_541 + z2 * F_0_765
    // as transform1d forms it. Integer products distribute exactly, so folding the constants
    // changes no sum; even2 is likewise z1 - z3 * F_1_847.
    const Wide even3 = multiplyPairs(in.row[2], in.row[6], pair(F_0_541 + F_0_765, F_0_541));
    const Wide even2 = multiplyPairs(in.row[2], in.row[6], pair(F_0_541, F_0_541 - F_1_847));
    const __m128i rounding = _mm_set1_epi32(round);
    Wide even0;
    Wide even1;
    widenShifted(_mm_add_epi16(in.row[0], in.row[4]), even0.low, even0.high);
    widenShifted(_mm_sub_epi16(in.row[0], in.row[4]), even1.low, even1.high);
    // The rounding rides on even0 and even1 and so reaches all eight outputs, as in transform1d.
    even0 = add(even0, {rounding, rounding});
    even1 = add(even1, {rounding, rounding});
    const Wide tmp10 = add(even0, even3);
    const Wide tmp13 = subtract(even0, even3);
    const Wide tmp11 = add(even1, even2);
    const Wide tmp12 = subtract(even1, even2);

    // Odd part: t0..t3 are rows 7, 5, 3, 1.
    const __m128i z3 = _mm_add_epi16(in.row[7], in.row[3]);
    const __m128i z4 = _mm_add_epi16(in.row[5], in.row[1]);
    // z3 is t0 + t2 and z4 is t1 + t3, so oz3 = (t0 + t2) * -F_1_961 + (t0 + t1 + t2 + t3) *
    // F_1_175. That is the plain form's oz3 with oz5 folded in; oz4 is built the same way.
    const Wide oz3 = multiplyPairs(z3, z4, pair(F_1_175 - F_1_961, F_1_175));
    const Wide oz4 = multiplyPairs(z3, z4, pair(F_1_175, F_1_175 - F_0_390));
    // t0 = row 7 * F_0_298 + (row 7 + row 1) * -F_0_899 + oz3, the plain t0 with oz1 split over
    // its two inputs. t3, t1 and t2 split oz1 and oz2 the same way.
    const Wide t0 =
        add(multiplyPairs(in.row[7], in.row[1], pair(F_0_298 - F_0_899, -F_0_899)), oz3);
    const Wide t3 =
        add(multiplyPairs(in.row[7], in.row[1], pair(-F_0_899, F_1_501 - F_0_899)), oz4);
    const Wide t1 =
        add(multiplyPairs(in.row[5], in.row[3], pair(F_2_053 - F_2_562, -F_2_562)), oz4);
    const Wide t2 =
        add(multiplyPairs(in.row[5], in.row[3], pair(-F_2_562, F_3_072 - F_2_562)), oz3);

    Block out;
    // Outputs k and 7 - k are the sum and difference of the same even and odd terms, as in
    // transform1d.
    out.row[0] = narrow<Shift>(add(tmp10, t3));
    out.row[7] = narrow<Shift>(subtract(tmp10, t3));
    out.row[1] = narrow<Shift>(add(tmp11, t2));
    out.row[6] = narrow<Shift>(subtract(tmp11, t2));
    out.row[2] = narrow<Shift>(add(tmp12, t1));
    out.row[5] = narrow<Shift>(subtract(tmp12, t1));
    out.row[3] = narrow<Shift>(add(tmp13, t0));
    out.row[4] = narrow<Shift>(subtract(tmp13, t0));
    return out;
}

// Unpacks 16-bit, then 32-bit, then 64-bit pieces. Afterwards row x holds what was lane x of every
// row, so the next transformLanes runs along the other side of the block.
PICTAVO_INLINE Block transpose(const Block& in) {
    const __m128i a0 = _mm_unpacklo_epi16(in.row[0], in.row[1]);
    const __m128i a1 = _mm_unpackhi_epi16(in.row[0], in.row[1]);
    const __m128i a2 = _mm_unpacklo_epi16(in.row[2], in.row[3]);
    const __m128i a3 = _mm_unpackhi_epi16(in.row[2], in.row[3]);
    const __m128i a4 = _mm_unpacklo_epi16(in.row[4], in.row[5]);
    const __m128i a5 = _mm_unpackhi_epi16(in.row[4], in.row[5]);
    const __m128i a6 = _mm_unpacklo_epi16(in.row[6], in.row[7]);
    const __m128i a7 = _mm_unpackhi_epi16(in.row[6], in.row[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2);
    const __m128i b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3);
    const __m128i b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6);
    const __m128i b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7);
    const __m128i b7 = _mm_unpackhi_epi32(a5, a7);
    Block out;
    out.row[0] = _mm_unpacklo_epi64(b0, b4);
    out.row[1] = _mm_unpackhi_epi64(b0, b4);
    out.row[2] = _mm_unpacklo_epi64(b1, b5);
    out.row[3] = _mm_unpackhi_epi64(b1, b5);
    out.row[4] = _mm_unpacklo_epi64(b2, b6);
    out.row[5] = _mm_unpackhi_epi64(b2, b6);
    out.row[6] = _mm_unpacklo_epi64(b3, b7);
    out.row[7] = _mm_unpackhi_epi64(b3, b7);
    return out;
}

// Whether every lane of every row lies in -bound .. bound - 1, for a bound
// that is a power of two: adding it brings those values, and only those,
// into 0 .. 2 * bound - 1.
PICTAVO_INLINE bool allInRange(const Block& block, int bound) {
    // For bound 512, 600 + 512 = 1112 sets bit 1024, which lies outside the mask 1023, and -513 +
    // 512 = -1 sets every high bit. An in-range value sets none of those bits, so one OR over all
    // rows is enough. For bound 16384 the 16-bit add wraps 16384 to -32768, whose top bit lies
    // outside the mask.
    const __m128i offset = _mm_set1_epi16(short(bound));
    __m128i any = _mm_setzero_si128();
    for (const __m128i& row : block.row) any = _mm_or_si128(any, _mm_add_epi16(row, offset));
    const __m128i outside = _mm_andnot_si128(_mm_set1_epi16(short(2 * bound - 1)), any);
    return _mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) == 0xFFFF;
}

// The samples, centred and clamped to bytes, row by row.
PICTAVO_INLINE void storeSamples(const Block& samples, uchar* out, qsizetype stride) {
    // Adding 128 in 16 bits cannot overflow for samples in -512..511, and _mm_packus_epi16 clamps
    // to 0..255 as clampSample does. Each packed register holds two rows, stored as its low and
    // high eight bytes.
    const __m128i centre = _mm_set1_epi16(128);
    for (int y = 0; y < 8; y += 2) {
        const __m128i two = _mm_packus_epi16(_mm_add_epi16(samples.row[y], centre),
                                             _mm_add_epi16(samples.row[y + 1], centre));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + y * stride), two);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (y + 1) * stride),
                         _mm_unpackhi_epi64(two, two));
    }
}

PICTAVO_INLINE bool transformBlock(const qint16* coefficients, uchar* out, qsizetype stride) {
    Block in;
    // _mm_load_si128 needs the 16-byte alignment the header asks of `coefficients`.
    for (int y = 0; y < 8; ++y)
        in.row[y] = _mm_load_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * y));
    // Columns first: the rows of `in` hold the eight columns in their lanes.
    const Block firstPass = transformLanes<kPass1Shift>(in, 1 << (kPass1Shift - 1));
    // Saturation when narrowing also lands outside the range.
    if (!allInRange(firstPass, kFirstPassLimit)) return false;
    // Both refusals come before storeSamples, so a refused block leaves `out` as it was. The row
    // pass's 16-bit sums hold because the first-pass check has just bounded its inputs.
    const Block columns = transformLanes<kPass2Shift>(transpose(firstPass), 1 << (kPass2Shift - 1));
    if (!allInRange(columns, kSampleLimit)) return false;
    // After the second pass, row x holds column x of the samples across its lanes; transposing
    // back gives rows of samples to store.
    storeSamples(transpose(columns), out, stride);
    return true;
}

// For processors with AVX2: the 32-bit half of the arithmetic on all eight
// lanes at once, the rest as above (three-operand instructions spare most
// register copies).
#define PICTAVO_AVX2 [[gnu::target("avx2")]]

// _mm256_set_m128i takes the high half first, so lanes 0..3 go low and 4..7 go high, and 32-bit
// lane i belongs to 16-bit lane i. The constants are repeated in both halves.
PICTAVO_AVX2 PICTAVO_INLINE __m256i multiplyPairs256(__m128i a, __m128i b, __m128i constants) {
    return _mm256_madd_epi16(_mm256_set_m128i(_mm_unpackhi_epi16(a, b), _mm_unpacklo_epi16(a, b)),
                             _mm256_broadcastsi128_si256(constants));
}

template <int Shift>
PICTAVO_AVX2 PICTAVO_INLINE __m128i narrow256(__m256i value) {
    value = _mm256_srai_epi32(value, Shift);
    return _mm_packs_epi32(_mm256_castsi256_si128(value), _mm256_extracti128_si256(value, 1));
}

template <int Shift>
PICTAVO_AVX2 PICTAVO_INLINE Block transformLanes256(const Block& in, int round) {
    const __m256i even3 = multiplyPairs256(in.row[2], in.row[6], pair(F_0_541 + F_0_765, F_0_541));
    const __m256i even2 = multiplyPairs256(in.row[2], in.row[6], pair(F_0_541, F_0_541 - F_1_847));
    const __m256i rounding = _mm256_set1_epi32(round);
    // Sign extension and then a left shift by kConstBits give the same value << 13 that
    // widenShifted forms, in one register of eight lanes.
    const __m256i even0 = _mm256_add_epi32(
        _mm256_slli_epi32(_mm256_cvtepi16_epi32(_mm_add_epi16(in.row[0], in.row[4])), kConstBits),
        rounding);
    const __m256i even1 = _mm256_add_epi32(
        _mm256_slli_epi32(_mm256_cvtepi16_epi32(_mm_sub_epi16(in.row[0], in.row[4])), kConstBits),
        rounding);
    const __m256i tmp10 = _mm256_add_epi32(even0, even3);
    const __m256i tmp13 = _mm256_sub_epi32(even0, even3);
    const __m256i tmp11 = _mm256_add_epi32(even1, even2);
    const __m256i tmp12 = _mm256_sub_epi32(even1, even2);

    const __m128i z3 = _mm_add_epi16(in.row[7], in.row[3]);
    const __m128i z4 = _mm_add_epi16(in.row[5], in.row[1]);
    const __m256i oz3 = multiplyPairs256(z3, z4, pair(F_1_175 - F_1_961, F_1_175));
    const __m256i oz4 = multiplyPairs256(z3, z4, pair(F_1_175, F_1_175 - F_0_390));
    const __m256i t0 = _mm256_add_epi32(
        multiplyPairs256(in.row[7], in.row[1], pair(F_0_298 - F_0_899, -F_0_899)), oz3);
    const __m256i t3 = _mm256_add_epi32(
        multiplyPairs256(in.row[7], in.row[1], pair(-F_0_899, F_1_501 - F_0_899)), oz4);
    const __m256i t1 = _mm256_add_epi32(
        multiplyPairs256(in.row[5], in.row[3], pair(F_2_053 - F_2_562, -F_2_562)), oz4);
    const __m256i t2 = _mm256_add_epi32(
        multiplyPairs256(in.row[5], in.row[3], pair(-F_2_562, F_3_072 - F_2_562)), oz3);

    Block out;
    out.row[0] = narrow256<Shift>(_mm256_add_epi32(tmp10, t3));
    out.row[7] = narrow256<Shift>(_mm256_sub_epi32(tmp10, t3));
    out.row[1] = narrow256<Shift>(_mm256_add_epi32(tmp11, t2));
    out.row[6] = narrow256<Shift>(_mm256_sub_epi32(tmp11, t2));
    out.row[2] = narrow256<Shift>(_mm256_add_epi32(tmp12, t1));
    out.row[5] = narrow256<Shift>(_mm256_sub_epi32(tmp12, t1));
    out.row[3] = narrow256<Shift>(_mm256_add_epi32(tmp13, t0));
    out.row[4] = narrow256<Shift>(_mm256_sub_epi32(tmp13, t0));
    return out;
}

}  // namespace

// The target attribute lets this function use AVX2 instructions. inverseTransformForms lists it
// only when the processor reports AVX2, and it reuses the SSE2 range check, transpose and store.
PICTAVO_AVX2 bool transformAvx2(const qint16* coefficients, uchar* out, qsizetype stride) {
    Block in;
    for (int y = 0; y < 8; ++y)
        in.row[y] = _mm_load_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * y));
    const Block firstPass = transformLanes256<kPass1Shift>(in, 1 << (kPass1Shift - 1));
    if (!allInRange(firstPass, kFirstPassLimit)) return false;
    const Block columns =
        transformLanes256<kPass2Shift>(transpose(firstPass), 1 << (kPass2Shift - 1));
    if (!allInRange(columns, kSampleLimit)) return false;
    storeSamples(transpose(columns), out, stride);
    return true;
}

// A named function for the inlined SSE2 body, so that it can stand in the list of forms.
bool transformSse2(const qint16* coefficients, uchar* out, qsizetype stride) {
    return transformBlock(coefficients, out, stride);
}

}  // namespace pictavo::jpeg::idct

#endif
