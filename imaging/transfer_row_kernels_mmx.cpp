// The MMX forms of the normal-transfer rows, written with SSE2 intrinsics: four pixels per
// step, then single pixels through the same lane arithmetic.
#include <emmintrin.h>

#include "imaging/transfer_row_kernels.h"

namespace {

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i LoadOne(const uint32_t* p) { return _mm_cvtsi32_si128(static_cast<int>(*p)); }
inline void StoreOne(uint32_t* p, __m128i v) { *p = static_cast<uint32_t>(_mm_cvtsi128_si32(v)); }

// Applies a per-pixel operation on (source, destination) four pixels at a time, then one.
template <class Op>
inline void ForEachQuad(uint32_t* dst, const uint32_t* src, int32_t count, Op op) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) Store(dst + i, op(Load(src + i), Load(dst + i)));
    for (; i < count; ++i) StoreOne(dst + i, op(LoadOne(src + i), LoadOne(dst + i)));
}

// Each pixel's fourth byte (0-255) spread over the four 16-bit lanes of that pixel.
inline __m128i SpreadAlpha(__m128i pixels16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF);
}

// Colour (s × w >> 8) + (d × v >> 8) in 16-bit lanes; products stay below 65536.
inline __m128i MixLanes(__m128i s, __m128i d, __m128i w, __m128i v) {
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, w), 8), _mm_srli_epi16(_mm_mullo_epi16(d, v), 8));
}

const __m128i kColourMask = _mm_set1_epi32(0x00FFFFFF);

// Mixes four pixels with weights computed per pixel from its 16-bit alpha lanes.
template <class Weights>
inline __m128i MixQuad(__m128i s, __m128i d, Weights weights) {
    const __m128i zero = _mm_setzero_si128();
    __m128i mixed[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
        const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
        __m128i w, v;
        weights(SpreadAlpha(s16), w, v);
        mixed[half] = MixLanes(s16, d16, w, v);
    }
    return _mm_and_si128(_mm_packus_epi16(mixed[0], mixed[1]), kColourMask);
}

template <bool Scaled>
inline __m128i AlphaQuad(__m128i s, __m128i d) {
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i none = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i whole = Scaled ? _mm_and_si128(s, kColourMask) : s;
    if (_mm_movemask_epi8(full) == 0xFFFF) return whole;
    if (_mm_movemask_epi8(none) == 0xFFFF) return d;
    const __m128i mixed = MixQuad(s, d, [](__m128i a, __m128i& w, __m128i& v) {
        w = a;
        v = _mm_sub_epi16(_mm_set1_epi16(256), a);
    });
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(full, whole)),
                        _mm_andnot_si128(_mm_or_si128(none, full), mixed));
}

}  // namespace

void TransferRowFadeMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(opacity * 128));
    const __m128i zero = _mm_setzero_si128();
    ForEachQuad(dst, src, count, [&](__m128i s, __m128i d) {
        __m128i halves[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
            const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            const __m128i step = _mm_mulhi_epi16(_mm_sub_epi16(s16, d16), weight);
            halves[half] = _mm_add_epi16(d16, _mm_add_epi16(step, step));
        }
        return _mm_packus_epi16(halves[0], halves[1]);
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
        const __m128i s0 = Load(src + i), s1 = Load(src + i + 4);
        const __m128i any = _mm_and_si128(_mm_or_si128(s0, s1), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xFFFF) continue;
        const __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(all, alphaMask)) == 0xFFFF) {
            Store(dst + i, Scaled ? _mm_and_si128(s0, kColourMask) : s0);
            Store(dst + i + 4, Scaled ? _mm_and_si128(s1, kColourMask) : s1);
            continue;
        }
        Store(dst + i, AlphaQuad<Scaled>(s0, Load(dst + i)));
        Store(dst + i + 4, AlphaQuad<Scaled>(s1, Load(dst + i + 4)));
    }
    ForEachQuad(dst + i, src + i, count - i, AlphaQuad<Scaled>);
}

}  // namespace

void TransferRowAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) { AlphaRowMmx<false>(dst, src, count); }

void TransferRowAlphaScaledMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    AlphaRowMmx<true>(dst, src, count);
}

void TransferRowAlphaOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = _mm_set1_epi16(static_cast<int16_t>(opacity));
    ForEachQuad(dst, src, count, [&](__m128i s, __m128i d) {
        const __m128i none = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128());
        if (_mm_movemask_epi8(none) == 0xFFFF) return d;
        const __m128i mixed = MixQuad(s, d, [&](__m128i a, __m128i& w, __m128i& v) {
            // a' = a, or 256 for 255; W = a' × o / 256; V = 255 − W.
            const __m128i scaled = _mm_sub_epi16(a, _mm_cmpeq_epi16(a, _mm_set1_epi16(255)));
            w = _mm_srli_epi16(_mm_mullo_epi16(scaled, o), 8);
            v = _mm_sub_epi16(_mm_set1_epi16(255), w);
        });
        return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, mixed));
    });
}
