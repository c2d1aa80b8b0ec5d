#pragma once
#include <cstdint>

#include "imaging/geometry.h"

// The scan-line rasteriser of the quadrilateral transfers and fill. Positions are fixed point
// with 19 fractional bits, held in 64 bits so that no extent of 32-bit corners overflows.
inline constexpr int kQuadFractionBits = 19;

// One run of covered pixels of a destination row, already cut to the clip rectangle, with the
// source position (fixed point) at the centre of its first pixel and the step per pixel.
struct QuadSpan {
    int32_t y;
    int32_t x;
    int32_t count;
    int64_t u;
    int64_t v;
    int64_t du;
    int64_t dv;
};

class QuadSpanSink {
public:
    virtual void DrawSpan(const QuadSpan& span) = 0;

protected:
    ~QuadSpanSink() = default;
};

// Rasterises the destination quadrilateral with corners in the order top-left, top-right,
// bottom-left, bottom-right, and hands every covered run inside clip to the sink. The corners
// are sorted by row into up to three bands; spans run from edge A to edge B, chosen from the
// top corner's two neighbours by the sign of their cross product. Rows and pixels are
// sampled at their centres: a pixel is covered when its centre lies on or right of edge A and
// left of edge B, and src (the matching source corners, or null for a fill) is interpolated
// along the edges and across the span at those centres, so that mapping a rectangle onto
// an equal one reproduces it pixel for pixel. A quadrilateral whose second-highest corner is
// opposite its top corner (not convex) draws nothing.
void RasteriseQuad(const GPoint dst[4], const GPoint* src, const GRect& clip, QuadSpanSink& sink);

// RasteriseQuad with a callable taking each QuadSpan.
template <class SpanFn>
void ForEachQuadSpan(const GPoint dst[4], const GPoint* src, const GRect& clip, SpanFn&& drawSpan) {
    struct Sink final : QuadSpanSink {
        explicit Sink(SpanFn& fn) : fn(fn) {}
        void DrawSpan(const QuadSpan& span) override { fn(span); }
        SpanFn& fn;
    } sink(drawSpan);
    RasteriseQuad(dst, src, clip, sink);
}
