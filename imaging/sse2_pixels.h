#pragma once
#include <emmintrin.h>

#include <cstdint>

// SSE2 building blocks of the vector forms. Pixels travel either packed (four per register,
// one byte a channel) or widened (two per register, one 16-bit lane a channel, blue first).
namespace sse2 {

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load2(const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void Store2(uint32_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load1(const uint32_t* p) { return _mm_cvtsi32_si128(static_cast<int>(*p)); }
inline void Store1(uint32_t* p, __m128i v) { *p = static_cast<uint32_t>(_mm_cvtsi128_si32(v)); }

inline __m128i WidenLow(__m128i packed) { return _mm_unpacklo_epi8(packed, _mm_setzero_si128()); }
inline __m128i WidenHigh(__m128i packed) { return _mm_unpackhi_epi8(packed, _mm_setzero_si128()); }
// Back to bytes with unsigned saturation (values below 0 become 0, above 255 become 255).
inline __m128i Narrow(__m128i low, __m128i high) { return _mm_packus_epi16(low, high); }

inline __m128i Lanes(int value) { return _mm_set1_epi16(static_cast<int16_t>(value)); }
// A value in the four lanes of each of two widened pixels: the first pixel's, then the second's.
inline __m128i Lanes(uint32_t first, uint32_t second) {
    return _mm_unpacklo_epi64(Lanes(static_cast<int>(first)), Lanes(static_cast<int>(second)));
}
inline __m128i Bytes(uint32_t pixel) { return _mm_set1_epi32(static_cast<int>(pixel)); }

// The alpha of each widened pixel in all four of its lanes.
inline __m128i AlphaLanes(__m128i widened) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(widened, 0xFF), 0xFF); }

// Lanes of widened pixels: 0xFFFF in the colour lanes, 0 in the alpha lanes.
inline __m128i ColourLaneMask() { return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1); }

inline __m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// floor(x × y / 256) per lane for x up to 255 and y up to 256 (the product fits 16 unsigned
// bits).
inline __m128i MultiplyBytes(__m128i x, __m128i y) { return _mm_srli_epi16(_mm_mullo_epi16(x, y), 8); }

// floor(byte × w / 256) for every byte of packed pixels in place, without widening: the even
// bytes (blue, red) by the 16-bit lanes of wEven, the odd bytes (green, alpha) by those of
// wOdd (each 0-256).
inline __m128i ScaleBytes(__m128i packed, __m128i wEven, __m128i wOdd) {
    const __m128i even = Lanes(0x00FF);
    return _mm_or_si128(MultiplyBytes(_mm_and_si128(packed, even), wEven),
                        _mm_andnot_si128(even, _mm_mullo_epi16(_mm_srli_epi16(packed, 8), wOdd)));
}

// L(x, y, w) = x + floor((y − x) × w / 256) per lane for 8-bit x and y and w up to 256,
// computed as floor((x × (256 − w) + y × w) / 256): the sum lies in 0-65280, so 16-bit lanes
// hold it exactly. Where one w serves several lerps, 256 − w is worked out once for them.
inline __m128i Lerp(__m128i x, __m128i y, __m128i w) {
    const __m128i keep = _mm_sub_epi16(Lanes(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep), _mm_mullo_epi16(y, w)), 8);
}

// L(d, s, sa) on all four channels of widened pixels.
inline __m128i BlendBySourceAlpha(__m128i d, __m128i s) { return Lerp(d, s, AlphaLanes(s)); }

// The premultiplied "over" of the vector forms on widened pixels, every lane:
// d − floor(d × sa / 256) + s (narrowing clamps it to 255).
inline __m128i PremulOver(__m128i d, __m128i s) {
    return _mm_add_epi16(_mm_sub_epi16(d, MultiplyBytes(d, AlphaLanes(s))), s);
}

// A colour premultiplied by w (0-256), with w itself as its alpha, laid over d in every lane:
// source + d − floor(d × w / 256) (narrowing clamps it to 255).
inline __m128i PremulColourOver(__m128i d, __m128i colour, __m128i w) {
    const __m128i colourLanes = ColourLaneMask();
    const __m128i source =
        _mm_or_si128(MultiplyBytes(_mm_and_si128(colour, colourLanes), w), _mm_andnot_si128(colourLanes, w));
    return _mm_add_epi16(source, _mm_sub_epi16(d, MultiplyBytes(d, w)));
}

// The overlay curve without its table, per lane: m = floor(x × y / 128); m when the
// deciding channel is below 128, otherwise 2 × (x + y) − m − 255 (which may reach 257).
inline __m128i OverlayCurve(__m128i deciding, __m128i other) {
    const __m128i m = _mm_srli_epi16(_mm_mullo_epi16(deciding, other), 7);
    const __m128i screen =
        _mm_sub_epi16(_mm_sub_epi16(_mm_slli_epi16(_mm_add_epi16(deciding, other), 1), m), Lanes(255));
    const __m128i upper = _mm_cmpgt_epi16(deciding, Lanes(127));
    return Select(upper, screen, m);
}

// Whether every one of four packed pixels has alpha 0, or 255.
inline bool AllClear(__m128i pixels) {
    const __m128i alpha = _mm_and_si128(pixels, Bytes(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF;
}
inline bool AllOpaque(__m128i pixels) {
    const __m128i alpha = _mm_and_si128(pixels, Bytes(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, Bytes(0xFF000000u))) == 0xFFFF;
}

// A widened operation op(d, s) applied to four packed pixels.
template <class WidenedOp>
inline __m128i OnWidened(__m128i d, __m128i s, WidenedOp op) {
    return Narrow(op(WidenLow(d), WidenLow(s)), op(WidenHigh(d), WidenHigh(s)));
}

// Applies a widened operation op(d, s) to packed pixels: four per step, then the rest one
// at a time through the same lanes, so every pixel gets the same result whichever path
// takes it. With SkipClear, source pixels of alpha 0 are passed over: only for operations
// that leave the destination as it is under such a source.
template <bool SkipClear = false, class WidenedOp>
inline void ForEachWidened(uint32_t* dst, const uint32_t* src, int32_t count, WidenedOp op) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load4(src + i);
        if (SkipClear && AllClear(s)) continue;
        Store4(dst + i, OnWidened(Load4(dst + i), s, op));
    }
    for (; i < count; ++i) {
        if (SkipClear && (src[i] >> 24) == 0) continue;
        const __m128i r = op(WidenLow(Load1(dst + i)), WidenLow(Load1(src + i)));
        Store1(dst + i, Narrow(r, r));
    }
}

// The same for operations on packed pixels.
template <class PackedOp>
inline void ForEachPacked(uint32_t* dst, const uint32_t* src, int32_t count, PackedOp op) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) Store4(dst + i, op(Load4(dst + i), Load4(src + i)));
    for (; i < count; ++i) Store1(dst + i, op(Load1(dst + i), Load1(src + i)));
}

}  // namespace sse2
