/*
 * Converts rows of YCbCr samples to opaque RGB32 pixels using one 16-bit fixed-point rounding, in
 * a scalar form and in SSE2 and AVX2 forms. The vector forms convert sixteen pixels per step and
 * hand the remaining pixels to ycbcrToRgb32. colourRowForms() lists the forms this build and CPU
 * can run, plain first. ycbcrRow() takes the last of them once, on its first call.
 */
#include "core/pictures/jpeg/jpeg_colour_rows.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace pictavo::jpeg {

namespace {

// The sums can leave the byte range: y = 255 with cr = 255 gives a red above 255.
uchar clampSample(int value) { return uchar(std::clamp(value, 0, 255)); }

// The library's YCbCr to RGB: 16-bit fixed-point factors, rounded.
constexpr int kCrToR = 91881;   // 1.40200
constexpr int kCbToG = -22554;  // -0.34414
constexpr int kCrToG = -46802;  // -0.71414
constexpr int kCbToB = 116130;  // 1.77200
// Added before the shift by 16 so a product rounds to nearest instead of flooring.
constexpr int kHalf = 1 << 15;

#if defined(__SSE2__)
// Eight pixels: 16-bit lanes of Y, and of Cb and Cr less 128. The products
// by the factors' fractions are taken as high halves of 16-bit products,
// which gives what the 16-bit fixed-point formulas give, exactly.
void ycbcrEight(__m128i y, __m128i cb, __m128i cr, uchar* out) {
    // Used with the shift right by one to round the high halves of the doubled products.
    const __m128i one = _mm_set1_epi16(1);
    // R - Y = Cr + 0.402 Cr; B - Y = 2 Cb - 0.228 Cb.
    const __m128i redPart = _mm_srai_epi16(
        _mm_add_epi16(_mm_mulhi_epi16(_mm_add_epi16(cr, cr), _mm_set1_epi16(26345)), one), 1);
    // Cb lies in -128..127, so doubling it fits a 16-bit lane. Taking the high half of the doubled
    // product, adding one and halving rounds the product rather than truncating it.
    const __m128i bluePart = _mm_srai_epi16(
        _mm_add_epi16(_mm_mulhi_epi16(_mm_add_epi16(cb, cb), _mm_set1_epi16(-14942)), one), 1);
    // G - Y = -0.34414 Cb + 0.28586 Cr - Cr, in 32 bits.
    const __m128i factors =
        _mm_setr_epi16(-22554, 18734, -22554, 18734, -22554, 18734, -22554, 18734);
    // Rounds the 32-bit green sums before they are shifted back down.
    const __m128i half = _mm_set1_epi32(kHalf);
    // madd multiplies each pixel's interleaved Cb and Cr lanes by the two factors and adds them
    // into one 32-bit lane, here for the lower four pixels.
    const __m128i greenLow = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(cb, cr), factors), half), 16);
    const __m128i greenHigh = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(cb, cr), factors), half), 16);
    // The Cr factor -46802 does not fit a signed 16-bit lane, so its fraction is applied above and
    // a whole Cr is subtracted here.
    const __m128i greenPart = _mm_sub_epi16(_mm_packs_epi32(greenLow, greenHigh), cr);

    // All sums stay within a few hundred of the byte range, so 16-bit lanes cannot overflow.
    const __m128i red = _mm_add_epi16(y, _mm_add_epi16(cr, redPart));
    const __m128i green = _mm_add_epi16(y, greenPart);
    const __m128i blue = _mm_add_epi16(y, _mm_add_epi16(_mm_add_epi16(cb, cb), bluePart));
    // Clamped to bytes, laid out as RGB32 in memory: B, G, R, 0xFF.
    const __m128i bg =
        _mm_unpacklo_epi8(_mm_packus_epi16(blue, blue), _mm_packus_epi16(green, green));
    // packus saturates to 0..255, doing clampSample's work; 0xFF fills the alpha byte.
    const __m128i ra = _mm_unpacklo_epi8(_mm_packus_epi16(red, red), _mm_set1_epi8(char(0xFF)));
    // Interleaving the B,G pairs with the R,A pairs word by word gives B, G, R, 0xFF per pixel:
    // pixels 0 to 3 here, 4 to 7 in the next store.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(bg, ra));
}
#endif

// The only form a build without SSE2 has.
void ycbcrRowPlain(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out) {
    for (int x = 0; x < width; ++x) out[x] = ycbcrToRgb32(y[x], cb[x], cr[x]);
}

#if defined(__SSE2__)
void ycbcrRowSse2(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out) {
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i centre = _mm_set1_epi16(128);
    // One 16-byte load per plane per step; a row narrower than 16 goes entirely through the tail
    // loop.
    for (; x + 16 <= width; x += 16) {
        const auto load = [&](const uchar* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        };
        const __m128i luma = load(y);
        const __m128i blue = load(cb);
        const __m128i red = load(cr);
        const auto low = [&](__m128i v) { return _mm_unpacklo_epi8(v, zero); };
        const auto high = [&](__m128i v) { return _mm_unpackhi_epi8(v, zero); };
        // Zero-widening the low eight bytes gives pixels x to x+7; the high bytes give x+8 to
        // x+15.
        ycbcrEight(low(luma), _mm_sub_epi16(low(blue), centre), _mm_sub_epi16(low(red), centre),
                   reinterpret_cast<uchar*>(out + x));
        ycbcrEight(high(luma), _mm_sub_epi16(high(blue), centre), _mm_sub_epi16(high(red), centre),
                   reinterpret_cast<uchar*>(out + x + 8));
    }
    for (; x < width; ++x) out[x] = ycbcrToRgb32(y[x], cb[x], cr[x]);
}

