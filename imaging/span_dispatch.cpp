#include "imaging/span_dispatch.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/blend_type.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/premultiplied_ops.h"

namespace {

// Rectangle arithmetic runs in 64 bits so that no caller value can overflow it.
struct Rect64 {
    int64_t left, top, right, bottom;
};

Rect64 Widen(const GRect& r) { return {r.left, r.top, r.right, r.bottom}; }

uint32_t* RowAt(const KernelSurface& s, int64_t x, int64_t y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(s.bits) + y * s.pitch) + x;
}

// Cuts the source rectangle to the source image (moving the position with its left and top
// edges), then to the destination image. False when nothing remains.
bool ClipUnscaled(const KernelSurface& dst, int64_t& x, int64_t& y, const KernelSurface& src, Rect64& s) {
    if (!dst.bits || !src.bits) return false;
    if (s.left < 0) {
        x -= s.left;
        s.left = 0;
    }
    s.right = std::min<int64_t>(s.right, src.width);
    if (s.left >= s.right) return false;
    if (s.top < 0) {
        y -= s.top;
        s.top = 0;
    }
    s.bottom = std::min<int64_t>(s.bottom, src.height);
    if (s.top >= s.bottom) return false;
    if (x < 0) {
        s.left -= x;
        x = 0;
    }
    if (x + (s.right - s.left) > dst.width) s.right -= x + (s.right - s.left) - dst.width;
    if (s.left >= s.right) return false;
    if (y < 0) {
        s.top -= y;
        y = 0;
    }
    if (y + (s.bottom - s.top) > dst.height) s.bottom -= y + (s.bottom - s.top) - dst.height;
    return s.top < s.bottom;
}

bool CopyRows(const KernelSurface& dst, int64_t x, int64_t y, const KernelSurface& src, Rect64 s, int32_t mode) {
    if (!ClipUnscaled(dst, x, y, src, s)) return false;
    const int32_t width = static_cast<int32_t>(s.right - s.left);
    int64_t rows = s.bottom - s.top;
    uint8_t* dstRow = reinterpret_cast<uint8_t*>(RowAt(dst, x, y));
    const uint8_t* srcRow = reinterpret_cast<const uint8_t*>(RowAt(src, s.left, s.top));
    int64_t dstPitch = dst.pitch;
    int64_t srcPitch = src.pitch;
    if (dst.bits == src.bits && s.top < y) {
        // Inside one image with the destination below the source: bottom row first.
        dstRow += (rows - 1) * dstPitch;
        srcRow += (rows - 1) * srcPitch;
        dstPitch = -dstPitch;
        srcPitch = -srcPitch;
    }
    RowKernel kernel = nullptr;
    if (mode == 1 || mode == 2) kernel = g_pixelKernels.copyRows[mode - 1];
    else if (mode != 3) return true;
    for (; rows > 0; --rows, dstRow += dstPitch, srcRow += srcPitch) {
        if (kernel) kernel(reinterpret_cast<uint32_t*>(dstRow), reinterpret_cast<const uint32_t*>(srcRow), width);
        else std::memmove(dstRow, srcRow, size_t(width) * 4);
    }
    return true;
}

bool DrawUnscaled(const KernelSurface& dst, int64_t x, int64_t y, const KernelSurface& src, Rect64 s,
                  int32_t blendType, uint32_t opacity, uint8_t dstAlpha) {
    opacity = std::min<uint32_t>(opacity, 255);
    if (opacity == 255 && blendType == kBlendCopy && !dstAlpha) return CopyRows(dst, x, y, src, s, 3);
    if (opacity == 0) return false;
    if (!ClipUnscaled(dst, x, y, src, s)) return false;
    if (static_cast<uint32_t>(blendType) >= kBlendTypeCount || blendType == kBlendNone) return true;
    const BlendRowSlots& slots = g_pixelKernels.blendRows[blendType];
    const int mode = DestinationMode(dstAlpha);
    const RowKernel plain = slots.plain[mode];
    const RowKernelOpacity withOpacity = slots.opacity[mode];
    // A kernel the table names but this build has not filled in: nothing can be drawn.
    if (opacity == 255 ? !plain : !withOpacity) return false;
    const int32_t width = static_cast<int32_t>(s.right - s.left);
    uint8_t* dstRow = reinterpret_cast<uint8_t*>(RowAt(dst, x, y));
    const uint8_t* srcRow = reinterpret_cast<const uint8_t*>(RowAt(src, s.left, s.top));
    for (int64_t rows = s.bottom - s.top; rows > 0; --rows, dstRow += dst.pitch, srcRow += src.pitch) {
        uint32_t* d = reinterpret_cast<uint32_t*>(dstRow);
        const uint32_t* sp = reinterpret_cast<const uint32_t*>(srcRow);
        if (opacity == 255) plain(d, sp, width);
        else withOpacity(d, sp, width, opacity);
    }
    return true;
}

