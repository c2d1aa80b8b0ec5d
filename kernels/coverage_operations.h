#pragma once
#include <algorithm>
#include <cstdint>

#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"
#include "imaging/premultiplied_ops.h"

// Per-pixel rules of the coverage spans: the new destination pixel from the destination d,
// the colour c and the coverage k on the span's scale.
namespace coverage_operations {

using packed::AlphaOf;
using packed::kAlpha;

// Coverage 0-255: weight k / 256; the over tables of straight alpha.
struct EightBit {
    static uint32_t Clamp(uint32_t k) { return k; }
    static uint32_t Weight(uint32_t k) { return k; }
    static uint32_t PremulAlpha(uint32_t k) { return k - (k >> 8); }
    static uint32_t OverWeight(uint32_t k, uint32_t da) { return StraightOverWeightTable[k][da]; }
    static uint32_t OverAlpha(uint32_t k, uint32_t da) { return StraightOverAlphaTable[k][da]; }
};

// Coverage 0-64 (more counts as 64): weight 4k / 256; the 65-row coverage tables.
struct SixBit {
    static uint32_t Clamp(uint32_t k) { return std::min<uint32_t>(k, 64); }
    static uint32_t Weight(uint32_t k) { return 4 * k; }
    static uint32_t PremulAlpha(uint32_t k) { return 4 * k - (k >> 6); }
    static uint32_t OverWeight(uint32_t k, uint32_t da) { return CoverageOverWeightTable[k][da]; }
    static uint32_t OverAlpha(uint32_t k, uint32_t da) { return CoverageOverAlphaTable[k][da]; }
};

// Each rule names its coverage range, whose Clamp the spans apply to every coverage byte.
template <class Coverage, bool Keep>
struct Colour {
    using Range = Coverage;
    uint32_t operator()(uint32_t d, uint32_t c, uint32_t k) const {
        const uint32_t mixed = packed::LerpColour(d, c, Range::Weight(k));
        return Keep ? mixed | (d & kAlpha) : mixed;
    }
};

template <class Coverage>
struct Over {
    using Range = Coverage;
    uint32_t operator()(uint32_t d, uint32_t c, uint32_t k) const {
        const uint32_t da = AlphaOf(d);
        return packed::LerpColour(d, c, Range::OverWeight(k, da)) | Range::OverAlpha(k, da) << 24;
    }
};

// c premultiplied by the coverage, then laid over d.
template <class Coverage>
struct PremulOver {
    using Range = Coverage;
    uint32_t operator()(uint32_t d, uint32_t c, uint32_t k) const {
        return premultiplied::BlendPremulOverArgb(
            packed::ScaleColour(c, Range::Weight(k)) | Range::PremulAlpha(k) << 24, d);
    }
};

}  // namespace coverage_operations
