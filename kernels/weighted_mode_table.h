#pragma once
#include <cstdint>

#include "imaging/blend_type.h"
#include "imaging/pixel_kernel_table.h"

// Which mode serves which of blend types 16-31, shared by the plain and the vector forms of
// the weighted blend kernels: a form names its modes in this order, and kernelsOf(mode) makes
// the four kernels of a mode. Any other type (the overlay, 21, is imaging's) gets empty slots.
template <class Normal, class Add, class LinearBurn, class Multiply, class Screen, class HardLight, class SoftLight,
          class Dodge, class PremulDodge, class Burn, class Lighten, class Darken, class Difference,
          class PremulDifference, class Exclusion, class KernelsOf>
BlendRowSlots WeightedModeKernels(int32_t blendType, KernelsOf kernelsOf) {
    switch (blendType) {
    case kBlendWeightedNormal: return kernelsOf(Normal{});
    case kBlendWeightedAdd: return kernelsOf(Add{});
    case kBlendWeightedLinearBurn: return kernelsOf(LinearBurn{});
    case kBlendWeightedMultiply: return kernelsOf(Multiply{});
    case kBlendWeightedScreen: return kernelsOf(Screen{});
    case kBlendWeightedHardLight: return kernelsOf(HardLight{});
    case kBlendWeightedSoftLight: return kernelsOf(SoftLight{});
    case kBlendWeightedDodge: return kernelsOf(Dodge{});
    case kBlendWeightedPremulDodge: return kernelsOf(PremulDodge{});
    case kBlendWeightedBurn: return kernelsOf(Burn{});
    case kBlendWeightedLighten: return kernelsOf(Lighten{});
    case kBlendWeightedDarken: return kernelsOf(Darken{});
    case kBlendWeightedDifference: return kernelsOf(Difference{});
    case kBlendWeightedPremulDifference: return kernelsOf(PremulDifference{});
    case kBlendWeightedExclusion: return kernelsOf(Exclusion{});
    default: return {};
    }
}

// One form's kernels into the slots of every weighted type but the overlay.
inline void AssignWeightedKernels(PixelKernelTable& table, BlendRowSlots (*kernelsOf)(int32_t blendType)) {
    for (int32_t type = kBlendWeightedNormal; type < kBlendTypeCount; ++type)
        if (type != kBlendWeightedOverlay) table.blendRows[type] = kernelsOf(type);
}
