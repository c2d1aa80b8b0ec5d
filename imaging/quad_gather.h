#pragma once
#include <cstdint>

// The nearest samples of a quadrilateral span, fixed point with kQuadFractionBits (19)
// fractional bits: out[i] = rows[(v + i × dv) >> 19][(u + i × du) >> 19] | set. The rows
// must lie pitch pixels apart from rows[0] on, and every sample inside the source image.
// The plain form serves SSE2 processors too, which have no gather; the AVX2 form gathers
// eight samples a step by their offsets from rows[0], in 32-bit lanes, and takes the
// plain form's path for spans whose positions or offsets do not fit 31 bits.
using QuadGather = void (*)(uint32_t* out, int32_t count, const uint32_t* const* rows, int32_t pitch, int64_t u,
                            int64_t v, int64_t du, int64_t dv, uint32_t set);

void QuadGatherPlain(uint32_t* out, int32_t count, const uint32_t* const* rows, int32_t pitch, int64_t u, int64_t v,
                     int64_t du, int64_t dv, uint32_t set);
void QuadGatherAvx2(uint32_t* out, int32_t count, const uint32_t* const* rows, int32_t pitch, int64_t u, int64_t v,
                    int64_t du, int64_t dv, uint32_t set);
