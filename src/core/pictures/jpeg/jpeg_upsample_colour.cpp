#include "core/pictures/jpeg/jpeg_upsample_colour.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/pictures/jpeg/jpeg_colour_rows.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace pictavo::jpeg {

namespace {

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
