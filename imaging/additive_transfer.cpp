/*
 * Clips the transfer, then runs one of two row functions over what remains, chosen by whether the
 * source has alpha. Both use the same mixing formula and differ only in their weights: the colour
 * pair itself, or table entries looked up by each pixel's source alpha. That table is shared by
 * the whole process and must be prepared for the pair before the rows are walked.
 */
#include "imaging/additive_transfer.h"

#include "imaging/blt_walk.h"
#include "imaging/glib_bg.h"

namespace {

// min(255, s × w / 256 + d × v / 256) in each colour byte; fourth byte 0.
inline uint32_t MixSaturated(uint32_t d, uint32_t s, uint32_t w, uint32_t v) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Each product is shifted down before the sum, so weight 255 is not quite one: 200 × 255 /
        // 256 gives 199.
        const uint32_t c = ((((s >> shift) & 0xFF) * ((w >> shift) & 0xFF)) >> 8) +
                           ((((d >> shift) & 0xFF) * ((v >> shift) & 0xFF)) >> 8);
        // The sum can reach 254 + 254 = 508; without the cap it would carry into the next colour
        // byte.
        out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
}

}  // namespace

void ToneRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t colourA, uint32_t colourB) {
    for (int32_t i = 0; i < count; ++i) dst[i] = MixSaturated(dst[i], src[i], colourB, colourA);
}

void ToneRowAlpha(uint32_t* dst, const uint32_t* src, int32_t count, const AlphaWeightTable& weights) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t a = src[i] >> 24;
        // The skip matters: at alpha 0 the destination weight is at most 255, so mixing would
        // still darken 200 to 199 and clear the fourth byte.
        if (a != 0) dst[i] = MixSaturated(dst[i], src[i], weights.SourceWeight(a), weights.DestinationWeight(a));
    }
}

GResult GLibBg::BltTone(IGBg* source, int32_t x, int32_t y, uint32_t colourA, uint32_t colourB, const GRect* srcRect,
                        const GSize* size, const GRect* clip) {
    AssertWritable();
    if (!source || !bits_ || !source->GetBits()) return kGOk;
    const GRect& srcBounds = *source->GetRect();
    if (!ClipBltNearest(clipInfo_, x, y, srcRect ? *srcRect : srcBounds, srcBounds, size, clip ? *clip : rect_, rect_))
        return kGOk;
    const uint32_t* const* srcRows = source->GetLines();
    if (source->HasAlpha()) {
        AlphaWeightTable& weights = ToneTransferWeights();
        weights.Prepare(colourA, colourB);
        WalkBlt(clipInfo_, rows_.data(), srcRows, ScaledWalk::SampleThenAdvance,
                [&weights](uint32_t* d, const uint32_t* s, int32_t n) { ToneRowAlpha(d, s, n, weights); });
    } else {
        WalkBlt(clipInfo_, rows_.data(), srcRows, ScaledWalk::SampleThenAdvance,
                [colourA, colourB](uint32_t* d, const uint32_t* s, int32_t n) { ToneRow(d, s, n, colourA, colourB); });
    }
    return kGOk;
}
