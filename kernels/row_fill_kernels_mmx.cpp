// The vector forms of the row fills, written with SSE2 intrinsics.
#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"
#include "imaging/sse2_pixels.h"
#include "kernels/row_fill_kernels.h"
#include "kernels/row_fill_operations.h"

namespace {

// Single pixels up to a 64-byte boundary, then 64-byte blocks of four aligned registers,
// then single pixels: block(p) rewrites four pixels at an aligned p, one(pixel) one pixel.
template <class Block, class One>
void InAlignedBlocks(uint32_t* dst, int32_t count, Block block, One one) {
    int32_t i = 0;
    for (; i < count && (reinterpret_cast<uintptr_t>(dst + i) & 63) != 0; ++i) dst[i] = one(dst[i]);
    for (; i + 16 <= count; i += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(dst + i);
        const __m128i b0 = block(_mm_load_si128(p)), b1 = block(_mm_load_si128(p + 1));
        const __m128i b2 = block(_mm_load_si128(p + 2)), b3 = block(_mm_load_si128(p + 3));
        _mm_store_si128(p, b0);
        _mm_store_si128(p + 1, b1);
        _mm_store_si128(p + 2, b2);
        _mm_store_si128(p + 3, b3);
    }
    for (; i < count; ++i) dst[i] = one(dst[i]);
}

// The same rule for a block and for a single pixel.
template <class Rule>
uint32_t OnOne(uint32_t pixel, Rule rule) {
    sse2::Store1(&pixel, rule(sse2::Load1(&pixel)));
    return pixel;
}

// The over table's alpha, 255 − floor((255 − a) × (255 − da) / 255).
struct OverAlphaBy255 {
    uint32_t operator()(uint32_t a, uint32_t da) const { return StraightOverAlphaTable[a][da]; }
};

}  // namespace

void FillSpanSse2(uint32_t* dst, int32_t count, uint32_t value) {
    const __m128i v = _mm_set1_epi32(int(value));
    InAlignedBlocks(
        dst, count, [v](__m128i) { return v; }, [value](uint32_t) { return value; });
}

void FillColourKeepAlphaMmx(uint32_t* dst, int32_t count, uint32_t value) {
    const __m128i colour = _mm_set1_epi32(int(value & 0x00FFFFFFu)), alpha = _mm_set1_epi32(int(0xFF000000u));
    InAlignedBlocks(
        dst, count, [&](__m128i d) { return _mm_or_si128(_mm_and_si128(d, alpha), colour); },
        [value](uint32_t d) { return (d & 0xFF000000u) | (value & 0x00FFFFFFu); });
}

void FillSpanOpacityMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    // (cc × op + dc × (255 − op)) >> 8 with the colour's products fixed; bytes stay in their
    // 16-bit lanes (even: blue, red; odd: green, alpha). The alpha lane keeps d (weight 256).
    const __m128i even = _mm_set1_epi16(0x00FF), c = _mm_set1_epi32(int(colour & 0x00FFFFFFu));
    const __m128i op = _mm_set1_epi16(int16_t(opacity)), keep = _mm_set1_epi16(int16_t(255 - opacity));
    const __m128i oddKeep = _mm_set1_epi32(int(255 - opacity) | 256 << 16);
    const __m128i evenColour = _mm_mullo_epi16(_mm_and_si128(c, even), op);
    const __m128i oddColour = _mm_mullo_epi16(_mm_srli_epi16(c, 8), op);
    auto rule = [&](__m128i d) {
        const __m128i low = _mm_add_epi16(evenColour, _mm_mullo_epi16(_mm_and_si128(d, even), keep));
        const __m128i high = _mm_add_epi16(oddColour, _mm_mullo_epi16(_mm_srli_epi16(d, 8), oddKeep));
        return _mm_or_si128(_mm_srli_epi16(low, 8), _mm_andnot_si128(even, high));
    };
    InAlignedBlocks(dst, count, rule, [&](uint32_t d) { return OnOne(d, rule); });
}

void FillSpanOverMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t alpha) {
    row_fill_operations::FillOver<OverAlphaBy255>(dst, count, colour, alpha);
}

void FillSpanPremulOverMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    // Every byte: source + d − floor(d × op' / 256), saturated. The source alpha op' (up to
    // 256) is stored as 255: at 256 the destination term is 0 and the sum saturates anyway.
    const uint32_t raised = packed::Raise(opacity);
    const uint32_t source = packed::ScaleColour(colour, raised) | (raised < 255 ? raised << 24 : 0xFF000000u);
    const __m128i s = sse2::Bytes(source), w = sse2::Lanes(int(raised));
    auto rule = [&](__m128i d) { return _mm_adds_epu8(s, _mm_sub_epi8(d, sse2::ScaleBytes(d, w, w))); };
    InAlignedBlocks(dst, count, rule, [&](uint32_t d) { return OnOne(d, rule); });
}
