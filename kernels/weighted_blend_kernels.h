#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Row kernels of blend types 16-31, a paint program's blend modes weighted by the source
// alpha: each colour channel becomes L(dc, B(dc, sc), a), with a = sa, or floor(op × sa / 256)
// in the opacity kernels, and the blend function B of the type:
//   16 Normal            sc
//   17 Add               min(dc + sc, 255)
//   18 LinearBurn        max(dc + sc − 255, 0)
//   19 Multiply          floor(dc × sc / 256)
//   20 Screen            dc + sc − floor(sc × dc / 256) (may reach 256)
//   21 Overlay           OverlayTable[sc][dc] (imaging's kernels, overlay_kernels.h)
//   22 HardLight         OverlayTable[dc][sc]
//   23 SoftLight         SoftCurveTable[sc][dc]
//   24 Dodge             DodgeTable[sc][dc]
//   25 PremulDodge       DodgeTable[s'c][dc], written without the lerp
//   26 Burn              BurnTable[sc][dc]
//   27 Lighten           max(dc, sc)
//   28 Darken            min(dc, sc)
//   29 Difference        |dc − sc|
//   30 PremulDifference  |dc − s'c|, written without the lerp
//   31 Exclusion         dc + sc − floor(2 × sc × dc / 256)
// where s'c = floor(sc × a / 256). The alpha byte is 0 on a destination without alpha (type
// 30 keeps the destination's there too) and the destination's in the KeepAlpha kernels.
//
// The vector forms follow the MMX rules, in 16-bit lanes on all four channels: the weight is
// w = sa >> 1, or floor((sa >> 1) × op / 256), and a channel becomes
// clamp(x + floor((B − x) × w / 128)); HardLight (and the overlay) compute their curve with
// m = floor(x × y / 128) instead of the table; types 25 and 30 take s'c = floor(sc × w / 128)
// without a lerp. On a destination without alpha the alpha byte gets the same rule, with
// B(da, sa) for the arithmetic types and sa for the table types (23, 24, 26); the KeepAlpha
// forms keep the destination's alpha exactly.

// The kernels of one of these types (not the overlay) in their plain and vector forms;
// empty slots for any other type.
BlendRowSlots WeightedBlendPlainKernels(int32_t blendType);
BlendRowSlots WeightedBlendVectorKernels(int32_t blendType);
// The AVX2 forms, with the vector forms' results, of the types that have them (normal and
// add); empty slots for the others, which keep their vector forms.
BlendRowSlots WeightedBlendAvx2Kernels(int32_t blendType);

// Kernel-family registration: the plain forms into the table, then the vector forms when
// the feature word has MMX.
void FillWeightedBlendKernels(PixelKernelTable& table);
void OverrideWeightedBlendKernels(PixelKernelTable& table, uint32_t cpuFlags);