// ycbcrEight() on sixteen pixels at once.
[[gnu::target("avx2")]] void ycbcrRowAvx2(const uchar* y, const uchar* cb, const uchar* cr,
                                          int width, QRgb* out) {
    int x = 0;
    const __m256i centre = _mm256_set1_epi16(128);
    const __m256i one = _mm256_set1_epi16(1);
    // Each 32-bit lane holds the Cb factor in its low half and the Cr factor in its high half,
    // matching the (blue, red) order of the unpacks, as in the SSE2 form.
    const __m256i factors = _mm256_set1_epi32(int(quint32(quint16(-22554)) | quint32(18734) << 16));
    const __m256i half = _mm256_set1_epi32(kHalf);
    for (; x + 16 <= width; x += 16) {
        const auto at = [&](const uchar* p) { return reinterpret_cast<const __m128i*>(p + x); };
        // cvtepu8 widens across the whole register, so the lower half holds pixels 0 to 7 and the
        // upper half pixels 8 to 15.
        const __m256i luma = _mm256_cvtepu8_epi16(_mm_loadu_si128(at(y)));
        const __m256i blue =
            _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(at(cb))), centre);
        const __m256i red = _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(at(cr))), centre);
        const __m256i redPart = _mm256_srai_epi16(
            _mm256_add_epi16(
                _mm256_mulhi_epi16(_mm256_add_epi16(red, red), _mm256_set1_epi16(26345)), one),
            1);
        const __m256i bluePart = _mm256_srai_epi16(
            _mm256_add_epi16(
                _mm256_mulhi_epi16(_mm256_add_epi16(blue, blue), _mm256_set1_epi16(-14942)), one),
            1);
        // The AVX2 unpacks work within each 128-bit half, so greenLow holds pixels 0-3 and 8-11
        // and greenHigh 4-7 and 12-15; packs, also within halves, puts them back in the order 0 to
        // 15.
        const __m256i greenLow = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(blue, red), factors), half),
            16);
        const __m256i greenHigh = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(blue, red), factors), half),
            16);
        const __m256i greenPart = _mm256_sub_epi16(_mm256_packs_epi32(greenLow, greenHigh), red);
        const __m256i r = _mm256_add_epi16(luma, _mm256_add_epi16(red, redPart));
        const __m256i g = _mm256_add_epi16(luma, greenPart);
        const __m256i b =
            _mm256_add_epi16(luma, _mm256_add_epi16(_mm256_add_epi16(blue, blue), bluePart));
        // Within each half: eight pixels' B, G, R, 0xFF; the halves hold
        // pixels 0-7 and 8-15.
        const __m256i bg =
            _mm256_unpacklo_epi8(_mm256_packus_epi16(b, b), _mm256_packus_epi16(g, g));
        const __m256i ra =
            _mm256_unpacklo_epi8(_mm256_packus_epi16(r, r), _mm256_set1_epi8(char(0xFF)));
        // first holds pixels 0-3 and 8-11, second 4-7 and 12-15.
        const __m256i first = _mm256_unpacklo_epi16(bg, ra);
        const __m256i second = _mm256_unpackhi_epi16(bg, ra);
        // 0x20 joins the lower halves of first and second, giving pixels 0 to 7; 0x31 joins their
        // upper halves, giving 8 to 15.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x + 8),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    for (; x < width; ++x) out[x] = ycbcrToRgb32(y[x], cb[x], cr[x]);
}

#endif

}  // namespace

// Negative sums shift down arithmetically. For y = 100, cb = 128, cr = 228: r = 100 + 140 = 240, g
// = 100 - 71 = 29, b = 100, giving 0xFFF01D64.
QRgb ycbcrToRgb32(int y, int cb, int cr) {
    cb -= 128;
    cr -= 128;
    const int r = y + ((kCrToR * cr + kHalf) >> 16);
    const int g = y + ((kCbToG * cb + kCrToG * cr + kHalf) >> 16);
    const int b = y + ((kCbToB * cb + kHalf) >> 16);
    return 0xFF000000u | QRgb(clampSample(r)) << 16 | QRgb(clampSample(g)) << 8 | clampSample(b);
}

// The forms run from plain to widest. ycbcrRowAvx2 is compiled for AVX2 through its target
// attribute, so it joins the list only when the CPU check passes.
std::vector<ColourRow> colourRowForms() {
#if defined(__SSE2__)
    std::vector<ColourRow> forms{ycbcrRowPlain, ycbcrRowSse2};
    if (__builtin_cpu_supports("avx2")) forms.push_back(ycbcrRowAvx2);
    return forms;
#else
    return {ycbcrRowPlain};
#endif
}

void ycbcrRow(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out) {
    // Initialised once, on the first call; later calls reuse the same form.
    static const ColourRow fastest = colourRowForms().back();
    fastest(y, cb, cr, width, out);
}

}  // namespace pictavo::jpeg
