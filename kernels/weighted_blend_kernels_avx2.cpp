// The AVX2 forms of the weighted normal and add: the SSE2 forms' lane rules on eight pixels a
// step; the last few go through the SSE2 forms themselves.
#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "imaging/blend_type.h"
#include "kernels/weighted_blend_kernels.h"

BROVEL_AVX2_BEGIN

namespace {

// The weight w = sa >> 1 of each pixel, or floor(w × op / 256), in its 32-bit lane.
template <bool Opacity>
inline __m256i PixelWeights(__m256i s, __m256i opacity) {
    const __m256i w = _mm256_srli_epi32(s, 25);
    return Opacity ? avx2::MultiplyBytes(w, opacity) : w;
}

// x + floor((min(x + s, 255) − x) × w / 128) needs no clamp: the step min(s, 255 − x) is never
// negative and the weight w is at most 127, so each channel stays a byte. The steps are taken
// bytewise and the products of the even and the odd channels made apart by multiplying adjacent
// byte pairs against weights that are 0 in the other channel.
struct Add {
    static constexpr int32_t kType = kBlendWeightedAdd;
    template <bool Opacity, bool KeepAlpha>
    static __m256i Blend(__m256i d, __m256i s, __m256i opacity) {
        const __m256i step = _mm256_min_epu8(s, _mm256_xor_si256(d, _mm256_set1_epi8(-1)));
        // The weight in the low byte of each 16-bit lane.
        const __m256i w = PixelWeights<Opacity>(s, opacity);
        const __m256i even = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
        __m256i odd = _mm256_slli_epi16(even, 8);
        if constexpr (KeepAlpha) odd = _mm256_and_si256(odd, avx2::Bytes(0x0000FF00u));
        const __m256i low = _mm256_srli_epi16(_mm256_maddubs_epi16(step, even), 7);
        const __m256i high =
            _mm256_and_si256(_mm256_slli_epi16(_mm256_maddubs_epi16(step, odd), 1), avx2::Lanes(0xFF00));
        return _mm256_add_epi8(d, _mm256_or_si256(low, high));
    }
};

// x + floor((s − x) × w / 128) = floor((x × (128 − w) + s × w) / 128). Each byte of d beside the
// same byte of s, both less 128 as signed bytes, multiplied by 128 − w and w as unsigned bytes,
// give that sum less 16384, which fits a signed 16-bit lane; shifted down and packed to signed
// bytes it is the result less 128, which flipping the top bit undoes. A weight of 0 (the alpha
// byte in KeepAlpha) keeps the byte.
struct Normal {
    static constexpr int32_t kType = kBlendWeightedNormal;
    template <bool Opacity, bool KeepAlpha>
    static __m256i Blend(__m256i d, __m256i s, __m256i opacity) {
        // 128 − w below w in each pixel's 16-bit lanes: 128 + 255 w.
        const __m256i w = PixelWeights<Opacity>(s, opacity);
        const __m256i pair = _mm256_add_epi32(_mm256_sub_epi32(_mm256_slli_epi32(w, 8), w), _mm256_set1_epi32(128));
        const __m256i twice = _mm256_or_si256(pair, _mm256_slli_epi32(pair, 16));
        // Pixels 0, 1, 4, 5 and 2, 3, 6, 7, as the byte unpacking takes them.
        __m256i low = _mm256_unpacklo_epi32(twice, twice), high = _mm256_unpackhi_epi32(twice, twice);
        if constexpr (KeepAlpha) {
            low = _mm256_blend_epi16(low, avx2::Lanes(128), 0x88);
            high = _mm256_blend_epi16(high, avx2::Lanes(128), 0x88);
        }
        const __m256i bias = _mm256_set1_epi8(-128);
        const __m256i vd = _mm256_xor_si256(d, bias), vs = _mm256_xor_si256(s, bias);
        const __m256i mixedLow = _mm256_srai_epi16(_mm256_maddubs_epi16(low, _mm256_unpacklo_epi8(vd, vs)), 7);
        const __m256i mixedHigh = _mm256_srai_epi16(_mm256_maddubs_epi16(high, _mm256_unpackhi_epi8(vd, vs)), 7);
        return _mm256_xor_si256(_mm256_packs_epi16(mixedLow, mixedHigh), bias);
    }
};

// Blocks of eight; a block of clear sources (weight 0) leaves the destination as it is.
template <class Mode, bool Opacity, bool KeepAlpha>
int32_t Blocks(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m256i o = _mm256_set1_epi32(int(opacity));
    return avx2::InBlocksOfEight(count, [&](int32_t i) {
        const __m256i s = avx2::Load8(src + i);
        if (avx2::AllClear(s)) return;
        avx2::Store8(dst + i, Mode::template Blend<Opacity, KeepAlpha>(avx2::Load8(dst + i), s, o));
    });
}

template <class Mode, bool KeepAlpha>
void OpaqueRow(uint32_t* dst, const uint32_t* src, int32_t count) {
    const int32_t done = Blocks<Mode, false, KeepAlpha>(dst, src, count, 0);
    static const RowKernel rest = WeightedBlendVectorKernels(Mode::kType).plain[KeepAlpha];
    if (done < count) rest(dst + done, src + done, count - done);
}

template <class Mode, bool KeepAlpha>
void OpacityRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const int32_t done = Blocks<Mode, true, KeepAlpha>(dst, src, count, opacity);
    static const RowKernelOpacity rest = WeightedBlendVectorKernels(Mode::kType).opacity[KeepAlpha];
    if (done < count) rest(dst + done, src + done, count - done, opacity);
}

}  // namespace

BROVEL_AVX2_END

// Handing the forms out is set-up, which runs on any processor: it stays outside the AVX2 code.
namespace {

template <class Mode>
BlendRowSlots Kernels() {
    return {{OpaqueRow<Mode, false>, OpaqueRow<Mode, true>}, {OpacityRow<Mode, false>, OpacityRow<Mode, true>}};
}

}  // namespace

BlendRowSlots WeightedBlendAvx2Kernels(int32_t blendType) {
    switch (blendType) {
    case kBlendWeightedNormal: return Kernels<Normal>();
    case kBlendWeightedAdd: return Kernels<Add>();
    default: return {};
    }
}
