/*
 * Checks the single-pixel blend, add and interpolation functions against models that spell out the
 * same integer arithmetic, using pseudo-random pixels and a few hand-worked edges. The functions
 * change their destination in place, so the tests keep the original in d and work on a copy. The
 * bilinear samplers have no model of their own: they are compared with chains of Lerp, LerpPixel
 * and BlendPixelKeepAlpha, so a fault in one of those shows first in its own test. Results must
 * match bit for bit, which makes each truncation part of the contract.
 */
#include "imaging/pixel_ops.h"

#include <gtest/gtest.h>

#include "imaging_test_support.h"

using namespace imaging_test;
using namespace pixel_ops;

namespace {

class PixelOpsTest : public ::testing::Test {
protected:
    // The blend functions read lookup tables, so these must be filled before a test body calls
    // one.
    void SetUp() override { InitBlendTables(); }
};

// Models with plain divisions in place of the tables.
uint32_t BlendColourArgbModel(uint32_t d, uint32_t colour, uint32_t a) {
    // The share of the destination's alpha that shows through the colour. With d alpha 128 and a
    // 128 it is 128 * 127 / 255 = 63, giving t = 191 and weights ws = 170 and wd = 84. The
    // truncated weights may add up to less than 255. t cannot pass 255, so it fits the top byte.
    const uint32_t x = (d >> 24) * (255 - a) / 255;
    const uint32_t t = a + x;
    // t is zero only when both alphas are zero; returning here avoids dividing by it and keeps the
    // destination's colour lanes.
    if (t == 0) return d & 0x00FFFFFFu;
    const uint32_t ws = a * 255 / t, wd = x * 255 / t;
    uint32_t out = t << 24;
    for (int lane = 0; lane < 3; ++lane)
        out |= ((Lane(colour, lane) * ws / 255 + Lane(d, lane) * wd / 255) & 0xFF) << (8 * lane);
    return out;
}

uint32_t KeepAlphaModel(uint32_t d, uint32_t s, uint32_t o) {
    // Source alpha and opacity combine first, truncated, and only then weigh the lanes. Alpha 128
    // at opacity 128 gives k = 64; a source lane of 200 over 100 becomes 50 + 74 = 124. The two
    // terms are divided separately, and their sum stays within 255, so no lane carries into the
    // next.
    const uint32_t k = (s >> 24) * o / 255;
    uint32_t out = d & 0xFF000000u;
    for (int lane = 0; lane < 3; ++lane)
        out |= (Lane(s, lane) * k / 255 + Lane(d, lane) * (255 - k) / 255) << (8 * lane);
    return out;
}

uint32_t LerpModel(uint32_t p, uint32_t q, int32_t w) {
    uint32_t out = 0;
    for (int lane = 0; lane < 4; ++lane) {
        const int32_t pc = int32_t(Lane(p, lane));
        // The floored step is doubled after the division, so a lane moves by even amounts. From 10
        // to 20 with w = 16384 the step is floor(2.5) * 2 = 4, giving 14. Going down, flooring can
        // overshoot: from 1 to 0 with w = 128 gives 1 - 2 = -1, which is why the clamp at 0 is
        // needed.
        int32_t v = pc + 2 * FloorDiv((int32_t(Lane(q, lane)) - pc) * w, 65536);
        v = v < 0 ? 0 : v > 255 ? 255 : v;
        out |= uint32_t(v) << (8 * lane);
    }
    return out;
}

TEST_F(PixelOpsTest, BlendColourArgbMatchesItsModelForEveryAlphaPair) {
    PixelSource random(7);
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t da = 0; da < 256; ++da) {
            // The colour's top byte is random too, though the model ignores it, so a function that
            // let it leak into the result would fail.
            const uint32_t colour = random.Next();
            const uint32_t d = da << 24 | (random.Next() & 0x00FFFFFFu);
            uint32_t out = d;
            BlendColourArgb(out, colour, a);
            ASSERT_EQ(out, BlendColourArgbModel(d, colour, a)) << a << " " << da;
        }
    }
}

TEST_F(PixelOpsTest, BlendColourArgbEdges) {
    uint32_t d = Pixel(0, 9, 9, 9);
    BlendColourArgb(d, Pixel(0, 10, 20, 30), 128);
    EXPECT_EQ(d, Pixel(128, 10, 20, 30));  // onto transparent: exactly the colour
    d = Pixel(0, 9, 8, 7);
    BlendColourArgb(d, Pixel(0, 10, 20, 30), 0);
    EXPECT_EQ(d, Pixel(0, 9, 8, 7));
    d = Pixel(77, 1, 2, 3);
    // The alpha comes from the source pixel here. At 255 nothing of the destination's 77 remains,
    // so the source replaces it whole.
    BlendPixelArgb(d, Pixel(255, 40, 50, 60));
    EXPECT_EQ(d, Pixel(255, 40, 50, 60));
}

