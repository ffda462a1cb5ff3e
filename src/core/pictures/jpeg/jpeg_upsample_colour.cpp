#include "core/pictures/jpeg/jpeg_upsample_colour.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace pictavo::jpeg {

namespace {

uchar clampSample(int value) { return uchar(std::clamp(value, 0, 255)); }

// The library's YCbCr to RGB: 16-bit fixed-point factors, rounded.
constexpr int kCrToR = 91881;   // 1.40200
constexpr int kCbToG = -22554;  // -0.34414
constexpr int kCrToG = -46802;  // -0.71414
constexpr int kCbToB = 116130;  // 1.77200
constexpr int kHalf = 1 << 15;

// The vector loops below take whole groups of samples; the plain code
// finishes each row from `x` on.

// Widening across: each sample becomes two, 3/4 of itself and 1/4 of its
// neighbour on that side, rounded down and up in turn. `in` holds `count`
// samples with one more repeated at each end (in[-1], in[count]).
void widenRow(const uchar* in, int count, uchar* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i three = _mm_set1_epi16(3);
    for (; i + 8 <= count; i += 8) {
        const auto load = [&](const uchar* p) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        };
        const __m128i nearer = _mm_mullo_epi16(load(in + i), three);
        const __m128i left = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(nearer, load(in + i - 1)), _mm_set1_epi16(1)), 2);
        const __m128i right = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(nearer, load(in + i + 1)), _mm_set1_epi16(2)), 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i),
                         _mm_or_si128(left, _mm_slli_epi16(right, 8)));
    }
#endif
    for (; i < count; ++i) {
        const int nearer = 3 * in[i];
        out[2 * i] = uchar((nearer + in[i - 1] + 1) >> 2);
        out[2 * i + 1] = uchar((nearer + in[i + 1] + 2) >> 2);
    }
}

// Down: 3 times the nearer row plus the further one, in 1/4 units.
void sumRows(const uchar* near, const uchar* far, int count, quint16* sums) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(near + i));
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(far + i));
        const auto sum = [](__m128i nearer, __m128i further) {
            return _mm_add_epi16(_mm_add_epi16(nearer, _mm_add_epi16(nearer, nearer)), further);
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i),
                         sum(_mm_unpacklo_epi8(n, zero), _mm_unpacklo_epi8(f, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i + 8),
                         sum(_mm_unpackhi_epi8(n, zero), _mm_unpackhi_epi8(f, zero)));
    }
#endif
    for (; i < count; ++i) sums[i] = quint16(3 * near[i] + far[i]);
}

// Across after down: the sums widened as widenRow() widens samples, in
// 1/16 units. `sums` has one more repeated at each end.
void widenSums(const quint16* sums, int count, uchar* out) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const auto load = [](const quint16* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        };
        const __m128i here = load(sums + i);
        const __m128i nearer = _mm_add_epi16(here, _mm_add_epi16(here, here));
        const __m128i left = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(nearer, load(sums + i - 1)), _mm_set1_epi16(8)), 4);
        const __m128i right = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(nearer, load(sums + i + 1)), _mm_set1_epi16(7)), 4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i),
                         _mm_or_si128(left, _mm_slli_epi16(right, 8)));
    }
#endif
    for (; i < count; ++i) {
        const int nearer = 3 * sums[i];
        out[2 * i] = uchar((nearer + sums[i - 1] + 8) >> 4);
        out[2 * i + 1] = uchar((nearer + sums[i + 1] + 7) >> 4);
    }
}

// Down only: 3/4 of the nearer row, 1/4 of the further one, rounded with
// `bias`.
void blendRows(const uchar* near, const uchar* far, int count, int bias, uchar* out) {
    for (int i = 0; i < count; ++i) out[i] = uchar((3 * near[i] + far[i] + bias) >> 2);
}

#if defined(__SSE2__)
// Eight pixels: 16-bit lanes of Y, and of Cb and Cr less 128. The products
// by the factors' fractions are taken as high halves of 16-bit products,
// which gives what the 16-bit fixed-point formulas give, exactly.
void ycbcrEight(__m128i y, __m128i cb, __m128i cr, uchar* out) {
    const __m128i one = _mm_set1_epi16(1);
    // R - Y = Cr + 0.402 Cr; B - Y = 2 Cb - 0.228 Cb.
    const __m128i redPart = _mm_srai_epi16(
        _mm_add_epi16(_mm_mulhi_epi16(_mm_add_epi16(cr, cr), _mm_set1_epi16(26345)), one), 1);
    const __m128i bluePart = _mm_srai_epi16(
        _mm_add_epi16(_mm_mulhi_epi16(_mm_add_epi16(cb, cb), _mm_set1_epi16(-14942)), one), 1);
    // G - Y = -0.34414 Cb + 0.28586 Cr - Cr, in 32 bits.
    const __m128i factors =
        _mm_setr_epi16(-22554, 18734, -22554, 18734, -22554, 18734, -22554, 18734);
    const __m128i half = _mm_set1_epi32(kHalf);
    const __m128i greenLow = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(cb, cr), factors), half), 16);
    const __m128i greenHigh = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(cb, cr), factors), half), 16);
    const __m128i greenPart = _mm_sub_epi16(_mm_packs_epi32(greenLow, greenHigh), cr);

    const __m128i red = _mm_add_epi16(y, _mm_add_epi16(cr, redPart));
    const __m128i green = _mm_add_epi16(y, greenPart);
    const __m128i blue = _mm_add_epi16(y, _mm_add_epi16(_mm_add_epi16(cb, cb), bluePart));
    // Clamped to bytes, laid out as RGB32 in memory: B, G, R, 0xFF.
    const __m128i bg =
        _mm_unpacklo_epi8(_mm_packus_epi16(blue, blue), _mm_packus_epi16(green, green));
    const __m128i ra = _mm_unpacklo_epi8(_mm_packus_epi16(red, red), _mm_set1_epi8(char(0xFF)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(bg, ra));
}
#endif

