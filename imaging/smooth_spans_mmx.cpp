// Vector forms of the smooth transfer's rows, each pixel's four bytes in four 16-bit lanes.
// L(p, q, f) = p + 2 × floor((q − p) × f × 128 / 65536) is one signed high multiply; its
// results never exceed 255 and fall at most to −1, so a maximum with 0 stands in for the
// saturating pack of each step.
#include "imaging/pixel_ops.h"
#include "imaging/smooth_spans.h"
#include "imaging/sse2_pixels.h"

namespace {

inline __m128i Lerp16(__m128i p, __m128i q, __m128i weight) {
    const __m128i step = _mm_mulhi_epi16(_mm_sub_epi16(q, p), weight);
    return _mm_max_epi16(_mm_add_epi16(p, _mm_add_epi16(step, step)), _mm_setzero_si128());
}

inline __m128i Widen(uint32_t a, uint32_t b) {
    return sse2::WidenLow(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b))));
}

// The LerpPixel weight: 255 × f / 512 in the high byte.
inline uint32_t ReducedWeight(uint32_t f) { return ((255 * f * 128) >> 16) * 256; }

struct Corners {
    __m128i tl, tr, bl, br;
};

inline Corners Load(const uint32_t* upper, const uint32_t* lower, const SmoothColumn& a, const SmoothColumn& b) {
    return {Widen(upper[a.left], upper[b.left]), Widen(upper[a.right], upper[b.right]),
            Widen(lower[a.left], lower[b.left]), Widen(lower[a.right], lower[b.right])};
}

// Each corner laid over the destination by its own alpha, then interpolated with the reduced
// weights; the fourth byte is cleared afterwards.
inline __m128i LayOver(__m128i d, __m128i corner) {
    return Lerp16(d, corner, _mm_slli_epi16(sse2::AlphaLanes(corner), 7));
}

template <class Pair, class Single>
void ForEachPair(uint32_t* dst, int32_t count, const SmoothColumn* columns, Pair pair, Single single) {
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) pair(dst + i, columns[i], columns[i + 1]);
    if (i < count) single(dst + i, columns[i]);
}

// L weights (fraction × 128) of every fraction, in the four lanes of a pixel.
struct FractionWeights {
    alignas(16) uint16_t lanes[256][4];
    FractionWeights() {
        for (uint32_t f = 0; f < 256; ++f)
            for (uint16_t& lane : lanes[f]) lane = uint16_t(f * 128);
    }
    __m128i Pair(uint32_t a, uint32_t b) const {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes[a])),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes[b])));
    }
};

const FractionWeights& Fractions() {
    static const FractionWeights weights;
    return weights;
}

inline __m128i LoadLanes(const SmoothLanes* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Four pixels of two lane rows mixed by one weight, packed back to bytes.
inline __m128i LerpFour(const SmoothLanes* top, const SmoothLanes* bottom, __m128i weight) {
    return sse2::Narrow(Lerp16(LoadLanes(top), LoadLanes(bottom), weight),
                        Lerp16(LoadLanes(top + 2), LoadLanes(bottom + 2), weight));
}

}  // namespace

void SmoothRowHorizontalMmx(SmoothLanes* out, int32_t count, const uint32_t* src, const SmoothColumn* columns) {
    const FractionWeights& fractions = Fractions();
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const SmoothColumn& a = columns[i];
        const SmoothColumn& b = columns[i + 1];
        __m128i left, right;
        if (a.right == a.left + 1 && b.right == b.left + 1) {
            // Both pairs of neighbours lie side by side: two loads of two pixels each,
            // interleaved into left a, left b, right a, right b.
            const __m128i both = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + a.left)),
                                                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + b.left)));
            left = _mm_unpacklo_epi8(both, _mm_setzero_si128());
            right = _mm_unpackhi_epi8(both, _mm_setzero_si128());
        } else {
            left = Widen(src[a.left], src[b.left]);
            right = Widen(src[a.right], src[b.right]);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Lerp16(left, right, fractions.Pair(a.fx, b.fx)));
    }
    SmoothRowHorizontal(out + i, count - i, src, columns + i);
}