// The blend types a scaled transfer has spans for: those of the kernel library, and the
// overlay, whose nearest spans imaging adds so that a scaled overlay draws. Other types draw
// nothing when scaled and still report success; an empty span slot of these reports failure.
bool HasScaledSpans(int32_t blendType) {
    switch (blendType) {
    case kBlendCopy:
    case kBlendOpaqueCopy:
    case kBlendAlpha:
    case kBlendOverArgb:
    case kBlendPremulOver:
    case kBlendPremulOverArgb:
    case kBlendAlphaOverArgb:
    case kBlendOpaqueOverArgb:
    case kBlendWeightedOverlay:
        return true;
    default:
        return false;
    }
}

// One axis of a scaled transfer after mirroring and clipping.
struct Axis {
    int64_t first = 0;  // first destination column (or row)
    int64_t count = 0;  // destination pixels drawn
    int64_t start = 0;  // source position of the first, 16.16
    int64_t step = 0;   // 16.16, negative when mirrored
    int64_t srcExtent = 0;
    int64_t dstExtent = 0;
};

// Mirrors, then starts the walk at the clip edge. dLo/dHi and sLo/sHi are the rectangle's
// edges as given; clipLo/clipHi the clip already cut to the destination; srcLimit the image
// extent, to which the normalised source span is cut.
bool SetUpAxis(Axis& a, int64_t dLo, int64_t dHi, int64_t sLo, int64_t sHi, int64_t clipLo, int64_t clipHi,
               int64_t srcLimit, int64_t& boundLo, int64_t& boundHi, bool wholeSource) {
    bool mirrored = false;
    if (dHi < dLo) {
        std::swap(dLo, dHi);
        mirrored = !mirrored;
    }
    if (sHi < sLo) {
        std::swap(sLo, sHi);
        mirrored = !mirrored;
    }
    sLo = std::max<int64_t>(sLo, 0);
    sHi = std::min<int64_t>(sHi, srcLimit);
    if (sLo >= sHi) return false;
    a.srcExtent = sHi - sLo;
    a.dstExtent = dHi - dLo;
    boundLo = wholeSource ? 0 : sLo;
    boundHi = wholeSource ? srcLimit : sHi;
    const int64_t step = a.srcExtent * 65536 / a.dstExtent;
    const int64_t skipped = clipLo > dLo ? clipLo - dLo : 0;
    a.first = dLo + skipped;
    if (mirrored) {
        a.step = -step;
        a.start = sHi * 65536 - 1 + skipped * a.step;
    } else {
        a.step = step;
        a.start = sLo * 65536 + skipped * step;
    }
    a.count = std::min(dHi, clipHi) - a.first;
    return a.count > 0;
}

// Vertical interpolation of one column: upper + ((lower − upper) × f) >> 8 per channel.
uint32_t InterpolateVertically(uint32_t upper, uint32_t lower, uint32_t f) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t u = int32_t((upper >> shift) & 0xFF);
        const int32_t l = int32_t((lower >> shift) & 0xFF);
        out |= uint32_t(u + (((l - u) * int32_t(f)) >> 8)) << shift;
    }
    return out;
}

struct ScaledJob {
    const KernelSurface* src;
    uint32_t* dst;
    int32_t dstPitch;
    Axis x, y;
    int64_t boundLeft, boundTop, boundRight, boundBottom;
    uint32_t opacity;
};

void RunNearest(const ScaledJob& job, NearestSpan span, NearestSpanOpacity spanOpacity) {
    uint8_t* dstRow = reinterpret_cast<uint8_t*>(job.dst);
    int64_t y = job.y.start;
    for (int64_t row = 0; row < job.y.count; ++row, y += job.y.step, dstRow += job.dstPitch) {
        const uint32_t* srcRow = RowAt(*job.src, 0, y >> 16);
        uint32_t* d = reinterpret_cast<uint32_t*>(dstRow);
        const int32_t n = static_cast<int32_t>(job.x.count);
        if (span) span(d, n, srcRow, job.x.start, job.x.step);
        else spanOpacity(d, n, srcRow, job.x.start, job.x.step, job.opacity);
    }
}

