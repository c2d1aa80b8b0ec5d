#pragma once
#include <cstdint>

#include "imaging/blend_type.h"

// Slots of the span kernels that no transfer of the imaging library calls: affine spans,
// transition spans, solid colour coverage, row fills and alpha operations. The kernels
// themselves live in kernels/; a count of 0 or less writes nothing in every one of them.

// Affine spans: destination pixel i reads the source at (u + i × du, v + i × dv), 16.16
// positions held in 64 bits as the scaled spans hold theirs; pitch is the source's, in bytes.
using AffineSpan = void (*)(uint32_t* dst, int32_t count, const uint32_t* src, int64_t u, int64_t v, int64_t du,
                            int64_t dv, int32_t pitch);
using AffineSpanOpacity = void (*)(uint32_t* dst, int32_t count, const uint32_t* src, int64_t u, int64_t v, int64_t du,
                                   int64_t dv, int32_t pitch, uint32_t opacity);

// Affine spans of one blend type, laid out as the scaled spans are (indexed by destination
// mode; bilinear only without alpha).
struct AffineSpanSlots {
    AffineSpan nearest[2] = {};
    AffineSpanOpacity nearestOpacity[2] = {};
    AffineSpan bilinear = nullptr;
    AffineSpanOpacity bilinearOpacity = nullptr;
};

// The weights of a rule transition, one per mask value. Its layout belongs to the form of the
// builder that wrote it, so a mask span must be given a table built by the builder slot of
// its own form (the slots switch form together).
struct RuleFactorTable {
    uint32_t entries[256];
};

// Cross-fade of rows a and b into dst by one factor 0-255 (the weight of b).
using CrossFadeKernel = void (*)(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor);
using RuleTableBuilder = void (*)(RuleFactorTable& table, int32_t threshold, int32_t ramp);
using RuleMaskKernel = void (*)(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                                const RuleFactorTable& table, int32_t count);
// Mask values at or above hi copy a, below lo copy b; the rest mix by the table.
using RuleMaskClampedKernel = void (*)(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                                       const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo);

struct TransitionSlots {
    CrossFadeKernel crossFade = nullptr;  // colour mixed, alpha 0
    CrossFadeKernel crossFadeFull = nullptr;
    CrossFadeKernel crossFadeAlphaWeighted = nullptr;
    // The builder and the two mask spans of the processor's form.
    RuleTableBuilder buildTable = nullptr;
    RuleMaskKernel ruleMask = nullptr;
    RuleMaskClampedKernel ruleMaskClamped = nullptr;
    // The plain builder and the mask spans that only exist in the plain form.
    RuleTableBuilder buildPlainTable = nullptr;
    RuleMaskKernel ruleMaskFull = nullptr;
    RuleMaskKernel ruleMaskAlphaWeighted = nullptr;
    RuleMaskClampedKernel ruleMaskClampedFull = nullptr;
    RuleMaskClampedKernel ruleMaskClampedAlphaWeighted = nullptr;
};

// A solid colour painted through one coverage byte per pixel.
using CoverageKernel = void (*)(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);
using CoverageKernelOpacity = void (*)(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour,
                                       uint32_t opacity);
// 8-bit mask to 6-bit coverage by a scale in units of 1/262144 (written, or added to).
using MaskScaleKernel = void (*)(uint8_t* coverage, const uint8_t* mask, int32_t count, uint32_t scale);
// Blurs an 8-bit mask into a 6-bit coverage mask 2 × radius larger each way; false (and
// nothing written) when the destination cannot hold it.
using SoftMaskBuilder = bool (*)(uint8_t* dst, int32_t dstPitch, int32_t dstWidth, int32_t dstRows, const uint8_t* src,
                                 int32_t srcPitch, int32_t srcWidth, int32_t srcRows, int32_t radius,
                                 uint32_t strength);

// How a coverage span treats the destination.
enum CoverageTreatment : int {
    kCoverageColour = 0,     // colour mixed, alpha 0
    kCoverageKeepAlpha = 1,  // colour mixed, alpha kept
    kCoverageOver = 2,       // straight-alpha over through the over tables
    kCoveragePremulOver = 3,
};

struct CoverageSlots {
    CoverageKernel span8[4] = {};  // coverage 0-255, by CoverageTreatment
    CoverageKernelOpacity span8Opacity[4] = {};
    CoverageKernel span64[4] = {};  // coverage 0-64
    CoverageKernelOpacity span64Opacity[4] = {};
    MaskScaleKernel scaleMaskTo64 = nullptr;
    MaskScaleKernel addScaledMask64 = nullptr;  // the soft-mask builder calls it through this slot
    SoftMaskBuilder buildSoftMask64 = nullptr;
};

using FillKernel = void (*)(uint32_t* dst, int32_t count, uint32_t value);
using FillKernelOpacity = void (*)(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
using MaskAlphaKernel = void (*)(uint32_t* row, const uint8_t* mask, int32_t count);
using MaskAlphaKernelOpacity = void (*)(uint32_t* row, const uint8_t* mask, int32_t count, uint32_t opacity);
using RowConvertKernel = void (*)(uint32_t* row, int32_t count);
using FlattenKernel = void (*)(uint32_t* row, uint32_t colour, int32_t count);
// Writes count destination pixels from a source half as long (forwards, or backwards from src).
using DoubleRowKernel = void (*)(uint32_t* dst, int32_t count, const uint32_t* src);
using AverageRowsKernel = void (*)(uint32_t* dst, int32_t count, const uint32_t* a, const uint32_t* b);

struct FillAndAlphaSlots {
    FillKernel fill[2] = {};  // two roles of the whole-value fill
    FillKernel fillColourKeepAlpha = nullptr;
    FillKernel setAlpha = nullptr;
    FillKernelOpacity fillOpacity = nullptr;
    FillKernelOpacity fillOver = nullptr;  // the last argument is the colour's alpha
    FillKernelOpacity fillPremulOver = nullptr;
    FillKernel scaleAlpha = nullptr;
    FillKernel alphaFromColourKey = nullptr;
    MaskAlphaKernel setAlphaFromMask = nullptr;
    MaskAlphaKernel eraseAlphaByMask = nullptr;
    MaskAlphaKernel eraseAlphaByMask64 = nullptr;
    MaskAlphaKernelOpacity eraseAlphaByMaskOpacity = nullptr;
    MaskAlphaKernelOpacity eraseAlphaByMask64Opacity = nullptr;
    RowConvertKernel premultiply = nullptr;
    RowConvertKernel unpremultiply = nullptr;
    FlattenKernel flattenOntoColour = nullptr;
    DoubleRowKernel doubleRow = nullptr;
    DoubleRowKernel doubleRowReverse = nullptr;
    AverageRowsKernel averageRows = nullptr;
};

struct SpanKernelSlots {
    AffineSpanSlots affine[kBlendTypeCount];
    TransitionSlots transitions;
    CoverageSlots coverage;
    FillAndAlphaSlots fillAndAlpha;
};
