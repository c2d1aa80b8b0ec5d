#pragma once
#include <cstdint>

// The nearest samples of a quadrilateral span, fixed point with kQuadFractionBits (19)
// fractional bits: out[i] = src[((v + i × dv) >> 19) × pitch + ((u + i × du) >> 19)] | set,
// pitch in pixels. Every sample must lie inside the source image. The plain form serves
// SSE2 processors too, which have no gather; the AVX2 form gathers eight samples a step
// from 32-bit positions, and takes the plain form's path for spans whose positions or
// offsets do not fit 31 bits.
using QuadGather = void (*)(uint32_t* out, int32_t count, const uint32_t* src, int32_t pitch, int64_t u, int64_t v,
                            int64_t du, int64_t dv, uint32_t set);

void QuadGatherPlain(uint32_t* out, int32_t count, const uint32_t* src, int32_t pitch, int64_t u, int64_t v,
                     int64_t du, int64_t dv, uint32_t set);
void QuadGatherAvx2(uint32_t* out, int32_t count, const uint32_t* src, int32_t pitch, int64_t u, int64_t v,
                    int64_t du, int64_t dv, uint32_t set);
