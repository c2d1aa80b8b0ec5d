// The AVX2 forms of the weighted add: the SSE2 forms' lane rule on eight pixels a step; the
// last few go through the SSE2 forms themselves.
#include "imaging/avx2_pixels.h"
#include "imaging/blend_type.h"
#include "kernels/weighted_blend_kernels.h"

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// x + floor((min(x + s, 255) − x) × w / 128) needs no clamp: the step min(s, 255 − x) is never
// negative and the weight w is at most 127, so each channel stays a byte. The steps are taken
// bytewise and the products of the even and the odd channels made apart by multiplying adjacent
// byte pairs against weights that are 0 in the other channel.
template <bool Opacity, bool KeepAlpha>
inline __m256i WeightedAdd(__m256i d, __m256i s, __m256i opacity) {
    const __m256i step = _mm256_min_epu8(s, _mm256_xor_si256(d, _mm256_set1_epi8(-1)));
    // sa >> 1 in the low byte of each 16-bit lane (the alpha byte is 3 of each pixel).
    const __m256i alpha = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3, -1, 7,
                                           -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    __m256i even = _mm256_srli_epi16(_mm256_shuffle_epi8(s, alpha), 1);
    if constexpr (Opacity) even = avx2::MultiplyBytes(even, opacity);
    __m256i odd = _mm256_slli_epi16(even, 8);
    if constexpr (KeepAlpha) odd = _mm256_and_si256(odd, avx2::Bytes(0x0000FF00u));
    const __m256i low = _mm256_srli_epi16(_mm256_maddubs_epi16(step, even), 7);
    const __m256i high = _mm256_and_si256(_mm256_slli_epi16(_mm256_maddubs_epi16(step, odd), 1), avx2::Lanes(0xFF00));
    return _mm256_add_epi8(d, _mm256_or_si256(low, high));
}

// Blocks of eight; a block of clear sources (weight 0) leaves the destination as it is.
template <bool Opacity, bool KeepAlpha>
int32_t Blocks(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m256i o = avx2::Lanes(int(opacity));
    return avx2::InBlocksOfEight(count, [&](int32_t i) {
        const __m256i s = avx2::Load8(src + i);
        if (avx2::AllClear(s)) return;
        avx2::Store8(dst + i, WeightedAdd<Opacity, KeepAlpha>(avx2::Load8(dst + i), s, o));
    });
}

template <bool KeepAlpha>
void OpaqueRow(uint32_t* dst, const uint32_t* src, int32_t count) {
    const int32_t done = Blocks<false, KeepAlpha>(dst, src, count, 0);
    static const RowKernel rest = WeightedBlendVectorKernels(kBlendWeightedAdd).plain[KeepAlpha];
    if (done < count) rest(dst + done, src + done, count - done);
}

template <bool KeepAlpha>
void OpacityRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const int32_t done = Blocks<true, KeepAlpha>(dst, src, count, opacity);
    static const RowKernelOpacity rest = WeightedBlendVectorKernels(kBlendWeightedAdd).opacity[KeepAlpha];
    if (done < count) rest(dst + done, src + done, count - done, opacity);
}

}  // namespace

BlendRowSlots WeightedBlendAvx2Kernels(int32_t blendType) {
    if (blendType != kBlendWeightedAdd) return {};
    return {{OpaqueRow<false>, OpaqueRow<true>}, {OpacityRow<false>, OpacityRow<true>}};
}

#pragma GCC pop_options