// Moves the start half a step so that the samples sit centred over the source.
int64_t CentreStart(const Axis& a) {
    const int64_t srcFixed = a.srcExtent * 65536;
    if (a.step >= 0) return a.start + (srcFixed - a.step * (a.dstExtent - 1) - 65536) / 2;
    return a.start + a.step - (a.step * (a.dstExtent - 1) + srcFixed - 65536) / 2;
}

// The horizontal passes of source rows, each made once and kept while destination rows still
// fall on it: a destination row then needs only the vertical lerp of two passes. A pass is the
// copy span between the row and itself (the vertical lerp of a pixel with itself is the
// pixel), so it comes in each of the copy span's forms and gives the samples' own top and
// bottom lerps bit for bit.
class HorizontalPasses {
public:
    HorizontalPasses(BilinearSpan copy, int32_t count, int64_t x, int64_t step)
        : copy_(copy), count_(count), x_(x), step_(step) {
        // The vertical span reads one pixel past the last, at weight 0.
        for (Pass& p : passes_) p.pixels.assign(size_t(count) + 1, 0);
    }
    // The pass of a source row; `other` is the row the same destination row needs beside it.
    const uint32_t* Of(const uint32_t* row, const uint32_t* other) {
        Pass* spare = nullptr;
        for (Pass& p : passes_) {
            if (p.row == row) return p.pixels.data();
            if (p.row != other) spare = &p;
        }
        spare->row = row;
        copy_(spare->pixels.data(), count_, row, row, 0, x_, step_);
        return spare->pixels.data();
    }

private:
    struct Pass {
        const uint32_t* row = nullptr;
        std::vector<uint32_t> pixels;
    };
    BilinearSpan copy_;
    int32_t count_;
    int64_t x_, step_;
    Pass passes_[2];
};

// The blend's span lays each destination row's samples between its two passes over the row,
// at a whole-pixel step from column 0 so that each sample is a pass pixel as it is.
void RunBilinear(const ScaledJob& job, BilinearSpan copy, BilinearSpan span, BilinearSpanOpacity spanOpacity,
                 bool composeEdges) {
    const int64_t x0 = CentreStart(job.x);
    const int64_t leftLimit = job.boundLeft * 65536;
    const int64_t rightLimit = (job.boundRight - 1) * 65536;
    const int32_t n = static_cast<int32_t>(job.x.count);
    auto isEdge = [&](int32_t i) {
        const int64_t x = x0 + i * job.x.step;
        return x < leftLimit || x >= rightLimit;
    };
    int32_t first = 0;
    while (first < n && isEdge(first)) ++first;
    int32_t last = n - 1;
    while (last >= first && isEdge(last)) --last;
    HorizontalPasses passes(copy, std::max(last - first + 1, 0), x0 + first * job.x.step, job.x.step);
    uint8_t* dstRow = reinterpret_cast<uint8_t*>(job.dst);
    int64_t y = CentreStart(job.y);
    for (int64_t row = 0; row < job.y.count; ++row, y += job.y.step, dstRow += job.dstPitch) {
        const int64_t upperIndex = std::clamp<int64_t>(y >> 16, job.boundTop, job.boundBottom - 1);
        const int64_t lowerIndex = std::clamp<int64_t>((y >> 16) + 1, job.boundTop, job.boundBottom - 1);
        const uint32_t* upper = RowAt(*job.src, 0, upperIndex);
        const uint32_t* lower = RowAt(*job.src, 0, lowerIndex);
        const uint32_t f = static_cast<uint32_t>((y >> 8) & 0xFF);
        uint32_t* d = reinterpret_cast<uint32_t*>(dstRow);
        auto edge = [&](int32_t i) {
            const int64_t x = x0 + i * job.x.step;
            const int64_t col = x < leftLimit ? job.boundLeft : job.boundRight - 1;
            const uint32_t v = InterpolateVertically(upper[col], lower[col], f);
            // An opacity reaches the edges as the plain spans apply it (the same per-channel
            // lerp): the copy fades by the opacity raised by its top bit, the premultiplied
            // sample is scaled by the opacity before it is laid over.
            const uint32_t opacity = job.opacity;
            if (composeEdges)
                d[i] = premultiplied::BlendPremulOver(opacity == 255 ? v : InterpolateVertically(0, v, opacity), d[i]);
            else
                d[i] = InterpolateVertically(d[i], v, opacity + (opacity >> 7));
        };
        for (int32_t i = 0; i < first; ++i) edge(i);
        for (int32_t i = std::max(last + 1, first); i < n; ++i) edge(i);
        if (last < first) continue;
        const uint32_t* top = passes.Of(upper, lower);
        const uint32_t* bottom = passes.Of(lower, upper);
        if (span) span(d + first, last - first + 1, top, bottom, f, 0, 65536);
        else spanOpacity(d + first, last - first + 1, top, bottom, f, 0, 65536, job.opacity);
    }
}

}  // namespace