TEST_F(PixelOpsTest, PixelFormsDeriveTheirAlpha) {
    PixelSource random(8);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t d = random.Next(), s = random.Next(), o = random.Below(256);
        uint32_t out = d;
        BlendPixelArgbOpacity(out, s, o);
        // The effective alpha is opacity times source alpha over 255, truncated before the blend;
        // rounding it any other way would break the match.
        ASSERT_EQ(out, BlendColourArgbModel(d, s, o * (s >> 24) / 255));
        out = d;
        BlendPixelKeepAlpha(out, s, o);
        ASSERT_EQ(out, KeepAlphaModel(d, s, o));
        out = d;
        CopyColourOpaque(out, s);
        ASSERT_EQ(out, s | 0xFF000000u);
        out = d;
        AddPixelKeepAlpha(out, s, o);
        // The source lane is scaled by k before it is added, and the sum saturates at 255 while
        // the destination's top byte stays.
        const uint32_t k = (s >> 24) * o / 255;
        uint32_t expected = d & 0xFF000000u;
        for (int lane = 0; lane < 3; ++lane) {
            const uint32_t v = Lane(d, lane) + Lane(s, lane) * k / 255;
            expected |= (v > 255 ? 255 : v) << (8 * lane);
        }
        ASSERT_EQ(out, expected);
    }
}

TEST_F(PixelOpsTest, KeepAlphaAndAddEdges) {
    uint32_t d = Pixel(0x42, 1, 2, 3);
    BlendPixelKeepAlpha(d, Pixel(255, 200, 150, 100), 255);
    EXPECT_EQ(d, Pixel(0x42, 200, 150, 100));
    d = Pixel(0x42, 250, 10, 255);
    // The colour's own top byte is 0 and it still adds in full, because the strength is the
    // separate argument.
    AddColourKeepAlpha(d, Pixel(0, 100, 100, 100), 255);
    EXPECT_EQ(d, Pixel(0x42, 255, 110, 255));
}

TEST_F(PixelOpsTest, InterpolationMatchesItsModel) {
    PixelSource random(9);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t p = random.Next(), q = random.Next(), f = random.Below(256);
        ASSERT_EQ(Lerp(p, q, f), LerpModel(p, q, int32_t(f * 128)));
        uint32_t lerped = p;
        LerpPixel(lerped, q, f);
        // LerpPixel rounds its weight more coarsely than Lerp: for f = 128 it uses 63 * 256 =
        // 16128 where Lerp uses 16384. It also clears the top byte, so one cannot stand in for the
        // other.
        ASSERT_EQ(lerped, LerpModel(p, q, int32_t((255 * f * 128) >> 16) * 256) & 0x00FFFFFFu);
    }
    uint32_t p = Pixel(0x99, 1, 2, 3);
    LerpPixel(p, Pixel(0xFF, 200, 200, 200), 0);
    EXPECT_EQ(p, Pixel(0, 1, 2, 3));
}

TEST_F(PixelOpsTest, BilinearSamplesFollowTheirComposition) {
    PixelSource random(10);
    for (int i = 0; i < 5000; ++i) {
        const uint32_t d = random.Next(), tl = random.Next(), tr = random.Next(), bl = random.Next(), br = random.Next();
        const uint32_t fx = random.Below(256), fy = random.Below(256), o = random.Below(256);
        uint32_t out = d;
        SampleBilinearBlend(out, tl, tr, bl, br, fx, fy, o);
        // Each row is interpolated across, then the two rows down, then the result towards the
        // destination by opacity. Every step rounds, so another order could give different pixels.
        ASSERT_EQ(out, Lerp(d, Lerp(Lerp(tl, tr, fx), Lerp(bl, br, fx), fy), o));

        // Here the corners are laid over the destination first, each by its own alpha, and
        // interpolated afterwards. The closing LerpPixel leaves the top byte zero.
        auto over = [&](uint32_t p) { return Lerp(d, p, p >> 24); };
        auto lerpPixel = [](uint32_t a, uint32_t b, uint32_t f) {
            LerpPixel(a, b, f);
            return a;
        };
        out = d;
        SampleBilinearOver(out, tl, tr, bl, br, fx, fy);
        ASSERT_EQ(out, lerpPixel(lerpPixel(over(tl), over(tr), fx), lerpPixel(over(bl), over(br), fx), fy));

        auto overOpacity = [&](uint32_t p) {
            uint32_t c = d;
            BlendPixelKeepAlpha(c, p, o);
            return c;
        };
        out = d;
        SampleBilinearOverOpacity(out, tl, tr, bl, br, fx, fy, o);
        ASSERT_EQ(out, lerpPixel(lerpPixel(overOpacity(tl), overOpacity(tr), fx),
                                 lerpPixel(overOpacity(bl), overOpacity(br), fx), fy));
    }
}

}  // namespace
