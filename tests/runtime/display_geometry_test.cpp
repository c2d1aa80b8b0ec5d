#include "runtime/display_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
void PrintTo(const Rect& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
}  // namespace platform

namespace {

TEST(DisplayGeometryTest, LetterboxCentresTheLargestPictureOfTheModesAspect) {
    struct Case {
        GSize client, mode;
        GRect want;
    };
    const Case cases[] = {
        {{800, 600}, {800, 600}, {0, 0, 800, 600}},       // windowed: the whole client
        {{1000, 600}, {800, 600}, {100, 0, 900, 600}},    // bars left and right
        {{800, 700}, {800, 600}, {0, 50, 800, 650}},      // bars above and below
        {{1920, 1080}, {800, 600}, {240, 0, 1680, 1080}}, // a desktop-sized full screen
        {{801, 601}, {800, 600}, {0, 0, 801, 600}},       // divisions truncate
        {{0, 0}, {800, 600}, {0, 0, 0, 0}},               // minimised
        {{640, 480}, {0, 0}, {0, 0, 640, 480}},           // no mode yet
    };
    for (const Case& c : cases) EXPECT_EQ(LetterboxRect(c.client, c.mode), c.want) << c.client.width << "x" << c.client.height;
}

TEST(DisplayGeometryTest, MergeBoundsBothRectanglesEmptyOrNot) {
    EXPECT_EQ(MergeRect({0, 0, 10, 10}, {20, 5, 30, 40}), (GRect{0, 0, 30, 40}));
    EXPECT_EQ(MergeRect({}, {20, 5, 30, 40}), (GRect{0, 0, 30, 40}));
    EXPECT_EQ(MergeRect({1, 2, 3, 4}, {7, 7, 7, 9}), (GRect{1, 2, 7, 9}));
}

struct BlitCase {
    const char* name;
    GRect view;
    GSize surface;
    GRect copy;
    bool white;
    GRect source, destination;
    std::vector<GRect> strips;
};

TEST(DisplayGeometryTest, BlitPlansCopyStretchAndFillTheUncoveredStrips) {
    const GSize mode{800, 600};
    const GRect all{0, 0, 800, 600};
    const BlitCase cases[] = {
        {"whole view copies the copy rectangle", {0, 0, 800, 600}, mode, {10, 20, 30, 40}, false, {10, 20, 30, 40}, {10, 20, 30, 40}, {}},
        {"view moved right and down", {100, 50, 900, 650}, mode, all, false, {100, 50, 800, 600}, {0, 0, 700, 550},
         {{0, 550, 800, 600}, {700, 0, 800, 550}}},
        {"strips limited to the copy rectangle", {100, 50, 900, 650}, mode, {650, 500, 750, 600}, false,
         {750, 550, 800, 600}, {650, 500, 700, 550}, {{650, 550, 750, 600}, {700, 500, 750, 550}}},
        {"view moved left", {-100, 0, 700, 600}, mode, all, false, {0, 0, 700, 600}, {100, 0, 800, 600}, {{0, 0, 100, 600}}},
        {"view outside the destination", {900, 0, 1700, 600}, mode, all, true, {}, all, {}},
        {"half-size view stretched twice", {0, 0, 400, 300}, mode, {0, 0, 10, 10}, false, {0, 0, 400, 300}, all, {}},
        {"stretched view partly off the surface", {-100, -50, 300, 250}, mode, all, false, {0, 0, 300, 250},
         {200, 100, 800, 600}, {{0, 0, 800, 100}, {0, 100, 200, 600}}},
        {"stretched strips limited to the copy rectangle", {-100, -50, 300, 250}, mode, {0, 0, 50, 50}, false,
         {0, 0, 300, 250}, {200, 100, 800, 600}, {{0, 0, 50, 50}}},
        // 800 / 300 = 2.6666667f: 2.67 truncates to 2 and -2.67 to -2 (toward zero, not down).
        {"float factors truncate toward zero", {-1, 0, 299, 600}, {298, 600}, all, false, {0, 0, 298, 600},
         {2, 0, 798, 600}, {{0, 0, 2, 600}, {798, 0, 800, 600}}},
        {"stretched view off the surface", {1000, 0, 1400, 300}, mode, all, true, {}, all, {}},
    };
    for (const BlitCase& c : cases) {
        const BlitPlan plan = PlanBlit(c.view, mode, c.surface, c.copy);
        EXPECT_EQ(plan.white, c.white) << c.name;
        EXPECT_EQ(plan.destination, c.destination) << c.name;
        if (!c.white) {
            EXPECT_EQ(plan.source, c.source) << c.name;
        }
        EXPECT_EQ(plan.blackStrips, c.strips) << c.name;
    }
}

TEST(DisplayGeometryTest, MappedCoordinatesKeepEveryPixelAtEqualExtentsAndFloorOtherwise) {
    // A letterbox as large as the view: every client row and column names its own view
    // pixel (a single-precision ratio turned 356 of 600 into 355).
    for (const int32_t extent : {600, 800}) {
        for (int32_t v = 0; v < extent; ++v)
            ASSERT_EQ(MapCoordinate(v, 0, extent, 0, extent), v) << v << " of " << extent;
    }
    struct Case {
        const char* name;
        int32_t value, fromStart, fromExtent, toStart, toExtent, want;
    };
    const Case cases[] = {
        {"moved: the letterbox's first column is the view's", 100, 100, 800, 0, 800, 0},
        {"twice as large: two client pixels to a view pixel", 599, 0, 1200, 0, 600, 299},
        {"a bar left of the letterbox stays outside the view", 99, 100, 1600, 0, 800, -1},
        {"from the view into a letterbox 1.8 times as large", 7, 0, 800, 240, 1440, 252},
        {"a view that does not start at 0", 10, 0, 800, -100, 400, -95},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapCoordinate(c.value, c.fromStart, c.fromExtent, c.toStart, c.toExtent), c.want) << c.name;
}

TEST(DisplayGeometryTest, ReversibleMappingReadsBackOntoAsLargeASpanAndFloorsOntoASmallerOne) {
    // Onto a letterbox at least as large, every view pixel, and one in a bar before the view,
    // lands on a client pixel that the mapping back turns into the same view pixel.
    for (const int32_t extent : {800, 801, 1001, 1600}) {
        for (int32_t v = -1; v < 800; ++v) {
            const int32_t client = MapCoordinateReversibly(v, 0, 800, 50, extent);
            ASSERT_EQ(MapCoordinate(client, 50, extent, 0, 800), v) << v << " onto " << extent;
        }
    }
    // Onto a smaller one some view pixels have no client pixel of their own: each takes the
    // one that holds its corner (the last view pixel the last client pixel, not one past it).
    EXPECT_EQ(MapCoordinateReversibly(7, 0, 800, 0, 600), 5);
    EXPECT_EQ(MapCoordinateReversibly(799, 0, 800, 0, 600), 599);
}

TEST(DisplayGeometryTest, AspectIsKeptByLoweringTheMovedEdge) {
    struct Case {
        GSize proposed, mode;
        bool byWidth;
        GSize want;
    };
    const Case cases[] = {
        {{803, 600}, {800, 600}, true, {800, 600}},    // the right edge dragged three pixels
        {{1000, 620}, {800, 600}, true, {1000, 750}},  // the width decides the height
        {{803, 700}, {800, 600}, false, {932, 699}},   // the bottom edge: the height decides
        {{640, 480}, {640, 480}, true, {640, 480}},
        {{1001, 500}, {1280, 720}, true, {992, 558}},  // 16:9 needs a width divisible by 16
        {{3, 1}, {800, 600}, true, {0, 0}},            // nothing whole above zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeepAspect(c.proposed, c.mode, c.byWidth), c.want) << c.proposed.width << "x" << c.proposed.height;
    }
}

TEST(DisplayGeometryTest, DisplayModeChoicePrefersTheDepthAndNeverALargerLaterMode) {
    using Mode = platform::DisplayMode;
    struct Case {
        const char* name;
        std::vector<Mode> modes;
        int32_t depth;
        std::optional<Mode> want;
    };
    const Case cases[] = {
        {"16 then 32 bits picks 32; a larger later mode does not replace it",
         {{800, 600, 16, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}}, 32, Mode{800, 600, 32, 60}},
        {"a later, less preferred mode does not replace", {{1024, 768, 32, 60}, {800, 600, 16, 60}}, 32,
         Mode{1024, 768, 32, 60}},
        {"a later preferred but larger mode does not replace", {{800, 600, 32, 60}, {1024, 768, 16, 60}}, 16,
         Mode{800, 600, 32, 60}},
        {"a later preferred smaller mode replaces", {{1024, 768, 16, 60}, {800, 600, 32, 60}}, 32, Mode{800, 600, 32, 60}},
        {"24 bits prefers 24 over 32", {{800, 600, 24, 60}, {800, 600, 32, 60}}, 24, Mode{800, 600, 24, 60}},
        {"no mode large enough", {{640, 480, 32, 60}, {800, 480, 32, 60}}, 32, std::nullopt},
        {"8-bit and unlisted depths are refused", {{800, 600, 8, 60}, {800, 600, 15, 60}}, 32, std::nullopt},
        {"another requested depth takes any mode above 8 bits", {{800, 600, 8, 60}, {800, 600, 15, 60}}, 15,
         Mode{800, 600, 15, 60}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseDisplayMode(c.modes, 800, 600, c.depth), c.want) << c.name;
}

}  // namespace
