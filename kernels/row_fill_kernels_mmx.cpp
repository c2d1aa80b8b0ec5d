// The vector forms of the row fills, written with SSE2 intrinsics.
#include "imaging/kernel_lookup_tables.h"
#include "kernels/row_fill_kernels.h"
#include "kernels/row_fill_operations.h"
#include "kernels/vector_lanes.h"

namespace {

using namespace vector_lanes;

// Single pixels up to a 64-byte boundary, then 64-byte blocks of four aligned registers,
// then single pixels: block(p) rewrites four pixels at an aligned p, one(pixel) one pixel.
template <class Block, class One>
void InAlignedBlocks(uint32_t* dst, int32_t count, Block block, One one) {
    int32_t i = 0;
    for (; i < count && (reinterpret_cast<uintptr_t>(dst + i) & 63) != 0; ++i) dst[i] = one(dst[i]);
    for (; i + 16 <= count; i += 16)
        for (int k = 0; k < 16; k += 4) {
            __m128i* p = reinterpret_cast<__m128i*>(dst + i + k);
            _mm_store_si128(p, block(_mm_load_si128(p)));
        }
    for (; i < count; ++i) dst[i] = one(dst[i]);
}

// Applies a lane rule to four pixels, or to one.
template <class Rule>
__m128i OnLanes(__m128i pixels, Rule rule) {
    return Narrow(rule(WidenLow(pixels)), rule(WidenHigh(pixels)));
}
template <class Rule>
uint32_t OnLanes(uint32_t pixel, Rule rule) {
    const __m128i r = rule(WidenLow(LoadOne(pixel)));
    return StoreOne(Narrow(r, r));
}

// The over table's alpha, 255 − floor((255 − a) × (255 − da) / 255).
struct OverAlphaBy255 {
    uint32_t operator()(uint32_t a, uint32_t da) const { return StraightOverAlphaTable[a][da]; }
};

}  // namespace

void FillSpanSse2(uint32_t* dst, int32_t count, uint32_t value) {
    const __m128i v = _mm_set1_epi32(int(value));
    InAlignedBlocks(dst, count, [v](__m128i) { return v; }, [value](uint32_t) { return value; });
}

void FillColourKeepAlphaMmx(uint32_t* dst, int32_t count, uint32_t value) {
    const __m128i colour = _mm_set1_epi32(int(value & 0x00FFFFFFu)), alpha = _mm_set1_epi32(int(0xFF000000u));
    InAlignedBlocks(
        dst, count, [&](__m128i d) { return _mm_or_si128(_mm_and_si128(d, alpha), colour); },
        [value](uint32_t d) { return (d & 0xFF000000u) | (value & 0x00FFFFFFu); });
}

void FillSpanOpacityMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    // (cc × op + dc × (255 − op)) >> 8 on the colour lanes; the alpha lane keeps d (weight 256).
    const __m128i c = WidenLow(_mm_set1_epi32(int(colour & 0x00FFFFFFu)));
    const __m128i w = _mm_set_epi16(0, short(opacity), short(opacity), short(opacity), 0, short(opacity),
                                    short(opacity), short(opacity));
    const __m128i keep = _mm_sub_epi16(_mm_set_epi16(256, 255, 255, 255, 256, 255, 255, 255), w);
    auto rule = [&](__m128i d) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, w), _mm_mullo_epi16(d, keep)), 8);
    };
    InAlignedBlocks(
        dst, count, [&](__m128i d) { return OnLanes(d, rule); }, [&](uint32_t d) { return OnLanes(d, rule); });
}

void FillSpanOverMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t alpha) {
    row_fill_operations::FillOver<OverAlphaBy255>(dst, count, colour, alpha);
}

void FillSpanPremulOverMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    const __m128i c = WidenLow(_mm_set1_epi32(int(colour)));
    const __m128i w = _mm_set1_epi16(short(opacity + (opacity >> 7)));
    auto rule = [&](__m128i d) { return PremulColourOver(d, c, w); };
    InAlignedBlocks(
        dst, count, [&](__m128i d) { return OnLanes(d, rule); }, [&](uint32_t d) { return OnLanes(d, rule); });
}
