/*
 * Runs GLibImageEffector::Apply on tiny images with known pixels and checks the size and pixels of
 * the image it hands back for outlines, shadows and body colours. The fixture holds the effector,
 * and its helpers wrap the call and read the result, so a test mainly builds a source and an
 * ImageEffectParams. The EdgeMask tests leave the effector out and call BuildEdgeMask on plain
 * pixel arrays. They compare its masks first with values worked by hand, then, on seeded random
 * pictures, with UnionByTheRule, a slow reference that walks the whole window of each mask pixel.
 */
#include "imaging/glib_image_effector.h"

#include <gtest/gtest.h>

#include "imaging/edge_mask.h"
#include "imaging_test_support.h"

namespace {

using imaging_test::MakeImage;
using imaging_test::Pixel;

class ImageEffectorTest : public imaging_test::ManagerFixture {
protected:
    // EXPECT_EQ does not stop the test, so after a failed call the caller still gets whatever out
    // holds, which may be null.
    ref_ptr<IGBg> Apply(const ImageEffectParams& params, IGBg* source) {
        ref_ptr<IGBg> out;
        EXPECT_EQ(effector->Apply(&params, source, &out), kGOk);
        return out;
    }
    static GSize SizeOf(IGBg* image) { return *image->GetBufferSize(); }
    static uint32_t At(IGBg* image, int32_t x, int32_t y) { return image->GetLines()[y][x]; }
    // The box of pixels of the image whose alpha is not 0.
    static GRect Inked(IGBg* image) {
        // The box starts inside out, so the first inked pixel sets all four sides. Right and
        // bottom lie one past the last inked pixel; an image with no ink returns the inverted box
        // unchanged.
        GRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        const GSize size = SizeOf(image);
        for (int32_t y = 0; y < size.height; ++y)
            for (int32_t x = 0; x < size.width; ++x)
                if (At(image, x, y) >> 24)
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
        return box;
    }

