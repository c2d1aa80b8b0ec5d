#pragma once
#include <cstdint>

#include "imaging/blend_type.h"
#include "imaging/format_kernel_slots.h"
#include "imaging/quad_gather.h"
#include "imaging/span_kernel_slots.h"

// Every pixel loop of the imaging code runs in a kernel reached through PixelKernelTable.
// Each slot first gets its plain form; SetupPixelKernels then puts in the vector forms the
// processor allows (the engine's "MMX" forms, written with SSE2 intrinsics, named with the
// suffix Mmx; they follow the MMX rounding rules, which can differ from the plain forms).
// Slots of kernels this build does not carry stay null; a transfer that needs one draws
// nothing and reports failure.

// Row kernels: destination row rewritten in place from the source row; count <= 0 does nothing.
using RowKernel = void (*)(uint32_t* dst, const uint32_t* src, int32_t count);
using RowKernelOpacity = void (*)(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// Scaled spans: source pixel (x >> 16) of srcRow for each destination pixel, x advancing by
// step (16.16 fixed point held in 64 bits, so large extents do not overflow).
using NearestSpan = void (*)(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step);
using NearestSpanOpacity = void (*)(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                                    uint32_t opacity);
// Bilinear spans: fy is the vertical fraction 0-255 between the upper and the lower row.
using BilinearSpan = void (*)(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                              uint32_t fy, int64_t x, int64_t step);
using BilinearSpanOpacity = void (*)(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                                     uint32_t fy, int64_t x, int64_t step, uint32_t opacity);

// Box blur kernels. Column sums hold four values per column (blue, green, red, alpha).
// Column update: each sum += contribution of the added row's pixel − that of the removed row's.
using BlurColumnUpdate16 = void (*)(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
using BlurColumnUpdate32 = void (*)(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
// Middle span: per output pixel, write the average of the window sums (four values) over
// area pixels, then add the entering column's sums and subtract the leaving column's.
using BlurMiddleSpan16 = void (*)(uint32_t* out, uint32_t* windowSums, const uint16_t* entering,
                                  const uint16_t* leaving, uint32_t area, int32_t count);
using BlurMiddleSpan32 = void (*)(uint32_t* out, uint32_t* windowSums, const uint32_t* entering,
                                  const uint32_t* leaving, uint32_t area, int32_t count);

// Row kernels of one blend type, indexed by destination mode (0: no alpha, 1: alpha). Types
// whose kernels compute the destination alpha hold the same kernel in both entries.
struct BlendRowSlots {
    RowKernel plain[2] = {};
    RowKernelOpacity opacity[2] = {};
};

// Scaled spans of one blend type, indexed by destination mode; bilinear only without alpha.
struct ScaledSpanSlots {
    NearestSpan nearest[2] = {};
    NearestSpanOpacity nearestOpacity[2] = {};
    BilinearSpan bilinear = nullptr;
    BilinearSpanOpacity bilinearOpacity = nullptr;
};

struct BlurSlots {
    BlurColumnUpdate16 columnUpdate16 = nullptr;
    BlurMiddleSpan16 middleSpan16 = nullptr;
    BlurColumnUpdate16 columnUpdate16Alpha = nullptr;
    BlurMiddleSpan16 middleSpan16Alpha = nullptr;
    BlurColumnUpdate32 columnUpdate32 = nullptr;
    BlurMiddleSpan32 middleSpan32 = nullptr;
    BlurColumnUpdate32 columnUpdate32Alpha = nullptr;
    BlurMiddleSpan32 middleSpan32Alpha = nullptr;
};

// The image's own block-transfer rows onto a destination without alpha (GLibBg::Blt type 0).
struct TransferRowSlots {
    // Source without alpha at opacity 1-254: every byte d + 2 × floor((s − d) × o × 128 / 65536).
    RowKernelOpacity fade = nullptr;
    // Straight source alpha at opacity 255: alpha 0 keeps d, alpha 255 copies the whole pixel,
    // otherwise colour s × a / 256 + d × (256 − a) / 256 with fourth byte 0.
    RowKernel alphaBlend = nullptr;
    // The same, but alpha 255 copies the colour with fourth byte 0 (the scaled walks).
    RowKernel alphaBlendScaled = nullptr;
    // Straight source alpha at opacity 1-254: weights W = a' × o / 256, V = 255 − W.
    RowKernelOpacity alphaBlendOpacity = nullptr;
};

// The image's own rectangle fills at opacity 1-254 (GLibBg::FillRect): the colour laid over
// every pixel, each rule dividing by 255 exactly (pixel_ops).
struct FillRowSlots {
    // Destination without alpha, normal and smooth types: FadeColourKeepAlpha.
    FillKernelOpacity fade = nullptr;
    // Destination without alpha, additive type: AddColourKeepAlpha.
    FillKernelOpacity add = nullptr;
    // Destination with alpha, any type: BlendColourArgb.
    FillKernelOpacity blendArgb = nullptr;
};

struct PixelKernelTable {
    BlendRowSlots blendRows[kBlendTypeCount];
    // BltCopy modes 1 (colour, destination alpha kept) and 2 (alpha only).
    RowKernel copyRows[2] = {};
    ScaledSpanSlots scaledSpans[kBlendTypeCount];
    BlurSlots blur;
    TransferRowSlots transferRows;
    FillRowSlots fillRows;
    FormatKernelSlots formats;
    SpanKernelSlots spanKernels;
    // The nearest samples of the quadrilateral transfer's opaque copies.
    QuadGather quadGather = nullptr;
};

// The table every dispatcher reads; filled by SetupPixelKernels before the first image exists.
extern PixelKernelTable g_pixelKernels;

// The feature word the vector forms were chosen by (a copy of CpuFeatureFlags, or the
// assumed MMX-only word when the probe failed).
extern uint32_t KernelCpuFlags;

// Runs the whole set-up once (probe, plain forms, lookup tables, vector forms); later calls
// do nothing. The first GLibBg construction calls it.
void SetupPixelKernels();
// Set-up steps.
void FillGenericKernels();
void InitKernelTables();
void OverrideMmxKernels();

// Kernel families built outside this library (the further kernels of kernels/) join the
// set-up here: each adds its plain forms to the table, then the vector forms the feature
// word allows (null when it has none). A family registered after the set-up is applied at
// once; registering one family twice changes nothing.
struct KernelFamily {
    void (*fillPlain)(PixelKernelTable& table);
    void (*overrideVector)(PixelKernelTable& table, uint32_t cpuFlags);
};
void RegisterKernelFamily(const KernelFamily& family);

// Test switch: true refills every slot with its plain form only; false restores the forms
// the processor allows.
void ForcePlainKernels(bool plain);

// The box blur's kernels fill the blur slots (defined with the box blur): the plain forms,
// then the vector forms the feature word allows.
void FillGenericBlurKernels(BlurSlots& slots);
void OverrideBlurKernels(BlurSlots& slots, uint32_t cpuFlags);
