#include <immintrin.h>

#include <algorithm>

#include "imaging/avx2_target.h"
#include "imaging/quad_gather.h"
#include "imaging/quad_rasteriser.h"

BROVEL_AVX2_BEGIN

namespace {

constexpr int64_t kLaneLimit = int64_t(1) << 31;

bool FitsLane(int64_t value) { return value >= 0 && value < kLaneLimit; }

}  // namespace

void QuadGatherAvx2(uint32_t* out, int32_t count, const uint32_t* const* rows, int32_t pitch, int64_t u, int64_t v,
                    int64_t du, int64_t dv, uint32_t set) {
    // The positions move along a line, so both ends inside 31 bits put every one there;
    // the furthest row's end bounds every offset.
    const int32_t blocks = count / 8 * 8;
    if (blocks == 0) return QuadGatherPlain(out, count, rows, pitch, u, v, du, dv, set);
    const int64_t lastU = u + (blocks - 1) * du, lastV = v + (blocks - 1) * dv;
    const int64_t lowestRow = std::max(v, lastV) >> kQuadFractionBits;
    if (!FitsLane(u) || !FitsLane(v) || !FitsLane(lastU) || !FitsLane(lastV) || pitch < 0 ||
        (lowestRow + 1) * pitch >= kLaneLimit)
        return QuadGatherPlain(out, count, rows, pitch, u, v, du, dv, set);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane j holds the position of sample i + j; within the block every one fits, and the
    // wrap-around of the eight-sample step cancels on the way.
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(du))));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(dv))));
    const __m256i stepU = _mm256_set1_epi32(int32_t(uint32_t(du) * 8u));
    const __m256i stepV = _mm256_set1_epi32(int32_t(uint32_t(dv) * 8u));
    const __m256i pitches = _mm256_set1_epi32(pitch);
    const int* first = reinterpret_cast<const int*>(rows[0]);
    const __m256i bits = _mm256_set1_epi32(int32_t(set));
    for (int32_t i = 0; i < blocks; i += 8) {
        const __m256i lines = _mm256_srli_epi32(vs, kQuadFractionBits);
        const __m256i columns = _mm256_srli_epi32(us, kQuadFractionBits);
        const __m256i offsets = _mm256_add_epi32(_mm256_mullo_epi32(lines, pitches), columns);
        const __m256i samples = _mm256_i32gather_epi32(first, offsets, 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(samples, bits));
        us = _mm256_add_epi32(us, stepU);
        vs = _mm256_add_epi32(vs, stepV);
    }
    QuadGatherPlain(out + blocks, count - blocks, rows, pitch, u + blocks * du, v + blocks * dv, du, dv, set);
}

BROVEL_AVX2_END
