#pragma once
#include <cstdint>

#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"

// Straight-alpha over of the source colour, at alpha a, onto a destination with alpha:
// colour L(dc, sc, StraightOverWeightTable[a][da]), alpha StraightOverAlphaTable[a][da].
inline uint32_t StraightOver(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t da = d >> 24;
    return packed::LerpColour(d, s, StraightOverWeightTable[a][da]) | uint32_t(StraightOverAlphaTable[a][da]) << 24;
}
