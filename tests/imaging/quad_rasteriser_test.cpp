/*
 * Tests how a quadrilateral is turned into horizontal spans. Rasterise collects the spans as a set
 * of pixels and fails on a repeat, and InsideCentres finds the expected set by testing every pixel
 * centre in the clip. Further cases cover shared edges, crossed corners, very large coordinates
 * and the source positions handed out with each span.
 */
#include "imaging/quad_rasteriser.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace {

using Covered = std::set<std::pair<int32_t, int32_t>>;  // (x, y)

Covered Rasterise(const GPoint (&corners)[4], const GRect& clip) {
    Covered covered;
    // No source corners are given, as only the coverage matters here. emplace reports false for a
    // pixel already in the set, which exposes overlapping spans.
    ForEachQuadSpan(corners, nullptr, clip, [&](const QuadSpan& s) {
        for (int32_t i = 0; i < s.count; ++i) EXPECT_TRUE(covered.emplace(s.x + i, s.y).second) << "drawn twice";
    });
    return covered;
}

// Pixels whose centre lies inside the convex quadrilateral TL, TR, BR, BL (the test shapes keep
// every centre off the edges), inside clip.
Covered InsideCentres(const GPoint (&c)[4], const GRect& clip) {
    // Corners arrive as TL, TR, BL, BR; swapping the last two gives a walk around the outline
    // instead of across it.
    const GPoint ring[4] = {c[0], c[1], c[3], c[2]};
    Covered inside;
    for (int32_t y = clip.top; y < clip.bottom; ++y) {
        for (int32_t x = clip.left; x < clip.right; ++x) {
            int positive = 0, negative = 0;
            for (int i = 0; i < 4; ++i) {
                const GPoint& a = ring[i];
                const GPoint& b = ring[(i + 1) % 4];
                // Coordinates are doubled so that the centre, x + 0.5, becomes the whole number 2x
                // + 1. For the rectangle from (2, 3) to (9, 8), pixel (2, 3) gives 14, 130, 126
                // and 10, all positive, so it is inside.
                const int64_t cross = (int64_t(b.x - a.x) * 2) * (2 * y + 1 - 2 * a.y) -
                                      (int64_t(b.y - a.y) * 2) * (2 * x + 1 - 2 * a.x);
                positive += cross > 0;
                negative += cross < 0;
            }
            // Either sign will do, provided all four agree, so both windings count. A centre
            // exactly on an edge gives zero and is left out.
            if (positive == 4 || negative == 4) inside.emplace(x, y);
        }
    }
    return inside;
}

struct QuadCase {
    const char* name;
    GPoint corners[4];  // TL, TR, BL, BR
};

// Convex shapes whose edges each have one odd and one even extent (or are axis-aligned), so
// that no pixel centre lies on an edge.
const QuadCase kShapes[] = {
    {"rotated square", {{10, 1}, {18, 6}, {5, 9}, {13, 14}}},
    {"same square, other winding", {{10, 1}, {5, 9}, {18, 6}, {13, 14}}},
    {"trapezoid", {{3, 3}, {20, 3}, {1, 12}, {24, 12}}},
    {"sliver", {{0, 0}, {30, 1}, {1, 2}, {31, 3}}},
    {"diamond", {{12, 0}, {24, 7}, {0, 7}, {12, 14}}},
    {"axis-aligned rectangle", {{2, 3}, {9, 3}, {2, 8}, {9, 8}}},
};

TEST(QuadRasteriserTest, CoversExactlyThePixelsWhoseCentresLieInside) {
    // The second clip cuts through the shapes, so spans must also be trimmed correctly on each
    // side.
    for (const GRect clip : {GRect{0, 0, 40, 20}, GRect{8, 4, 15, 12}}) {
        for (const QuadCase& q : kShapes) EXPECT_EQ(Rasterise(q.corners, clip), InsideCentres(q.corners, clip)) << q.name;
    }
}

TEST(QuadRasteriserTest, SharedEdgesAreDrawnOnce) {
    // Two quadrilaterals meeting along a slanted edge cover the union without gaps or overlap.
    const GPoint left[4] = {{0, 0}, {8, 0}, {0, 10}, {5, 10}};
    const GPoint right[4] = {{8, 0}, {16, 0}, {5, 10}, {16, 10}};
    const GRect clip{0, 0, 16, 10};
    const Covered a = Rasterise(left, clip), b = Rasterise(right, clip);
    for (const auto& p : a) EXPECT_EQ(b.count(p), 0u);
    // The two sets are disjoint and lie inside the 16 by 10 clip, so a total of 160 means that no
    // pixel is missing.
    EXPECT_EQ(a.size() + b.size(), 160u);
}

TEST(QuadRasteriserTest, SecondHighestCornerOppositeTheTopDrawsNothing) {
    // The top corner is TL and the next highest, (5, 2), is BR, diagonally opposite it.
    const GPoint bowtie[4] = {{0, 0}, {10, 10}, {0, 10}, {5, 2}};
    EXPECT_TRUE(Rasterise(bowtie, GRect{0, 0, 20, 20}).empty());
}

TEST(QuadRasteriserTest, HugeCornersStayInsideTheClip) {
    const int32_t far = 1 << 30;
    // The corners lie up to 2^31 apart, more than a signed 32-bit difference can hold, yet all 12
    // * 9 = 108 pixels must be covered.
    const GPoint corners[4] = {{-far, -far}, {far, -far + 7}, {-far + 3, far}, {far, far}};
    const GRect clip{0, 0, 12, 9};
    EXPECT_EQ(Rasterise(corners, clip).size(), 108u);
    const GPoint extreme[4] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX},
                               {INT32_MAX, INT32_MAX}};
    EXPECT_EQ(Rasterise(extreme, clip).size(), 108u);
}

TEST(QuadRasteriserTest, SourcePositionsAreTakenAtPixelCentres) {
    const GPoint square[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    const GPoint doubled[4] = {{0, 0}, {20, 0}, {0, 20}, {20, 20}};
    // The source is twice the size, so one pixel step moves u by 2. Row 3 has its centre at 3.5,
    // which maps to v = 7, and v stays constant along a span because the square is not rotated.
    ForEachQuadSpan(square, doubled, GRect{0, 0, 10, 10}, [](const QuadSpan& s) {
        const int64_t one = int64_t(1) << kQuadFractionBits;
        EXPECT_EQ(s.x, 0);
        EXPECT_EQ(s.count, 10);
        EXPECT_EQ(s.u, one);                    // centre 0.5 doubled
        EXPECT_EQ(s.v, (2 * s.y + 1) * one);
        EXPECT_EQ(s.du, 2 * one);
        EXPECT_EQ(s.dv, 0);
    });
}

}  // namespace
