#pragma once
#include <cstdint>

#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"

// The straight-alpha fill shared by the plain and the vector form, which differ in the alpha.
namespace row_fill_operations {

// Colour L(d, c, weight of alpha a over da); alpha from Alpha(a, da).
template <class AlphaRule>
void FillOver(uint32_t* dst, int32_t count, uint32_t colour, uint32_t a) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t da = packed::AlphaOf(dst[i]);
        dst[i] = packed::LerpColour(dst[i], colour, StraightOverWeightTable[a][da]) | AlphaRule{}(a, da) << 24;
    }
}

}  // namespace row_fill_operations