void SmoothRowVerticalMmx(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom,
                          uint32_t fy, uint32_t opacity) {
    const __m128i wy = _mm_set1_epi16(int16_t(fy * 128));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) sse2::Store4(dst + i, LerpFour(top + i, bottom + i, wy));
    SmoothRowVertical(dst + i, count - i, top + i, bottom + i, fy, opacity);
}

void SmoothRowVerticalBlendMmx(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom,
                               uint32_t fy, uint32_t opacity) {
    const __m128i wy = _mm_set1_epi16(int16_t(fy * 128));
    const __m128i wo = _mm_set1_epi16(int16_t(opacity * 128));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i v = LerpFour(top + i, bottom + i, wy);
        sse2::Store4(dst + i,
                     sse2::OnWidened(sse2::Load4(dst + i), v, [wo](__m128i d, __m128i s) { return Lerp16(d, s, wo); }));
    }
    SmoothRowVerticalBlend(dst + i, count - i, top + i, bottom + i, fy, opacity);
}

void SmoothSpanOverMmx(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                       const SmoothColumn* columns, uint32_t fy, uint32_t opacity) {
    const __m128i wy = _mm_set1_epi16(int16_t(ReducedWeight(fy)));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    ForEachPair(
        dst, count, columns,
        [&](uint32_t* d, const SmoothColumn& a, const SmoothColumn& b) {
            const Corners c = Load(upper, lower, a, b);
            const __m128i base = sse2::WidenLow(sse2::Load2(d));
            const __m128i wx = sse2::Lanes(ReducedWeight(a.fx), ReducedWeight(b.fx));
            const __m128i top = Lerp16(LayOver(base, c.tl), LayOver(base, c.tr), wx);
            const __m128i bottom = Lerp16(LayOver(base, c.bl), LayOver(base, c.br), wx);
            const __m128i v = _mm_packus_epi16(Lerp16(top, bottom, wy), _mm_setzero_si128());
            sse2::Store2(d, _mm_and_si128(v, colour));
        },
        [&](uint32_t* d, const SmoothColumn& a) { SmoothSpanOver(d, 1, upper, lower, &a, fy, opacity); });
}

// Laying a corner over the destination at an opacity goes through the blend tables; only the
// interpolation runs in vector lanes.
void SmoothSpanOverOpacityMmx(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                              const SmoothColumn* columns, uint32_t fy, uint32_t opacity) {
    const __m128i wy = _mm_set1_epi16(int16_t(ReducedWeight(fy)));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const auto layOver = [opacity](uint32_t base, uint32_t corner) {
        pixel_ops::BlendPixelKeepAlpha(base, corner, opacity);
        return base;
    };
    ForEachPair(
        dst, count, columns,
        [&](uint32_t* d, const SmoothColumn& a, const SmoothColumn& b) {
            const __m128i tl = Widen(layOver(d[0], upper[a.left]), layOver(d[1], upper[b.left]));
            const __m128i tr = Widen(layOver(d[0], upper[a.right]), layOver(d[1], upper[b.right]));
            const __m128i bl = Widen(layOver(d[0], lower[a.left]), layOver(d[1], lower[b.left]));
            const __m128i br = Widen(layOver(d[0], lower[a.right]), layOver(d[1], lower[b.right]));
            const __m128i wx = sse2::Lanes(ReducedWeight(a.fx), ReducedWeight(b.fx));
            const __m128i v = _mm_packus_epi16(Lerp16(Lerp16(tl, tr, wx), Lerp16(bl, br, wx), wy), _mm_setzero_si128());
            sse2::Store2(d, _mm_and_si128(v, colour));
        },
        [&](uint32_t* d, const SmoothColumn& a) { SmoothSpanOverOpacity(d, 1, upper, lower, &a, fy, opacity); });
}
