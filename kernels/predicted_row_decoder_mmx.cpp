// The predictive row decoder in SSE2 intrinsics: a block's colour transform on all its
// residual pixels at once in byte lanes, then the prediction pixel after pixel with the byte
// minimum, maximum and average instructions.
#include <cstring>

#include "imaging/sse2_pixels.h"
#include "kernels/predicted_row_blocks.h"
#include "kernels/predicted_row_decoder.h"

namespace {

// Adds channel `source` of every pixel to its channel `target`, modulo 256.
inline __m128i AddChannel(__m128i pixels, predicted_row::ChannelAdd add) {
    // With the other channels masked to zero, the byte addition below changes the target channel
    // alone.
    const __m128i source = _mm_and_si128(pixels, _mm_set1_epi32(0xFF << (8 * add.source)));
    // The distance comes from the table at run time, so it is passed in a register; green to red
    // shifts left by 8.
    const __m128i moved = add.target > add.source
                              ? _mm_sll_epi32(source, _mm_cvtsi32_si128(8 * (add.target - add.source)))
                              : _mm_srl_epi32(source, _mm_cvtsi32_si128(8 * (add.source - add.target)));
    return _mm_add_epi8(pixels, moved);
}

inline __m128i PredictMedian(__m128i up, __m128i left, __m128i upLeft) {
    const __m128i low = _mm_min_epu8(up, left);
    const __m128i high = _mm_max_epu8(up, left);
    // SSE2 has no unsigned byte comparison, but max(upLeft, high) equals upLeft exactly when
    // upLeft is at least high; the minimum below works the same way.
    const __m128i atOrAboveHigh = _mm_cmpeq_epi8(_mm_max_epu8(upLeft, high), upLeft);
    const __m128i atOrBelowLow = _mm_cmpeq_epi8(_mm_min_epu8(upLeft, low), upLeft);
    // Wrapping here is harmless, as the gradient counts only when it lies between low and high:
    // 200 + 100 − 150 passes through 44 and ends at 150.
    const __m128i gradient = _mm_sub_epi8(_mm_add_epi8(up, left), upLeft);
    return sse2::Select(atOrAboveHigh, low, sse2::Select(atOrBelowLow, high, gradient));
}

struct VectorForm {
    static void Decode(const predicted_row::Block& block, uint32_t& leftOut, uint32_t& upLeftOut) {
        // The zeros fill the unused lanes of a block shorter than eight pixels; the transform runs
        // over them, but they are never written out.
        alignas(16) uint32_t residual[8] = {};
        // Pixels are gathered singly because step may be −4, and so that nothing beyond the
        // block's n residuals is read.
        for (int32_t i = 0; i < block.n; ++i) std::memcpy(&residual[i], block.residual + i * block.step, 4);
        __m128i first = _mm_load_si128(reinterpret_cast<const __m128i*>(residual));
        __m128i second = _mm_load_si128(reinterpret_cast<const __m128i*>(residual + 4));
        const predicted_row::ColourTransform& transform = predicted_row::kColourTransforms[block.mode >> 1];
        for (int i = 0; i < transform.count; ++i) {
            first = AddChannel(first, transform.adds[i]);
            second = AddChannel(second, transform.adds[i]);
        }
        // The prediction below needs each pixel's finished left neighbour, so the residuals go
        // back to memory to be taken one by one.
        _mm_store_si128(reinterpret_cast<__m128i*>(residual), first);
        _mm_store_si128(reinterpret_cast<__m128i*>(residual + 4), second);

        __m128i left = _mm_cvtsi32_si128(int(leftOut));
        __m128i upLeft = _mm_cvtsi32_si128(int(upLeftOut));
        const bool average = block.mode & 1;
        for (int32_t i = 0; i < block.n; ++i) {
            const __m128i up = _mm_cvtsi32_si128(int(block.up[i]));
            // The average instruction rounds up, as AverageLanes does: 3 and 4 give 4.
            const __m128i prediction = average ? _mm_avg_epu8(left, up) : PredictMedian(up, left, upLeft);
            left = _mm_add_epi8(_mm_cvtsi32_si128(int(residual[i])), prediction);
            block.out[i] = uint32_t(_mm_cvtsi128_si32(left));
            upLeft = up;
        }
        leftOut = uint32_t(_mm_cvtsi128_si32(left));
        upLeftOut = uint32_t(_mm_cvtsi128_si32(upLeft));
    }
};

}  // namespace

// Starts at block 0 itself rather than through the From slot, so the whole row is decoded by the
// vector form.
bool DecodePredictedRowMmx(const uint32_t* prevRow, uint32_t* outRow, int32_t width, const PredictedRowData& data) {
    return predicted_row::DecodeBlocks<VectorForm>(prevRow, outRow, width, 0, data);
}