void ycbcrRowPlain(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out) {
    for (int x = 0; x < width; ++x) out[x] = ycbcrToRgb32(y[x], cb[x], cr[x]);
}

#if defined(__SSE2__)
void ycbcrRowSse2(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out) {
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i centre = _mm_set1_epi16(128);
    for (; x + 16 <= width; x += 16) {
        const auto load = [&](const uchar* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        };
        const __m128i luma = load(y);
        const __m128i blue = load(cb);
        const __m128i red = load(cr);
        const auto low = [&](__m128i v) { return _mm_unpacklo_epi8(v, zero); };
        const auto high = [&](__m128i v) { return _mm_unpackhi_epi8(v, zero); };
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
    const __m256i factors = _mm256_set1_epi32(int(quint32(quint16(-22554)) | quint32(18734) << 16));
    const __m256i half = _mm256_set1_epi32(kHalf);
    for (; x + 16 <= width; x += 16) {
        const auto at = [&](const uchar* p) { return reinterpret_cast<const __m128i*>(p + x); };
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
        const __m256i first = _mm256_unpacklo_epi16(bg, ra);
        const __m256i second = _mm256_unpackhi_epi16(bg, ra);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x + 8),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    for (; x < width; ++x) out[x] = ycbcrToRgb32(y[x], cb[x], cr[x]);
}

#endif

void ycbcrRow(const uchar* y, const uchar* cb, const uchar* cr, int width, QRgb* out) {
    static const ColourRow fastest = colourRowForms().back();
    fastest(y, cb, cr, width, out);
}

// The samples of one component for each picture row, widened to the
// picture's width when the component is stored at half width or height.
class ComponentRows {
public:
    ComponentRows(const PlaneGeometry& plane, const uchar* samples, int maxH, int maxV, int width)
        : plane_(plane),
          samples_(samples),
          wide_(maxH == 2 * plane.h),
          tall_(maxV == 2 * plane.v),
          row_(size_t(width) + 32),
          edged_(size_t(plane.width) + 2),
          sums_(size_t(plane.width) + 2) {}

    // The component's samples for picture row `y`, at least the picture's
    // width of them.
    const uchar* row(int y) {
        if (!tall_) {
            const uchar* stored = rowOf(y);
            if (!wide_) return stored;
            // The row with its edge samples repeated.
            const int count = plane_.width;
            std::memcpy(edged_.data() + 1, stored, size_t(count));
            edged_[0] = stored[0];
            edged_[size_t(count) + 1] = stored[count - 1];
            widenRow(edged_.data() + 1, count, row_.data());
            return row_.data();
        }
        // The nearer stored row and the one above (for an even picture row)
        // or below it, the picture's first and last rows repeated.
        const int nearer = y / 2;
        const bool above = y % 2 == 0;
        const int further = std::clamp(above ? nearer - 1 : nearer + 1, 0, plane_.height - 1);
        if (!wide_) {
            blendRows(rowOf(nearer), rowOf(further), plane_.width, above ? 1 : 2, row_.data());
            return row_.data();
        }
        const int count = plane_.width;
        quint16* sums = sums_.data() + 1;
        sumRows(rowOf(nearer), rowOf(further), count, sums);
        sums[-1] = sums[0];
        sums[count] = sums[count - 1];
        widenSums(sums, count, row_.data());
        return row_.data();
    }

private:
    const uchar* rowOf(int y) const { return samples_ + qsizetype(y) * plane_.stride(); }

    const PlaneGeometry& plane_;
    const uchar* samples_;
    const bool wide_;
    const bool tall_;
    std::vector<uchar> row_;
    std::vector<uchar> edged_;
    std::vector<quint16> sums_;
};

}  // namespace

QRgb ycbcrToRgb32(int y, int cb, int cr) {
    cb -= 128;
    cr -= 128;
    const int r = y + ((kCrToR * cr + kHalf) >> 16);
    const int g = y + ((kCbToG * cb + kCrToG * cr + kHalf) >> 16);
    const int b = y + ((kCbToB * cb + kHalf) >> 16);
    return 0xFF000000u | QRgb(clampSample(r)) << 16 | QRgb(clampSample(g)) << 8 | clampSample(b);
}

std::vector<ColourRow> colourRowForms() {
#if defined(__SSE2__)
    std::vector<ColourRow> forms{ycbcrRowPlain, ycbcrRowSse2};
    if (__builtin_cpu_supports("avx2")) forms.push_back(ycbcrRowAvx2);
    return forms;
#else
    return {ycbcrRowPlain};
#endif
}

void composeRows(const FullLayout& layout, const std::array<const uchar*, 3>& planes,
                 uchar* imageBits, qsizetype imageStride, int width, int first, int end) {
    if (layout.components == 1) {
        const qsizetype stride = layout.planes[0].stride();
        for (int y = first; y < end; ++y)
            std::memcpy(imageBits + y * imageStride, planes[0] + y * stride, size_t(width));
        return;
    }
    std::vector<ComponentRows> components;
    components.reserve(3);
    for (size_t c = 0; c < 3; ++c)
        components.emplace_back(layout.planes[c], planes[c], layout.maxH, layout.maxV, width);
    for (int y = first; y < end; ++y) {
        const uchar* luma = components[0].row(y);
        const uchar* blue = components[1].row(y);
        const uchar* red = components[2].row(y);
        ycbcrRow(luma, blue, red, width, reinterpret_cast<QRgb*>(imageBits + y * imageStride));
    }
}

}  // namespace pictavo::jpeg
