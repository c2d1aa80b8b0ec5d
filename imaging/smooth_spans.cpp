/*
 * Computes the rows of a bilinear transfer pixel by pixel and picks between these plain forms and
 * the vector ones. Without source alpha the work is split: SmoothRowHorizontal must have filled
 * the lanes of both source rows before a vertical row function mixes them into dst. With source
 * alpha the span functions take all four corners through ForEachSample in one pass. The vector
 * forms hand their leftover pixels to these functions, so a change in arithmetic here must be made
 * there too.
 */
#include "imaging/smooth_spans.h"

#include "imaging/blur_kernels.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/pixel_ops.h"

namespace {

template <class Sample>
inline void ForEachSample(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                          const SmoothColumn* columns, Sample sample) {
    for (int32_t i = 0; i < count; ++i) {
        const SmoothColumn& c = columns[i];
        sample(dst[i], upper[c.left], upper[c.right], lower[c.left], lower[c.right], c.fx);
    }
}

// Byte k moves to the 16 bits starting at bit 16k: 0x80402010 becomes 0x0080004000200010.
SmoothLanes WidenLanes(uint32_t p) {
    SmoothLanes lanes = 0;
    for (int lane = 0; lane < 4; ++lane) lanes |= SmoothLanes((p >> (8 * lane)) & 0xFF) << (16 * lane);
    return lanes;
}

uint32_t NarrowLanes(SmoothLanes lanes) {
    uint32_t p = 0;
    for (int lane = 0; lane < 4; ++lane) p |= uint32_t((lanes >> (16 * lane)) & 0xFF) << (8 * lane);
    return p;
}

}  // namespace

void SmoothRowHorizontal(SmoothLanes* out, int32_t count, const uint32_t* src, const SmoothColumn* columns) {
    for (int32_t i = 0; i < count; ++i)
        out[i] = WidenLanes(pixel_ops::Lerp(src[columns[i].left], src[columns[i].right], columns[i].fx));
}

void SmoothRowVertical(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom, uint32_t fy,
                       uint32_t) {
    for (int32_t i = 0; i < count; ++i) dst[i] = pixel_ops::Lerp(NarrowLanes(top[i]), NarrowLanes(bottom[i]), fy);
}

// Opacity 255 has its own function because the last mix would not reach its target even at full
// weight: going from 0 to 255 gives 2 × floor(255 × 255 × 128 / 65536) = 254.
void SmoothRowVerticalBlend(uint32_t* dst, int32_t count, const SmoothLanes* top, const SmoothLanes* bottom,
                            uint32_t fy, uint32_t opacity) {
    for (int32_t i = 0; i < count; ++i)
        dst[i] = pixel_ops::Lerp(dst[i], pixel_ops::Lerp(NarrowLanes(top[i]), NarrowLanes(bottom[i]), fy), opacity);
}

void SmoothSpanOver(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                    const SmoothColumn* columns, uint32_t fy, uint32_t) {
    ForEachSample(dst, count, upper, lower, columns,
                  [fy](uint32_t& d, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx) {
                      pixel_ops::SampleBilinearOver(d, tl, tr, bl, br, fx, fy);
                  });
}

void SmoothSpanOverOpacity(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                           const SmoothColumn* columns, uint32_t fy, uint32_t opacity) {
    ForEachSample(dst, count, upper, lower, columns,
                  [fy, opacity](uint32_t& d, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx) {
                      pixel_ops::SampleBilinearOverOpacity(d, tl, tr, bl, br, fx, fy, opacity);
                  });
}

// Looks at the kernel table on each call, so a switch of the table shows only in later calls; a
// reference already returned keeps naming the same static set.
const SmoothKernels& SelectSmoothKernels() {
    static constexpr SmoothKernels kPlain{SmoothRowHorizontal, SmoothRowVertical, SmoothRowVerticalBlend, SmoothSpanOver,
                                          SmoothSpanOverOpacity};
    static constexpr SmoothKernels kVector{SmoothRowHorizontalMmx, SmoothRowVerticalMmx, SmoothRowVerticalBlendMmx,
                                           SmoothSpanOverMmx, SmoothSpanOverOpacityMmx};
    // The smooth rows follow the form the kernel table's blur slots were given, so the
    // table's switch to plain forms covers them too.
    return g_pixelKernels.blur.middleSpan16 == BlurMiddleSpan16Mmx ? kVector : kPlain;
}
