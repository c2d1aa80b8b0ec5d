/*
 * Builds both weight tables for a colour pair and keeps them, so consecutive transfers with the
 * same pair skip the 256-entry rebuild.
 */
#include "imaging/alpha_weight_table.h"

void AlphaWeightTable::Prepare(uint32_t colourA, uint32_t colourB) {
    colourA &= 0x00FFFFFFu;
    colourB &= 0x00FFFFFFu;
    // built_ is needed because the initial stored pair (0, 0) would otherwise match a first
    // request for it while the tables are still zero.
    if (built_ && colourA == colourA_ && colourB == colourB_) return;
    for (uint32_t a = 0; a < 256; ++a) {
        // Using 256 for opaque makes the destination weight exactly A: 255 - 256 × (255 - A) / 256
        // = A.
        const uint32_t scaled = a == 255 ? 256 : a;
        uint32_t src = 0;
        uint32_t dst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t ac = (colourA >> shift) & 0xFF;
            const uint32_t bc = (colourB >> shift) & 0xFF;
            dst |= (255 - scaled * (255 - ac) / 256) << shift;
            src |= (scaled * bc / 256) << shift;
        }
        source_[a] = src;
        destination_[a] = dst;
    }
    colourA_ = colourA;
    colourB_ = colourB;
    built_ = true;
}

AlphaWeightTable& ToneTransferWeights() {
    static AlphaWeightTable table;
    return table;
}
