/*
 * Blurs one pass of a picture with SSE2, or passes the work to the AVX2 form when the CPU flags
 * allow it. The column sums in the scratch are primed with the first 11 source rows, then each
 * output row is made from them before they slide down one row. Source and destination must be
 * different buffers, since rows already written would otherwise be read again as source.
 */
#include "scene/transitions/blur_pass.h"

#include <algorithm>

#include "imaging/cpu_features.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/sse2_pixels.h"

namespace {

constexpr int32_t kBox = kBlurBox;
// A pair of columns is one 128-bit load.
constexpr size_t kLanes = kBlurLanes;

inline __m128i LoadColumns(const uint16_t* sums, int32_t column) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + kLanes * size_t(column)));
}

// Slides the 11-column window along the row two pixels at a time: lanes 0-3 hold the
// window of pixel x, lanes 4-7 that of pixel x + 1.
void BlurRow(uint32_t* out, const uint16_t* sums, int32_t width) {
    uint16_t first[kLanes] = {};
    for (int32_t j = 0; j < kBox; ++j)
        for (size_t c = 0; c < kLanes; ++c) first[c] = uint16_t(first[c] + sums[kLanes * j + c]);
    uint16_t second[kLanes];
    for (size_t c = 0; c < kLanes; ++c) second[c] = uint16_t(first[c] + sums[kLanes * kBox + c] - sums[c]);
    __m128i window = _mm_set_epi16(int16_t(second[3]), int16_t(second[2]), int16_t(second[1]), int16_t(second[0]),
                                   int16_t(first[3]), int16_t(first[2]), int16_t(first[1]), int16_t(first[0]));
    const __m128i scale = sse2::Lanes(kBlurScale);
    int32_t x = 0;
    for (; x + 2 <= width; x += 2) {
        // The high half of the product is the average: a square of all 255 sums to 30855, and
        // 30855 × 541 >> 16 gives 254.
        const __m128i pixels = _mm_mulhi_epu16(window, scale);
        sse2::Store2(out + x, _mm_packus_epi16(pixels, pixels));
        // Each half moves on by two columns: pixel x gains columns x + 11 and x + 12, pixel x + 1
        // gains x + 12 and x + 13. At the end of an even width this reads one spare column.
        const __m128i entering = _mm_add_epi16(LoadColumns(sums, x + kBox), LoadColumns(sums, x + kBox + 1));
        const __m128i leaving = _mm_add_epi16(LoadColumns(sums, x), LoadColumns(sums, x + 1));
        window = _mm_add_epi16(window, _mm_sub_epi16(entering, leaving));
    }
    // An odd width leaves one pixel, held in the low lanes; storing just that one keeps the right
    // margin untouched.
    if (x < width) {
        const __m128i pixels = _mm_mulhi_epu16(window, scale);
        sse2::Store1(out + x, _mm_packus_epi16(pixels, pixels));
    }
}

}  // namespace

// The initialisers call BufferWidth(), so pictureWidth_ must stay the first member declared.
BlurPassScratch::BlurPassScratch(int32_t pictureWidth)
    : pictureWidth_(std::max(pictureWidth, 0)),
      columnSums_(kLanes * (size_t(BufferWidth()) + 2)),
      rowTotals_(kLanes * (size_t(BufferWidth()) + 1)),
      zeroRow_(size_t(BufferWidth())) {}

void BlurPass(uint32_t* const* dst, const uint32_t* const* src, int32_t height, BlurPassScratch& scratch) {
    if (KernelCpuFlags & kCpuAvx2) BlurPassAvx2(dst, src, height, scratch);
    else BlurPassSse2(dst, src, height, scratch);
}

void BlurPassSse2(uint32_t* const* dst, const uint32_t* const* src, int32_t height, BlurPassScratch& scratch) {
    const int32_t width = scratch.PictureWidth();
    if (width < 1 || height < 1) return;
    const BlurColumnUpdate16 update = g_pixelKernels.blur.columnUpdate16;
    uint16_t* sums = scratch.ColumnSums();
    const int32_t columns = scratch.BufferWidth();
    std::fill(sums, sums + kLanes * (size_t(columns) + 2), uint16_t(0));
    for (int32_t y = 0; y < kBox; ++y) update(sums, src[y], scratch.ZeroRow(), columns);
    for (int32_t y = 0; y < height; ++y) {
        BlurRow(dst[kBlurLeading + y] + kBlurLeading, sums, width);
        // The sums now move to source rows y + 1 to y + 11; after the last output row nothing
        // would use them.
        if (y + 1 < height) update(sums, src[y + kBox], src[y], columns);
    }
}
