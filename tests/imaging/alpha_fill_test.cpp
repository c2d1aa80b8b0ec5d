/*
 * Checks FillAlpha, which paints one colour into a destination through the alpha of a stencil
 * image placed at an offset. StencilModel recomputes single pixels, and the random case applies it
 * to a copy of the destination taken before the call. A stencil without alpha fills its whole
 * placement with the exact colour, unless it carries a user value, which makes the call fail with
 * a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/error_report.h"
#include "imaging_test_support.h"

namespace {

using imaging_test::Lane;
using imaging_test::MakeImage;
using imaging_test::PixelSource;

// Weight k = A × o / 256; colour bytes min(255, c × k / 256 + d × (256 − k) / 256); fourth byte 0.
uint32_t StencilModel(uint32_t d, uint32_t stencil, uint32_t colour, uint32_t o) {
    // k peaks at 255 × 255 / 256 = 254, so even full alpha and opacity leave the destination a
    // weight of 2.
    const uint32_t k = (stencil >> 24) * o / 256;
    uint32_t out = 0;
    for (int lane = 0; lane < 3; ++lane)
        out |= std::min(255u, Lane(colour, lane) * k / 256 + Lane(d, lane) * (256 - k) / 256) << (8 * lane);
    return out;
}

TEST(AlphaFillTest, PaintsTheColourThroughTheStencilAlpha) {
    ref_ptr<GLibBg> stencil = MakeImage(2, 1, 1);
    // The stencil colours run against the alphas, white at 0 and black at 255, to show that they
    // do not enter the result.
    stencil->GetBits()[0] = 0x00FFFFFFu;
    stencil->GetBits()[1] = 0xFF000000u;
    ref_ptr<GLibBg> dst = MakeImage(2, 1, 0);
    ASSERT_EQ(dst->Fill(0x7F804020u, nullptr), kGOk);
    EXPECT_EQ(dst->FillAlpha(stencil.Get(), 0, 0, 0x00FF8000u, 255, nullptr, nullptr, nullptr), kGOk);
    EXPECT_EQ(dst->GetBits()[0], 0x00804020u);  // alpha 0: colour kept, fourth byte 0
    // Alpha 255 at opacity 255 weighs 254: c × 254 / 256 + d × 2 / 256.
    EXPECT_EQ(dst->GetBits()[1], uint32_t((255 * 254 / 256 + 0x80 * 2 / 256) << 16 | (0x80 * 254 / 256 + 0x40 * 2 / 256) << 8 |
                                          (0x20 * 2 / 256)));
}

TEST(AlphaFillTest, RandomStencilsPlacedLikeATransfer) {
    PixelSource pixels(61);
    for (uint32_t o : {255u, 128u, 3u}) {
        ref_ptr<GLibBg> stencil = MakeImage(5, 4, 1);
        ref_ptr<GLibBg> dst = MakeImage(8, 6, 1);  // the destination's own alpha does not matter
        for (int i = 0; i < 20; ++i) stencil->GetBits()[i] = pixels.Next();
        for (int i = 0; i < 48; ++i) dst->GetBits()[i] = pixels.Next();
        std::vector<uint32_t> expected(dst->GetBits(), dst->GetBits() + 48);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 5; ++x) {
                // Stencil pixel (x, y) lands at (x + 3, y + 2); 5 + 3 = 8 and 4 + 2 = 6, so it
                // ends flush with the far edges. Pixels outside keep their random values, fourth
                // byte included.
                uint32_t& d = expected[size_t(y + 2) * 8 + x + 3];
                d = StencilModel(d, stencil->GetBits()[y * 5 + x], 0x00336699u, o);
            }
        ASSERT_EQ(dst->FillAlpha(stencil.Get(), 3, 2, 0x00336699u, o, nullptr, nullptr, nullptr), kGOk);
        EXPECT_EQ(std::vector<uint32_t>(dst->GetBits(), dst->GetBits() + 48), expected) << "opacity " << o;
    }
}

TEST(AlphaFillTest, OpaqueStencilFillsItsPlacement) {
    ref_ptr<GLibBg> stencil = MakeImage(2, 3, 0);
    ref_ptr<GLibBg> dst = MakeImage(5, 5, 0);
    EXPECT_EQ(dst->FillAlpha(stencil.Get(), 1, 1, 0x00FEDCBAu, 255, nullptr, nullptr, nullptr), kGOk);
    // 0xFE stays 0xFE here; a blend at weight 254 would have left 0xFE × 254 / 256 = 252.
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(dst->GetBits()[y * 5 + x], (x >= 1 && x < 3 && y >= 1 && y < 4) ? 0x00FEDCBAu : 0u);
}

TEST(AlphaFillTest, OpaqueStencilWithUserValueIsRefused) {
    std::vector<std::string> shown;
    SetMessageBoxHandler([&](const std::string& text, const std::string&, MessageBoxKind) {
        shown.push_back(text);
        return true;
    });
    ref_ptr<GLibBg> stencil = MakeImage(2, 2, 0);
    stencil->SetUserData(7);
    ref_ptr<GLibBg> dst = MakeImage(2, 2, 0);
    EXPECT_EQ(dst->FillAlpha(stencil.Get(), 0, 0, 0x00FFFFFFu, 255, nullptr, nullptr, nullptr), kGFail);
    // The handler refers to the local shown, so it is removed before that vector goes away.
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"FillAlpha:Can't use  this method"});
    EXPECT_EQ(dst->GetBits()[0], 0u);
}

}  // namespace
