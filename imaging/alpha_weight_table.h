#pragma once
#include <cstdint>

// Per-source-alpha weights of the transfers that mix a straight-alpha source into a
// destination without alpha, built for a colour pair (A, B). With a' = a below 255 and 256
// at 255, colour byte c of the destination weight is 255 − a' × (255 − A_c) / 256 and of the
// source weight a' × B_c / 256; the fourth bytes are 0. A pair lives until a transfer asks
// for a different (A, B). The normal transfer's pair ((255 − o) × 3, o × 3) reduces to
// W = a' × o / 256 and V = 255 − W, which its row kernels compute directly.
class AlphaWeightTable {
public:
    // Rebuilds the weights when (A, B) differs from the pair they were built for.
    void Prepare(uint32_t colourA, uint32_t colourB);

    uint32_t SourceWeight(uint32_t alpha) const { return source_[alpha]; }
    uint32_t DestinationWeight(uint32_t alpha) const { return destination_[alpha]; }

private:
    uint32_t source_[256] = {};
    uint32_t destination_[256] = {};
    uint32_t colourA_ = 0;
    uint32_t colourB_ = 0;
    bool built_ = false;
};

// The tone transfer's process-wide table.
AlphaWeightTable& ToneTransferWeights();
