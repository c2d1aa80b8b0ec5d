// The scaled transfer with the spans of this library in its slots.
#include <gtest/gtest.h>

#include "imaging/span_dispatch.h"
#include "kernel_models.h"
#include "kernel_test_support.h"

using namespace kernel_test;

namespace {

struct Image {
    Image(int32_t w, int32_t h, uint32_t fill) : pixels(size_t(w) * h, fill), surface{pixels.data(), w * 4, w, h} {}
    std::vector<uint32_t> pixels;
    KernelSurface surface;
};

// Every bilinear filter value draws the same picture, whether the transfer is opaque or not.
TEST(ScaledTransferTest, FiltersTwoAndThreeDrawAsFilterOne) {
    PixelSource random(3);
    Image src(5, 4, 0);
    for (uint32_t& p : src.pixels) p = random.Next() | 0xFF000000u;
    for (int32_t type : {int32_t(kBlendCopy), int32_t(kBlendPremulOver)}) {
        for (uint32_t opacity : {255u, 90u}) {
            std::vector<std::vector<uint32_t>> drawn;
            for (uint32_t filter : {1u, 2u, 3u}) {
                Image dst(11, 9, 0x20406080u);
                EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 11, 9}, {0, 0, 11, 9}, src.surface, {0, 0, 5, 4}, type,
                                      opacity, 0, filter));
                drawn.push_back(dst.pixels);
            }
            EXPECT_NE(drawn[0], std::vector<uint32_t>(drawn[0].size(), 0x20406080u)) << type << " " << opacity;
            EXPECT_EQ(drawn[1], drawn[0]) << type << " " << opacity;
            EXPECT_EQ(drawn[2], drawn[0]) << type << " " << opacity;
        }
    }
}

// A uniform source samples to its own colour everywhere, so with an opacity the edge columns
// the driver writes itself must come out as the span's pixels do.
TEST(ScaledTransferTest, BilinearEdgesTakeTheOpacity) {
    imaging_test::ScopedKernelForms plain(true);
    const uint32_t d = 0x30C05010u;
    struct Case {
        int32_t type;
        uint32_t source, opacity, expected;
    };
    const Case kCases[] = {
        {kBlendCopy, 0xFF2080F0u, 200, kernel_models::LerpAll(d, 0xFF2080F0u, 201)},
        {kBlendCopy, 0xFF2080F0u, 255, 0xFF2080F0u},
        {kBlendPremulOver, 0x80402010u, 100, kernel_models::PremulOver(kernel_models::ScaleAll(0x80402010u, 100), d)},
        {kBlendPremulOver, 0x80402010u, 255, kernel_models::PremulOver(0x80402010u, d)},
    };
    for (const Case& c : kCases) {
        Image src(3, 2, c.source), dst(8, 5, d);
        EXPECT_TRUE(
            BltScaled(dst.surface, {0, 0, 8, 5}, {0, 0, 8, 5}, src.surface, {0, 0, 3, 2}, c.type, c.opacity, 0, 1));
        for (uint32_t p : dst.pixels) ASSERT_EQ(p, c.expected) << c.type << " " << c.opacity;
    }
}

}  // namespace
