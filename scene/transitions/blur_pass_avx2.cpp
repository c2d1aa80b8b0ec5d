// The AVX2 form of the blur pass. Each row's update of the column sums (four columns a
// step) also lays down the running totals of the new sums along the row; a square's sum is
// then the difference of two totals 11 columns apart, four pixels a step with no chain
// from one step to the next.
#include <immintrin.h>

#include <algorithm>

#include "imaging/avx2_target.h"
#include "scene/transitions/blur_pass.h"

BROVEL_AVX2_BEGIN

namespace {

constexpr size_t kLanes = kBlurLanes;

inline __m256i Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint16_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
// Four pixels widened to four 16-bit lanes each, in order.
inline __m256i Widen4(const uint32_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// sums += added - removed (removed null: nothing), column by column, and totals[c + 1] :=
// totals[c] + sums[c] from totals[0] = 0.
void UpdateColumns(uint16_t* sums, uint16_t* totals, const uint32_t* added, const uint32_t* removed,
                   int32_t columns) {
    Store(totals, _mm256_setzero_si256());  // only the first column's lanes count
    __m128i before = _mm_setzero_si128();    // the total of the columns so far, in each column's lanes
    // The totals two columns at a time in 128-bit halves, whose shuffles are cheap: c0 c1
    // becomes c0, c0+c1, then the total before them is added to both. Only that last add
    // carries from one step to the next.
    const auto addTotals = [&before](uint16_t* out, __m128i pair) {
        pair = _mm_add_epi16(pair, _mm_slli_si128(pair, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi16(pair, before));
        before = _mm_add_epi16(before, _mm_unpackhi_epi64(pair, pair));
    };
    int32_t i = 0;
    for (; i + 4 <= columns; i += 4) {
        __m256i s = _mm256_add_epi16(Load(sums + kLanes * i), Widen4(added + i));
        if (removed) s = _mm256_sub_epi16(s, Widen4(removed + i));
        Store(sums + kLanes * i, s);
        addTotals(totals + kLanes * (i + 1), _mm256_castsi256_si128(s));
        addTotals(totals + kLanes * (i + 3), _mm256_extracti128_si256(s, 1));
    }
    alignas(16) uint16_t total[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(total), before);
    for (; i < columns; ++i) {
        for (size_t c = 0; c < kLanes; ++c) {
            const int shift = int(8 * c);
            const uint16_t in = uint16_t((added[i] >> shift) & 0xFF);
            const uint16_t out = removed ? uint16_t((removed[i] >> shift) & 0xFF) : uint16_t(0);
            uint16_t& sum = sums[kLanes * i + c];
            sum = uint16_t(sum + in - out);
            total[c] = uint16_t(total[c] + sum);
            totals[kLanes * (i + 1) + c] = total[c];
        }
    }
}

inline uint32_t Average(const uint16_t* totals, int32_t x) {
    uint32_t pixel = 0;
    for (size_t c = 0; c < kLanes; ++c) {
        const uint32_t sum = uint16_t(totals[kLanes * (x + kBlurBox) + c] - totals[kLanes * x + c]);
        pixel |= std::min(sum * kBlurScale >> 16, 255u) << (8 * c);
    }
    return pixel;
}

void BlurRow(uint32_t* out, const uint16_t* totals, int32_t width) {
    const __m256i scale = _mm256_set1_epi16(kBlurScale);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m256i sums = _mm256_sub_epi16(Load(totals + kLanes * (x + kBlurBox)), Load(totals + kLanes * x));
        const __m256i averages = _mm256_mulhi_epu16(sums, scale);
        // Each half packs its two pixels twice; the first copies of both halves go out.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(averages, averages), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(packed));
    }
    for (; x < width; ++x) out[x] = Average(totals, x);
}

}  // namespace

void BlurPassAvx2(uint32_t* const* dst, const uint32_t* const* src, int32_t height, BlurPassScratch& scratch) {
    const int32_t width = scratch.PictureWidth();
    if (width < 1 || height < 1) return;
    uint16_t* sums = scratch.ColumnSums();
    uint16_t* totals = scratch.RowTotals();
    const int32_t columns = scratch.BufferWidth();
    std::fill(sums, sums + kLanes * size_t(columns), uint16_t(0));
    for (int32_t y = 0; y < kBlurBox; ++y) UpdateColumns(sums, totals, src[y], nullptr, columns);
    for (int32_t y = 0; y < height; ++y) {
        BlurRow(dst[kBlurLeading + y] + kBlurLeading, totals, width);
        if (y + 1 < height) UpdateColumns(sums, totals, src[y + kBlurBox], src[y], columns);
    }
}

BROVEL_AVX2_END