    // The ManagerFixture base is built before this member and destroyed after it, so the interface
    // manager is there for the effector's whole life.
    ref_ptr<GLibImageEffector> effector{new GLibImageEffector};
};

constexpr RgbaColour kRed{255, 0, 0, 255};
constexpr RgbaColour kGreen{0, 255, 0, 255};
constexpr RgbaColour kBlue{0, 0, 255, 255};

TEST_F(ImageEffectorTest, NothingAskedDrawsTheSourceOntoAClearImageOfItsSize) {
    ref_ptr<GLibBg> source = MakeImage(3, 2, 1);
    ASSERT_EQ(source->Fill(Pixel(200, 10, 20, 30), nullptr), kGOk);
    ref_ptr<IGBg> out = Apply(ImageEffectParams{}, source.Get());
    ASSERT_TRUE(out);
    EXPECT_EQ(SizeOf(out.Get()), (GSize{3, 2}));
    EXPECT_TRUE(out->HasAlpha());
    EXPECT_EQ(At(out.Get(), 2, 1), Pixel(200, 10, 20, 30));
}

TEST_F(ImageEffectorTest, EdgeOfTwoAroundOnePixelIsAFullFiveByFiveBlock) {
    ref_ptr<GLibBg> source = MakeImage(1, 1, 1);
    ASSERT_EQ(source->Fill(0xFFFFFFFF, nullptr), kGOk);
    ImageEffectParams params;
    params.edgeMode = 1;
    params.edgeSize = 2;
    params.edge.top = kRed;
    ref_ptr<IGBg> out = Apply(params, source.Get());
    // The outline adds edgeSize on each side: 1 + 2 × 2 = 5. All 25 positions lie within two
    // pixels of the source pixel, corners included, so the outline is a square, with the source
    // drawn over its centre.
    ASSERT_EQ(SizeOf(out.Get()), (GSize{5, 5}));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(At(out.Get(), x, y), x == 2 && y == 2 ? 0xFFFFFFFFu : Pixel(255, 255, 0, 0)) << x << "," << y;
}

TEST_F(ImageEffectorTest, ShadowOffsetPlacesShadowOutlineAndSource) {
    ref_ptr<GLibBg> source = MakeImage(1, 1, 1);
    ASSERT_EQ(source->Fill(0xFFFFFFFF, nullptr), kGOk);
    ImageEffectParams params;
    params.edgeMode = 1;
    params.edgeSize = 1;
    params.edge.top = kRed;
    params.shadowMode = 1;
    params.shadowDx = 3;
    params.shadowDy = -2;
    params.shadow.top = kBlue;
    ref_ptr<IGBg> out = Apply(params, source.Get());
    // The outlined shape is 1 + 2 × 1 = 3 pixels square, and each offset adds its absolute value.
    // A negative dy sends the shadow up, so the outline and the source move down by 2 to keep the
    // shadow's top at row 0.
    ASSERT_EQ(SizeOf(out.Get()), (GSize{3 + 3, 3 + 2}));
    EXPECT_EQ(At(out.Get(), 1, 3), 0xFFFFFFFFu);             // the source at (e, e + 2)
    EXPECT_EQ(At(out.Get(), 0, 2), Pixel(255, 255, 0, 0));   // the outline from (0, 2)
    EXPECT_EQ(At(out.Get(), 5, 0), Pixel(255, 0, 0, 255));   // the shadow from (3, 0)
    // The outline covers columns 0 to 2 and the shadow rows 0 to 2, so neither reaches this corner
    // and it stays clear.
    EXPECT_EQ(At(out.Get(), 5, 4), 0u);
}

TEST_F(ImageEffectorTest, OffsetsWithoutAShadowMoveNothingOutOfTheImage) {
    ref_ptr<GLibBg> source = MakeImage(2, 2, 1);
    ASSERT_EQ(source->Fill(0xFFFFFFFF, nullptr), kGOk);
    ImageEffectParams params;
    params.edgeMode = 1;
    params.edgeSize = 1;
    params.edge.top = kRed;
    // shadowMode keeps its default here. If the offsets still counted, the image would grow by 40
    // each way; the expected size is only 2 + 2 × 1 = 4, with ink up to all four sides.
    params.shadowDx = -40;
    params.shadowDy = -40;
    ref_ptr<IGBg> out = Apply(params, source.Get());
    EXPECT_EQ(SizeOf(out.Get()), (GSize{4, 4}));
    EXPECT_EQ(Inked(out.Get()), (GRect{0, 0, 4, 4}));
}

TEST_F(ImageEffectorTest, OpaqueBodyReplacesTheSourceAndATranslucentOneBlendsOverIt) {
    ref_ptr<GLibBg> source = MakeImage(1, 1, 1);
    ASSERT_EQ(source->Fill(Pixel(255, 0, 255, 0), nullptr), kGOk);
    ImageEffectParams params;
    params.bodyMode = 1;
    params.body.top = kRed;
    EXPECT_EQ(At(Apply(params, source.Get()).Get(), 0, 0), Pixel(255, 255, 0, 0));
    params.body.top = RgbaColour{255, 0, 0, 128};
    // The image returned by Apply is a temporary that lives until the end of the full expression,
    // so the pixel has to be read within this statement.
    const uint32_t mixed = At(Apply(params, source.Get()).Get(), 0, 0);
    EXPECT_EQ(mixed >> 24, 255u);
    // Both red from the body and green from the source must show. The loose bounds leave the exact
    // rounding of the blend open.
    EXPECT_GT((mixed >> 16) & 0xFF, 100u);
    EXPECT_GT((mixed >> 8) & 0xFF, 100u);
    // A gradient body on an opaque source without alpha covers its whole rectangle.
    ref_ptr<GLibBg> opaque = MakeImage(1, 2, 0);
    params.bodyMode = 2;
    params.body = {kRed, kGreen};
    ref_ptr<IGBg> out = Apply(params, opaque.Get());
    EXPECT_EQ(At(out.Get(), 0, 0), Pixel(255, 255, 0, 0));
    // The gradient steps by the difference over the height, not over the height less one. With two
    // rows, red goes 255, 127 and green 0, 127, so the last row stops halfway to kGreen.
    EXPECT_EQ(At(out.Get(), 0, 1), Pixel(255, 127, 127, 0));
}

TEST_F(ImageEffectorTest, RefusesMissingInputsAndHoldsTheEdgeSize) {
    ref_ptr<IGBg> out;
    ImageEffectParams params;
    EXPECT_EQ(effector->Apply(nullptr, MakeImage(1, 1, 1).Get(), &out), kGFail);
    // An image on which Create was never called is refused just like null parameters.
    EXPECT_EQ(effector->Apply(&params, ref_ptr<GLibBg>(new GLibBg).Get(), &out), kGFail);
    ref_ptr<GLibBg> source = MakeImage(1, 1, 1);
    params.edgeMode = 1;
    params.edgeSize = 100000;
    // An edge size above the limit is held at kMaxEdgeSize and a negative one at 0, and the call
    // still succeeds. With −5 the result therefore keeps the source's 1 × 1 size.
    EXPECT_EQ(SizeOf(Apply(params, source.Get()).Get()), (GSize{1 + 2 * kMaxEdgeSize, 1 + 2 * kMaxEdgeSize}));
    params.edgeSize = -5;
    EXPECT_EQ(SizeOf(Apply(params, source.Get()).Get()), (GSize{1, 1}));
}

TEST(EdgeMask, SumSaturatesAndUnionGathersInOrder) {
    // Two pixels of alpha 100 side by side.
    const uint32_t pixels[2] = {100u << 24, 100u << 24};
    const std::vector<uint8_t> sum = BuildEdgeMask(pixels, 2, 1, 1, EdgeMaskRule::kSaturatingSum);
    const std::vector<uint8_t> joined = BuildEdgeMask(pixels, 2, 1, 1, EdgeMaskRule::kUnion);
    // The mask is larger than the picture by the edge on all sides: (2 + 2) × (1 + 2). Its rows
    // are 4 entries long, which is the stride used in the indexes below.
    ASSERT_EQ(sum.size(), 4u * 3u);
    // Mask (2, 1) sees both pixels: 200 summed; the union 100 + (155 × 100 >> 8) = 160.
    EXPECT_EQ(sum[1 * 4 + 2], 200);
    EXPECT_EQ(joined[1 * 4 + 2], 160);
    // Mask (0, 0) sees only pixel (0, 0); (3, 2) only pixel (1, 0).
    EXPECT_EQ(sum[0], 100);
    EXPECT_EQ(joined[2 * 4 + 3], 100);
    const uint32_t opaque[3] = {0xFF000000, 0xFF000000, 0xFF000000};
    // Mask (2, 1) sees all three pixels. Their sum of 765 must stop at 255 instead of wrapping
    // round in a byte.
    EXPECT_EQ(BuildEdgeMask(opaque, 3, 1, 1, EdgeMaskRule::kSaturatingSum)[1 * 5 + 2], 255);
    // With no edge the mask is the alpha itself.
    EXPECT_EQ(BuildEdgeMask(pixels, 2, 1, 0, EdgeMaskRule::kUnion), (std::vector<uint8_t>{100, 100}));
}

// The union rule straight from its words: the box's source pixels row by row, left to right.
std::vector<uint8_t> UnionByTheRule(const std::vector<uint32_t>& pixels, int32_t width, int32_t height, int32_t e) {
    const int32_t maskWidth = width + 2 * e, maskHeight = height + 2 * e;
    std::vector<uint8_t> mask(size_t(maskWidth) * maskHeight);
    for (int32_t y = 0; y < maskHeight; ++y) {
        for (int32_t x = 0; x < maskWidth; ++x) {
            uint32_t o = 0;
            // Mask pixel (x, y) lies over source pixel (x − e, y − e), so the square reaching e
            // pixels each way around it runs from x − 2e to x, and likewise for y.
            for (int32_t sy = y - 2 * e; sy <= y; ++sy) {
                for (int32_t sx = x - 2 * e; sx <= x; ++sx) {
                    // Positions outside the picture must be skipped, not read as alpha 0. A clear
                    // pixel still takes part in the step below and can lower the value: with o =
                    // 100, (255 × 100) >> 8 = 99.
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    const uint32_t a = pixels[size_t(sy) * width + sx] >> 24;
                    // The result depends on the order of the pixels because each step rounds down.
                    // It cannot pass 255, since the second term is at most 255 − a.
                    o = a + (((255 - a) * o) >> 8);
                }
            }
            mask[size_t(y) * maskWidth + x] = uint8_t(o);
        }
    }
    return mask;
}

TEST(EdgeMask, UnionOfRandomPicturesFollowsTheRule) {
    // The fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(49);
    const uint32_t alphas[] = {0, 0, 0, 255, 255, 1, 16, 128, 240, 254};
    for (int32_t round = 0; round < 200; ++round) {
        const int32_t width = 1 + int32_t(random() % 30), height = 1 + int32_t(random() % 12);
        // The edge is at least 1 here; the case without an edge is checked in the test above.
        const int32_t e = 1 + int32_t(random() % 4);
        std::vector<uint32_t> pixels(size_t(width) * height);
        for (uint32_t& pixel : pixels) {
            // One pixel in three gets any alpha at all. The others draw from the list, which
            // favours fully clear and fully opaque pixels and values close to them.
            const uint32_t alpha = random() % 3 == 0 ? random() % 256 : alphas[random() % std::size(alphas)];
            pixel = alpha << 24 | (random() & 0xFFFFFF);
        }
        // Clear rows, as above and below a glyph.
        for (int32_t y = 0; y < height; ++y)
            if (random() % 3 == 0) std::fill_n(pixels.begin() + ptrdiff_t(y) * width, width, random() & 0xFFFFFF);
        ASSERT_EQ(BuildEdgeMask(pixels.data(), width, height, e, EdgeMaskRule::kUnion),
                  UnionByTheRule(pixels, width, height, e))
            << width << "x" << height << " edge " << e;
    }
}

}  // namespace
