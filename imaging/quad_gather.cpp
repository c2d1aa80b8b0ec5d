#include "imaging/quad_gather.h"

#include "imaging/quad_rasteriser.h"

// The row table rather than the pitch: a look-up costs less than a multiplication per pixel.
void QuadGatherPlain(uint32_t* out, int32_t count, const uint32_t* const* rows, int32_t, int64_t u, int64_t v,
                     int64_t du, int64_t dv, uint32_t set) {
    for (int32_t i = 0; i < count; ++i, u += du, v += dv)
        out[i] = rows[v >> kQuadFractionBits][u >> kQuadFractionBits] | set;
}
