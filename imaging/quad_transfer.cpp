#include "imaging/clamp_int32.h"
#include "imaging/fill_pixel_ops.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/pixel_ops.h"
#include "imaging/quad_rasteriser.h"

namespace {

// Nearest source samples along each span; samples outside the source image leave the
// destination pixel as it is. The source position moves along a line, so the samples
// inside the image are one run: its ends are found first, and run(span, first, end, d) draws
// it without a test per pixel, d the span's first destination pixel.
template <class RunFn>
void ForEachQuadRun(const GPoint dst[4], const GPoint src[4], const GRect& clip, uint32_t* const* dstRows,
                    IGBg& source, RunFn run) {
    const uint64_t width = uint64_t(source.GetRect()->right);
    const uint64_t height = uint64_t(source.GetRect()->bottom);
    ForEachQuadSpan(dst, src, clip, [&](const QuadSpan& s) {
        const auto inside = [&](int32_t i) {
            return uint64_t((s.u + i * s.du) >> kQuadFractionBits) < width &&
                   uint64_t((s.v + i * s.dv) >> kQuadFractionBits) < height;
        };
        int32_t first = 0, end = s.count;
        while (first < end && !inside(first)) ++first;
        while (end > first && !inside(end - 1)) --end;
        if (first < end) run(s, first, end, dstRows[s.y] + s.x);
    });
}

template <class Op>
void TransferQuad(const GPoint dst[4], const GPoint src[4], const GRect& clip, uint32_t* const* dstRows,
                  IGBg& source, Op op) {
    const uint32_t* const* srcRows = source.GetLines();
    ForEachQuadRun(dst, src, clip, dstRows, source, [&](const QuadSpan& s, int32_t first, int32_t end, uint32_t* d) {
        int64_t u = s.u + first * s.du, v = s.v + first * s.dv;
        if (s.dv == 0) {
            const uint32_t* row = srcRows[v >> kQuadFractionBits];
            for (int32_t i = first; i < end; ++i, u += s.du) op(d[i], row[u >> kQuadFractionBits]);
            return;
        }
        for (int32_t i = first; i < end; ++i, u += s.du, v += s.dv)
            op(d[i], srcRows[v >> kQuadFractionBits][u >> kQuadFractionBits]);
    });
}

// Rows one pitch apart from the first pixel on: the samples can then be gathered by offset.
bool HasEvenRows(IGBg& source) {
    const uint32_t* const* rows = source.GetLines();
    const int32_t height = source.GetRect()->bottom;
    const ptrdiff_t pitch = source.GetPitch() / 4;
    return rows[0] == source.GetBits() && rows[height - 1] == source.GetBits() + (height - 1) * pitch;
}

// The copies of an opaque source: each sample with the bits of set added.
void CopyQuad(const GPoint dst[4], const GPoint src[4], const GRect& clip, uint32_t* const* dstRows, IGBg& source,
              uint32_t set) {
    const QuadGather gather = g_pixelKernels.quadGather;
    const uint32_t* const* rows = source.GetLines();
    const int32_t pitch = source.GetPitch() / 4;
    ForEachQuadRun(dst, src, clip, dstRows, source, [&](const QuadSpan& s, int32_t first, int32_t end, uint32_t* d) {
        gather(d + first, end - first, rows, pitch, s.u + first * s.du, s.v + first * s.dv, s.du, s.dv, set);
    });
}

}  // namespace

GResult GLibBg::BltQuad(IGBg* source, const GPoint* srcCorners, const GPoint* dstCorners, uint32_t opacity,
                        const GRect* clip, uint8_t /*spanFlag: spans are sampled at pixel centres either way*/,
                        int32_t type) {
    AssertWritable();
    const uint32_t o = opacity & 0xFF;
    if (o == 0) return kGOk;
    const bool alphaDst = alpha_ == 1;
    if (!alphaDst && type != kBgBltNormal && type != kBgBltAdditive && type != kBgBltSmooth) return kGFail;
    if (!source || !srcCorners || !dstCorners) return kGFail;
    if (!bits_ || !source->GetBits()) return kGOk;
    const GRect k = IntersectRect(clip ? *clip : rect_, rect_);
    if (k.IsEmpty()) return kGOk;
    const bool srcAlpha = source->HasAlpha() != 0;
    const bool opaque = o == 255;
    const auto run = [&](auto op) { TransferQuad(dstCorners, srcCorners, k, rows_.data(), *source, op); };
    using namespace pixel_ops;
    // The plain copies (below, when the rows are not evenly spaced) go through the gather kernel.
    if (opaque && !srcAlpha && (alphaDst || type != kBgBltAdditive) && HasEvenRows(*source)) {
        CopyQuad(dstCorners, srcCorners, k, rows_.data(), *source, alphaDst ? 0xFF000000u : 0u);
        return kGOk;
    }
    if (alphaDst) {
        if (srcAlpha && opaque) run([](uint32_t& d, uint32_t s) { BlendPixelArgb(d, s); });
        else if (srcAlpha) run([o](uint32_t& d, uint32_t s) { BlendPixelArgbOpacity(d, s, o); });
        else if (opaque) run([](uint32_t& d, uint32_t s) { CopyColourOpaque(d, s); });
        else run([o](uint32_t& d, uint32_t s) { BlendColourArgb(d, s, o); });
    } else if (type == kBgBltAdditive) {
        if (srcAlpha) run([o](uint32_t& d, uint32_t s) { AddPixelKeepAlpha(d, s, o); });
        else run([o](uint32_t& d, uint32_t s) { AddColourKeepAlpha(d, s, o); });
    } else {
        if (srcAlpha && opaque) run([](uint32_t& d, uint32_t s) { d = Lerp(d, s, Alpha(s)); });
        else if (srcAlpha) run([o](uint32_t& d, uint32_t s) { BlendPixelKeepAlpha(d, s, o); });
        else if (opaque) run([](uint32_t& d, uint32_t s) { d = s; });
        else run([o](uint32_t& d, uint32_t s) { FadeColourKeepAlpha(d, s, o); });
    }
    return kGOk;
}

GResult GLibBg::BltQuadEx(IGBg* source, const GRect* srcRect, const GPoint* dstCorners, uint32_t opacity,
                          const GRect* clip, int32_t type) {
    AssertWritable();
    if (!source || !dstCorners) return kGFail;
    const GRect r = srcRect ? *srcRect : *source->GetRect();
    const GPoint srcCorners[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
    const GPoint& tl = dstCorners[0];
    const GPoint& tr = dstCorners[1];
    const GPoint& bl = dstCorners[2];
    const GPoint corners[4] = {tl, tr, bl,
                               {ClampToInt32(int64_t(tr.x) + bl.x - tl.x), ClampToInt32(int64_t(tr.y) + bl.y - tl.y)}};
    return BltQuad(source, srcCorners, corners, opacity, clip, 0, type);
}
