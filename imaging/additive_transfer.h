#pragma once
#include <cstdint>

#include "imaging/alpha_weight_table.h"

// Rows of the tone transfer (GLibBg::BltTone), the additive transfer's general form: each
// colour byte becomes min(255, s × B / 256 + d × A / 256) for the colour pair (A, B); the
// fourth byte becomes 0. With a straight-alpha source the pair's weights for the source alpha
// stand in for B and A, and a source alpha of 0 leaves the pixel alone.
void ToneRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t colourA, uint32_t colourB);
void ToneRowAlpha(uint32_t* dst, const uint32_t* src, int32_t count, const AlphaWeightTable& weights);