bool BltUnscaled(const KernelSurface& dst, int32_t x, int32_t y, const KernelSurface& src, const GRect& srcRect,
                 int32_t blendType, uint32_t opacity, uint8_t dstAlpha) {
    return DrawUnscaled(dst, x, y, src, Widen(srcRect), blendType, opacity, dstAlpha);
}

bool BltCopy(const KernelSurface& dst, int32_t x, int32_t y, const KernelSurface& src, const GRect& srcRect,
             int32_t mode) {
    return CopyRows(dst, x, y, src, Widen(srcRect), mode);
}

bool BltScaled(const KernelSurface& dst, const GRect& clipRect, const GRect& dstRect, const KernelSurface& src,
               const GRect& srcRect, int32_t blendType, uint32_t opacity, uint8_t dstAlpha, uint32_t scaledMode) {
    Rect64 d = Widen(dstRect);
    Rect64 s = Widen(srcRect);
    const Rect64 clip = Widen(clipRect);
    const int64_t dw = d.right - d.left, dh = d.bottom - d.top;
    const int64_t sw = s.right - s.left, sh = s.bottom - s.top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return false;
    // An axis mirrored in both rectangles is not mirrored at all: normalise it, so equal
    // extents take the unscaled path whichever way they are written.
    if (dw < 0 && sw < 0) {
        std::swap(d.left, d.right);
        std::swap(s.left, s.right);
    }
    if (dh < 0 && sh < 0) {
        std::swap(d.top, d.bottom);
        std::swap(s.top, s.bottom);
    }
    if (d.right - d.left == s.right - s.left && d.bottom - d.top == s.bottom - s.top) {
        int64_t x = d.left, y = d.top;
        if (clip.left > d.left) {
            s.left += clip.left - d.left;
            x = clip.left;
        }
        if (clip.top > d.top) {
            s.top += clip.top - d.top;
            y = clip.top;
        }
        if (d.right > clip.right) s.right -= d.right - clip.right;
        if (d.bottom > clip.bottom) s.bottom -= d.bottom - clip.bottom;
        return DrawUnscaled(dst, x, y, src, s, blendType, opacity, dstAlpha);
    }
    opacity = std::min<uint32_t>(opacity, 255);
    if (opacity == 0 || !dst.bits || !src.bits) return false;
    const Rect64 cut{std::max<int64_t>(clip.left, 0), std::max<int64_t>(clip.top, 0),
                     std::min<int64_t>(clip.right, dst.width), std::min<int64_t>(clip.bottom, dst.height)};
    const bool wholeSource = (scaledMode & kScaledModeWholeSource) != 0;
    ScaledJob job{};
    if (!SetUpAxis(job.x, d.left, d.right, s.left, s.right, cut.left, cut.right, src.width, job.boundLeft,
                   job.boundRight, wholeSource) ||
        !SetUpAxis(job.y, d.top, d.bottom, s.top, s.bottom, cut.top, cut.bottom, src.height, job.boundTop,
                   job.boundBottom, wholeSource))
        return false;
    job.src = &src;
    job.dst = RowAt(dst, job.x.first, job.y.first);
    job.dstPitch = dst.pitch;
    job.opacity = opacity;

    if (!HasScaledSpans(blendType)) return true;
    const ScaledSpanSlots& slots = g_pixelKernels.scaledSpans[blendType];
    const int mode = DestinationMode(dstAlpha);
    const bool bilinear = (blendType == kBlendCopy || blendType == kBlendPremulOver) && mode == 0 &&
                          (scaledMode & kScaledModeSampleMask) >= 1;
    if (bilinear) {
        const BilinearSpan span = opacity == 255 ? slots.bilinear : nullptr;
        const BilinearSpanOpacity spanOpacity = opacity == 255 ? nullptr : slots.bilinearOpacity;
        const BilinearSpan copy = g_pixelKernels.scaledSpans[kBlendCopy].bilinear;
        if ((!span && !spanOpacity) || !copy) return false;
        RunBilinear(job, copy, span, spanOpacity, blendType == kBlendPremulOver);
        return true;
    }
    const NearestSpan span = opacity == 255 ? slots.nearest[mode] : nullptr;
    const NearestSpanOpacity spanOpacity = opacity == 255 ? nullptr : slots.nearestOpacity[mode];
    if (!span && !spanOpacity) return false;
    RunNearest(job, span, spanOpacity);
    return true;
}
