// The MMX forms of the normal-transfer rows, written with SSE2 intrinsics: four pixels per
// step, then single pixels through the same lane arithmetic.
#include "imaging/sse2_pixels.h"
#include "imaging/transfer_row_kernels.h"

namespace {

using sse2::ForEachPacked;
using sse2::Load4;
using sse2::Store4;

// Colour (s × w >> 8) + (d × v >> 8) in 16-bit lanes; products stay below 65536.
inline __m128i MixLanes(__m128i s, __m128i d, __m128i w, __m128i v) {
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, w), 8), _mm_srli_epi16(_mm_mullo_epi16(d, v), 8));
}

const __m128i kColourMask = _mm_set1_epi32(0x00FFFFFF);

// Mixes four pixels with weights computed per pixel from its 16-bit alpha lanes.
template <class Weights>
inline __m128i MixQuad(__m128i d, __m128i s, Weights weights) {
    const __m128i mixed = sse2::OnWidened(d, s, [&](__m128i d16, __m128i s16) {
        __m128i w, v;
        weights(sse2::AlphaLanes(s16), w, v);
        return MixLanes(s16, d16, w, v);
    });
    return _mm_and_si128(mixed, kColourMask);
}

template <bool Scaled>
inline __m128i AlphaQuad(__m128i d, __m128i s) {
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i none = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i whole = Scaled ? _mm_and_si128(s, kColourMask) : s;
    if (_mm_movemask_epi8(full) == 0xFFFF) return whole;
    if (_mm_movemask_epi8(none) == 0xFFFF) return d;
    const __m128i mixed = MixQuad(d, s, [](__m128i a, __m128i& w, __m128i& v) {
        w = a;
        v = _mm_sub_epi16(_mm_set1_epi16(256), a);
    });
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(full, whole)),
                        _mm_andnot_si128(_mm_or_si128(none, full), mixed));
}

}  // namespace

void TransferRowFadeMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i weight = sse2::Lanes(static_cast<int>(opacity * 128));
    sse2::ForEachWidened(dst, src, count, [&](__m128i d16, __m128i s16) {
        const __m128i step = _mm_mulhi_epi16(_mm_sub_epi16(s16, d16), weight);
        return _mm_add_epi16(d16, _mm_add_epi16(step, step));
    });
}

namespace {

// Pictures with alpha are mostly fully transparent or fully opaque: runs of eight such
// pixels are skipped or stored without mixing.
template <bool Scaled>
void AlphaRowMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
        const __m128i any = _mm_and_si128(_mm_or_si128(s0, s1), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xFFFF) continue;
        const __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(all, alphaMask)) == 0xFFFF) {
            Store4(dst + i, Scaled ? _mm_and_si128(s0, kColourMask) : s0);
            Store4(dst + i + 4, Scaled ? _mm_and_si128(s1, kColourMask) : s1);
            continue;
        }
        Store4(dst + i, AlphaQuad<Scaled>(Load4(dst + i), s0));
        Store4(dst + i + 4, AlphaQuad<Scaled>(Load4(dst + i + 4), s1));
    }
    ForEachPacked(dst + i, src + i, count - i, AlphaQuad<Scaled>);
}

}  // namespace

void TransferRowAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) { AlphaRowMmx<false>(dst, src, count); }

void TransferRowAlphaScaledMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    AlphaRowMmx<true>(dst, src, count);
}

void TransferRowAlphaOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    ForEachPacked(dst, src, count, [&](__m128i d, __m128i s) {
        const __m128i none = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128());
        if (_mm_movemask_epi8(none) == 0xFFFF) return d;
        const __m128i mixed = MixQuad(d, s, [&](__m128i a, __m128i& w, __m128i& v) {
            // a' = a, or 256 for 255; W = a' × o / 256; V = 255 − W.
            const __m128i scaled = _mm_sub_epi16(a, _mm_cmpeq_epi16(a, _mm_set1_epi16(255)));
            w = _mm_srli_epi16(_mm_mullo_epi16(scaled, o), 8);
            v = _mm_sub_epi16(_mm_set1_epi16(255), w);
        });
        return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, mixed));
    });
}
