/*
 * Checks additive transfers against scalar models that recompute each pixel from two colour
 * weights, A for the destination and B for the source. Whole-image calls go through Blt, which
 * fixes A at white and takes B from its opacity, or through BltTone, which is given both; the row
 * kernels are also driven directly on random rows. Random cases work out the expected pixels
 * before the transfer, because it overwrites the destination.
 */
#include "imaging/additive_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging_test_support.h"

namespace {

using imaging_test::Lane;
using imaging_test::MakeImage;
using imaging_test::PixelSource;

// min(255, s × B / 256 + d × A / 256) per colour byte, fourth byte 0.
uint32_t ToneModel(uint32_t d, uint32_t s, uint32_t colourA, uint32_t colourB) {
    uint32_t out = 0;
    // Each product is truncated before the two are added: s = d = 255 with A = B = 128 gives 127 +
    // 127 = 254, where one division of the sum would give 255.
    for (int lane = 0; lane < 3; ++lane)
        out |= std::min(255u, Lane(s, lane) * Lane(colourB, lane) / 256 + Lane(d, lane) * Lane(colourA, lane) / 256)
               << (8 * lane);
    return out;
}

// With source alpha a: the weights built for (A, B) from a' = a, or 256 at 255.
uint32_t ToneAlphaModel(uint32_t d, uint32_t s, uint32_t colourA, uint32_t colourB) {
    const uint32_t a = s >> 24;
    // Going on with weight 0 would give v = 255, take one step off each nonzero colour byte and
    // clear the fourth byte, so the pixel is returned whole.
    if (a == 0) return d;
    // 256 makes the division exact, so a fully opaque pixel gets w = B and v = A; with 255, B =
    // 128 would shrink to 127.
    const uint32_t weight = a == 255 ? 256 : a;
    uint32_t out = 0;
    for (int lane = 0; lane < 3; ++lane) {
        const uint32_t w = weight * Lane(colourB, lane) / 256;
        const uint32_t v = 255 - weight * (255 - Lane(colourA, lane)) / 256;
        out |= std::min(255u, Lane(s, lane) * w / 256 + Lane(d, lane) * v / 256) << (8 * lane);
    }
    return out;
}

TEST(AdditiveTransferTest, BlackSourceStillDarkensByOneStep) {
    ref_ptr<GLibBg> src = MakeImage(2, 1, 0);
    src->GetBits()[0] = 0x00000000u;
    src->GetBits()[1] = 0x00FFFFFFu;
    ref_ptr<GLibBg> dst = MakeImage(2, 1, 0);
    dst->GetBits()[0] = 0xFF80017Fu;
    dst->GetBits()[1] = 0x00000000u;
    EXPECT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, nullptr, nullptr, kBgBltAdditive), kGOk);
    EXPECT_EQ(dst->GetBits()[0], 0x007F007Eu);  // d × 255 / 256; the fourth byte becomes 0
    EXPECT_EQ(dst->GetBits()[1], 0x00FEFEFEu);  // white onto black: 255 × 255 / 256
}

TEST(AdditiveTransferTest, TransparentSourcePixelLeavesTheDestination) {
    ref_ptr<GLibBg> src = MakeImage(1, 1, 1);
    src->GetBits()[0] = 0x00FFFFFFu;
    ref_ptr<GLibBg> dst = MakeImage(1, 1, 0);
    dst->GetBits()[0] = 0x12345678u;
    ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, nullptr, nullptr, kBgBltAdditive), kGOk);
    EXPECT_EQ(dst->GetBits()[0], 0x12345678u);
}

TEST(AdditiveTransferTest, BltPassesItsOpacityAsTheSourceColour) {
    PixelSource pixels(31);
    for (uint8_t srcAlpha : {0, 1}) {
        for (uint32_t o : {255u, 128u, 1u}) {
            ref_ptr<GLibBg> src = MakeImage(9, 4, srcAlpha);
            ref_ptr<GLibBg> dst = MakeImage(9, 4, 0);
            for (int i = 0; i < 36; ++i) {
                src->GetBits()[i] = pixels.Next();
                dst->GetBits()[i] = pixels.Next();
            }
            std::vector<uint32_t> expected(dst->GetBits(), dst->GetBits() + 36);
            // Multiplying by 0x010101 copies the opacity into the three colour bytes, 128 giving
            // 0x808080. A stays white, so a lower opacity dims the source but not the destination.
            for (int i = 0; i < 36; ++i)
                expected[i] = srcAlpha ? ToneAlphaModel(expected[i], src->GetBits()[i], 0xFFFFFF, o * 0x010101u)
                                       : ToneModel(expected[i], src->GetBits()[i], 0xFFFFFF, o * 0x010101u);
            ASSERT_EQ(dst->Blt(src.Get(), 0, 0, o, nullptr, nullptr, nullptr, kBgBltAdditive), kGOk);
            EXPECT_EQ(std::vector<uint32_t>(dst->GetBits(), dst->GetBits() + 36), expected)
                << "alpha " << int(srcAlpha) << " opacity " << o;
        }
    }
}

