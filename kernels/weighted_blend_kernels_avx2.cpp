// The AVX2 forms of the weighted add: the SSE2 forms' lane rule on eight pixels a step; the
// last few go through the SSE2 forms themselves.
#include "imaging/avx2_pixels.h"
#include "imaging/blend_type.h"
#include "kernels/weighted_blend_kernels.h"

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

struct Add {
    static __m256i Blend(__m256i d, __m256i s) { return _mm256_min_epi16(_mm256_add_epi16(d, s), avx2::Lanes(255)); }
};

// clamp(x + floor((B − x) × w / 128)) with w = sa >> 1, scaled by the opacity when there is
// one; the alpha lane's weight is 0 with KeepAlpha.
template <class Mode, bool Opacity, bool KeepAlpha>
inline __m256i WeightedLanes(__m256i d, __m256i s, __m256i opacity) {
    __m256i w = _mm256_srli_epi16(avx2::AlphaLanes(s), 1);
    if constexpr (Opacity) w = avx2::MultiplyBytes(w, opacity);
    if constexpr (KeepAlpha) w = _mm256_and_si256(w, avx2::ColourLaneMask());
    const __m256i delta = _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(Mode::Blend(d, s), d), w), 7);
    return _mm256_add_epi16(d, delta);
}

// Blocks of eight; a block of clear sources (weight 0) leaves the destination as it is.
template <class Mode, bool Opacity, bool KeepAlpha>
int32_t Blocks(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m256i o = avx2::Lanes(int(opacity));
    return avx2::InBlocksOfEight(count, [&](int32_t i) {
        const __m256i s = avx2::Load8(src + i);
        if (avx2::AllClear(s)) return;
        avx2::Store8(dst + i, avx2::OnWidened(avx2::Load8(dst + i), s, [o](__m256i dw, __m256i sw) {
                         return WeightedLanes<Mode, Opacity, KeepAlpha>(dw, sw, o);
                     }));
    });
}

template <class Mode, int32_t Type, bool KeepAlpha>
void OpaqueRow(uint32_t* dst, const uint32_t* src, int32_t count) {
    const int32_t done = Blocks<Mode, false, KeepAlpha>(dst, src, count, 0);
    static const RowKernel rest = WeightedBlendVectorKernels(Type).plain[KeepAlpha];
    if (done < count) rest(dst + done, src + done, count - done);
}

template <class Mode, int32_t Type, bool KeepAlpha>
void OpacityRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const int32_t done = Blocks<Mode, true, KeepAlpha>(dst, src, count, opacity);
    static const RowKernelOpacity rest = WeightedBlendVectorKernels(Type).opacity[KeepAlpha];
    if (done < count) rest(dst + done, src + done, count - done, opacity);
}

template <class Mode, int32_t Type>
constexpr BlendRowSlots Kernels() {
    return {{OpaqueRow<Mode, Type, false>, OpaqueRow<Mode, Type, true>},
            {OpacityRow<Mode, Type, false>, OpacityRow<Mode, Type, true>}};
}

}  // namespace

BlendRowSlots WeightedBlendAvx2Kernels(int32_t blendType) {
    if (blendType == kBlendWeightedAdd) return Kernels<Add, kBlendWeightedAdd>();
    return {};
}

#pragma GCC pop_options
