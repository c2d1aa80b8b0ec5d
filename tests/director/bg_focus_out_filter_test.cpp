/*
 * Tests the focus-out blur against a slow, plain calculation of the same result. The filter turns
 * colour bytes into tone values by a table, averages them over a disc around each pixel, and
 * limits the mean to 255. Random pictures of awkward shapes are compared pixel by pixel, and known
 * table values, a uniform grey and the radii 0 and 1 are checked on their own.
 */
#include "director/effects/bg_focus_out_filter.h"

#include <algorithm>
#include <random>

#include "director_fixture.h"

namespace {

using director_test::DirectorFixture;
using director_test::RandomPicture;

class FocusOutTest : public DirectorFixture {
protected:
    static ref_ptr<IGBg> Filtered(IGBg* source, int32_t radius) {
        ref_ptr<IGBg> out(new GLibBg);
        BgFocusOutFilter(source, radius).Apply(out.Get());
        return out;
    }
    // The mean over the disc straight from its definition.
    static uint32_t Direct(IGBg* source, int32_t radius, int32_t x, int32_t y) {
        // Sums the toned channels over the disc and divides by the pixels really counted, so at a
        // border the mean covers only the part inside the picture. The alpha byte of the result
        // stays 0. The radius must be at least 1, since with 0 no pixel is counted.
        int32_t width = 0, height = 0;
        EXPECT_EQ(source->GetSize(&width, &height), kGOk);
        const auto& tone = BgFocusOutFilter::ToneTable();
        uint32_t sums[3] = {}, count = 0;
        for (int32_t dy = -radius; dy <= radius; ++dy) {
            for (int32_t dx = -radius; dx <= radius; ++dx) {
                // The edge is excluded: radius 1 keeps only the centre, and radius 2 keeps the 3
                // by 3 block, because 1+1 is below 4 but 2*2 is not.
                if (dx * dx + dy * dy >= radius * radius) continue;
                if (x + dx < 0 || x + dx >= width || y + dy < 0 || y + dy >= height) continue;
                const uint32_t pixel = source->GetLines()[y + dy][x + dx];
                for (int c = 0; c < 3; ++c) sums[c] += tone[(pixel >> (8 * c)) & 0xFF];
                ++count;
            }
        }
        uint32_t out = 0;
        // Table values go up to 433, so the limit is applied to the mean and not to the single
        // values.
        for (int c = 0; c < 3; ++c) out |= std::min<uint32_t>(255, sums[c] / count) << (8 * c);
        return out;
    }
};

TEST(FocusOutTone, KnownValues) {
    const auto& tone = BgFocusOutFilter::ToneTable();
    for (int i = 0; i <= 27; ++i) EXPECT_EQ(tone[i], 0) << i;
    // From 200 on, the values listed here exceed a byte.
    const std::pair<int, int> known[] = {{40, 26}, {79, 84}, {80, 86}, {128, 143}, {160, 186}, {200, 263}, {255, 433}};
    for (const auto& [i, value] : known) EXPECT_EQ(tone[i], value) << i;
}

// Every pixel, borders and corners included, at radii from one pixel to wider than the
// picture, on pictures narrower and wider than the disc.
TEST_F(FocusOutTest, EqualsTheDirectMeanAtEveryRadiusAndBorder) {
    for (const auto& [width, height] : {std::pair{23, 17}, std::pair{5, 9}, std::pair{1, 12}, std::pair{30, 2}}) {
        const ref_ptr<IGBg> source = RandomPicture(width, height, uint32_t(width * 100 + height));
        // Radius 40 reaches the whole picture from any pixel, even in the 30 by 2 one.
        for (int32_t radius : {1, 2, 3, 4, 7, 12, 40}) {
            const ref_ptr<IGBg> out = Filtered(source.Get(), radius);
            int32_t mismatches = 0;
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    mismatches += out->GetLines()[y][x] != Direct(source.Get(), radius, x, y);
            EXPECT_EQ(mismatches, 0) << width << "x" << height << " radius " << radius;
        }
    }
}

TEST_F(FocusOutTest, UniformGreyAndSmallRadii) {
    const ref_ptr<IGBg> grey = RandomPicture(12, 10, 1);
    for (int32_t y = 0; y < 10; ++y) std::fill_n(grey->GetLines()[y], 12, 0xFF808080u);
    const ref_ptr<IGBg> out = Filtered(grey.Get(), 7);
    // The mean of equal values is the value itself: 0x80 is 128, its tone is 143, and that is
    // 0x8F. Alpha goes from FF to 0.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 12; ++x) ASSERT_EQ(out->GetLines()[y][x], 0x008F8F8Fu) << x << "," << y;

    const ref_ptr<IGBg> source = RandomPicture(6, 5, 2);
    const ref_ptr<IGBg> copy = Filtered(source.Get(), 0);
    const ref_ptr<IGBg> one = Filtered(source.Get(), 1);
    const auto& tone = BgFocusOutFilter::ToneTable();
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const uint32_t pixel = source->GetLines()[y][x];
            // Radius 0 copies the colours without toning them, whereas radius 1 below tones each
            // pixel but mixes in no neighbour.
            EXPECT_EQ(copy->GetLines()[y][x] & 0xFFFFFF, pixel & 0xFFFFFF);
            uint32_t toned = 0;
            for (int c = 0; c < 3; ++c) toned |= std::min<uint32_t>(255, tone[(pixel >> (8 * c)) & 0xFF]) << (8 * c);
            EXPECT_EQ(one->GetLines()[y][x], toned);
        }
    }
}

}  // namespace