TEST(AdditiveTransferTest, ToneRowsFollowTheirColourPair) {
    // The middle pair has six different weights, so a kernel that mixed up channels or swapped A
    // with B would show.
    const uint32_t pairs[][2] = {{0x00FFFFFF, 0x00808080}, {0x00402010, 0x00FF7F01}, {0x00000000, 0x00FFFFFF}};
    for (const auto& pair : pairs) {
        imaging_test::CheckRandomRows(
            [&](uint32_t* d, const uint32_t* s, int32_t n) { ToneRow(d, s, n, pair[0], pair[1]); },
            [&](uint32_t d, uint32_t s) { return ToneModel(d, s, pair[0], pair[1]); }, 41);
        AlphaWeightTable weights;
        weights.Prepare(pair[0], pair[1]);
        imaging_test::CheckRandomRows(
            [&](uint32_t* d, const uint32_t* s, int32_t n) { ToneRowAlpha(d, s, n, weights); },
            [&](uint32_t d, uint32_t s) { return ToneAlphaModel(d, s, pair[0], pair[1]); }, 43);
    }
}

TEST(AdditiveTransferTest, ToneTransferTakesAnyColourPair) {
    ref_ptr<GLibBg> src = MakeImage(2, 2, 0);
    ASSERT_EQ(src->Fill(0x00FF8040u, nullptr), kGOk);
    ref_ptr<GLibBg> dst = MakeImage(2, 2, 0);
    ASSERT_EQ(dst->Fill(0x00204060u, nullptr), kGOk);
    ASSERT_EQ(dst->BltTone(src.Get(), 0, 0, 0x00000000u, 0x00800080u, nullptr, nullptr, nullptr), kGOk);
    // With A = 0 nothing of the destination remains: 0xFF, 0x80 and 0x40 at weight 128 become
    // 0x7F, 0x40 and 0x20.
    EXPECT_EQ(dst->GetBits()[3], ToneModel(0x00204060u, 0x00FF8040u, 0, 0x00800080u));
}

// Scaled additive transfers sample then advance, as the normal transfer onto an opaque image.
TEST(AdditiveTransferTest, ScaledTransferSamplesThenAdvances) {
    ref_ptr<GLibBg> src = MakeImage(2, 1, 0);
    src->GetBits()[0] = 0x00000010u;
    src->GetBits()[1] = 0x00000020u;
    ref_ptr<GLibBg> dst = MakeImage(4, 1, 0);
    const GSize doubled{4, 1};
    ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, &doubled, nullptr, kBgBltAdditive), kGOk);
    const uint32_t* d = dst->GetBits();
    // The first source column serves three pixels, since the step is taken only after each sample;
    // 16 × 255 / 256 = 15 and 32 × 255 / 256 = 31.
    EXPECT_EQ((std::vector<uint32_t>{d[0], d[1], d[2], d[3]}), (std::vector<uint32_t>{0x0F, 0x0F, 0x0F, 0x1F}));
}

TEST(AdditiveTransferTest, ClipsToBothImages) {
    ref_ptr<GLibBg> src = MakeImage(4, 4, 0);
    ASSERT_EQ(src->Fill(0x00FFFFFFu, nullptr), kGOk);
    ref_ptr<GLibBg> dst = MakeImage(4, 4, 0);
    const GRect clip{-10, -10, 100, 100};
    const GRect beyond{-2, -2, 8, 8};
    // The source rectangle starts two pixels before the image and is placed at (-2, -2), so source
    // pixel (0, 0) meets destination pixel (0, 0) and the whole image is covered.
    ASSERT_EQ(dst->Blt(src.Get(), -2, -2, 255, &beyond, nullptr, &clip, kBgBltAdditive), kGOk);
    EXPECT_EQ(dst->GetBits()[0], 0x00FEFEFEu);
    EXPECT_EQ(dst->GetBits()[15], 0x00FEFEFEu);
}

}  // namespace
