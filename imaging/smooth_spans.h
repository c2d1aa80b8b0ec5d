#pragma once
#include <cstdint>

// Rows of the smooth transfer. Each destination pixel interpolates four source pixels: the
// columns left and right of its sample in the upper and the lower source row, by the 8-bit
// fractions fx (per pixel) and fy (per row), with the byte-lane rules of pixel_ops.h:
//   no source alpha, opacity 255:    L(L(TL, TR, fx), L(BL, BR, fx), fy), all four bytes
//   no source alpha, opacity 1-254:  SampleBilinearBlend
//   source alpha, opacity 255:       SampleBilinearOver (fourth byte 0)
//   source alpha, opacity 1-254:     SampleBilinearOverOpacity
// Without source alpha the horizontal step of a source row does not depend on the
// destination, so it runs once per source row (SmoothHorizontalRow) and each destination row
// mixes two such rows (SmoothVerticalRow). Those rows hold each pixel's four saturated bytes
// widened to 16-bit lanes (blue lowest), the form the vector lanes compute in. With
// source alpha every corner is first laid over the destination pixel, so those spans take
// the four corners themselves.
// The plain forms compute lane by lane; the vector forms (suffix Mmx) run the same
// arithmetic in 16-bit SSE2 lanes and give the same results.

// The sample of one destination column: the two source columns (already clamped to the
// source image) and the horizontal fraction.
struct SmoothColumn {
    int32_t left;
    int32_t right;
    uint32_t fx;
};

// One pixel in four 16-bit lanes.
using SmoothLanes = uint64_t;

using SmoothHorizontalRow = void (*)(SmoothLanes* out, int32_t count, const uint32_t* src, const SmoothColumn* columns);
// dst = L(top, bottom, fy), or with an opacity below 255 L(dst, L(top, bottom, fy), opacity).
using SmoothVerticalRow = void (*)(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom,
                                   uint32_t fy, uint32_t opacity);
using SmoothOverSpan = void (*)(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                                const SmoothColumn* columns, uint32_t fy, uint32_t opacity);

struct SmoothKernels {
    SmoothHorizontalRow horizontal;
    SmoothVerticalRow vertical;       // opacity 255
    SmoothVerticalRow verticalBlend;  // opacity 1-254
    SmoothOverSpan over;              // source alpha, opacity 255
    SmoothOverSpan overOpacity;       // source alpha, opacity 1-254
};

void SmoothRowHorizontal(SmoothLanes* out, int32_t count, const uint32_t* src, const SmoothColumn* columns);
void SmoothRowVertical(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom, uint32_t fy,
                       uint32_t opacity);
void SmoothRowVerticalBlend(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom,
                            uint32_t fy, uint32_t opacity);
void SmoothSpanOver(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                    const SmoothColumn* columns, uint32_t fy, uint32_t opacity);
void SmoothSpanOverOpacity(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                           const SmoothColumn* columns, uint32_t fy, uint32_t opacity);

void SmoothRowHorizontalMmx(SmoothLanes* out, int32_t count, const uint32_t* src, const SmoothColumn* columns);
void SmoothRowVerticalMmx(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom,
                          uint32_t fy, uint32_t opacity);
void SmoothRowVerticalBlendMmx(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom,
                               uint32_t fy, uint32_t opacity);
void SmoothSpanOverMmx(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                       const SmoothColumn* columns, uint32_t fy, uint32_t opacity);
void SmoothSpanOverOpacityMmx(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                              const SmoothColumn* columns, uint32_t fy, uint32_t opacity);

// The kernels in the form the processor allows (plain when the kernel table was forced to its
// plain forms).
const SmoothKernels& SelectSmoothKernels();
