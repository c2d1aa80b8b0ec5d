/*
 * Checks the affine span kernels, which step through a source image along a line given by a start
 * (u, v) and a step (du, dv) in 16.16 fixed point. The main test runs each entry of a case table
 * on random lines, then recomputes every pixel by sampling the source at that position and passing
 * the sample to the entry's blend model. Smaller tests pin down exact walks, the bilinear weights
 * at their upper end, and which kernels the selection table holds for the plain and vector forms.
 */
#include "kernels/affine_spans.h"

#include <gtest/gtest.h>

#include "kernel_models.h"
#include "kernel_test_support.h"

using namespace kernel_test;
namespace models = kernel_models::span;
using kernel_models::Raised;

namespace {

using SpanModel = kernel_models::span::Model;

// Nearest; bilinear with both weights raised (plain); bilinear with fu as it is (vector).
enum class Sampling { kNearest, kBilinear, kBilinearVector };

// One kernel with the sampling and blend model that predict its output. Just one of span and
// spanOpacity is set; Run calls whichever it is and drops op for a span without opacity.
struct AffineCase {
    const char* name;
    AffineSpan span = nullptr;
    AffineSpanOpacity spanOpacity = nullptr;
    Sampling sampling = Sampling::kNearest;
    SpanModel model = nullptr;

    void Run(uint32_t* d, int32_t n, const uint32_t* src, int64_t u, int64_t v, int64_t du, int64_t dv, int32_t pitch,
             uint32_t op) const {
        if (span) span(d, n, src, u, v, du, dv, pitch);
        else spanOpacity(d, n, src, u, v, du, dv, pitch, op);
    }
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const AffineCase& c, std::ostream* os) { *os << c.name; }

AffineCase A(const char* name, AffineSpan span, Sampling sampling, SpanModel model) {
    return {name, span, nullptr, sampling, model};
}
AffineCase AO(const char* name, AffineSpanOpacity span, Sampling sampling, SpanModel model) {
    return {name, nullptr, span, sampling, model};
}

constexpr Sampling kN = Sampling::kNearest, kB = Sampling::kBilinear, kBV = Sampling::kBilinearVector;
// A vector entry does not always share the plain entry's expectations. FadeBilinear and
// FadeBilinearMmx use one model and differ only in sampling, while Fade and FadeMmx have different
// models. The names become test names, so they must be unique and hold only characters GoogleTest
// accepts.
const AffineCase kCases[] = {
    A("Copy", AffineSpanCopy, kN, models::Copy),
    A("CopyKeepAlpha", AffineSpanCopyKeepAlpha, kN, models::CopyKeepAlpha),
    A("CopyOpaque", AffineSpanCopyOpaque, kN, models::CopyOpaque),
    A("AlphaBlend", AffineSpanAlphaBlend, kN, models::AlphaBlend),
    A("AlphaBlendKeepAlpha", AffineSpanAlphaBlendKeepAlpha, kN, models::AlphaBlendKeepAlpha),
    A("Over", AffineSpanOver, kN, models::Over),
    A("PremulOver", AffineSpanPremulOver, kN, models::PremulOver),
    A("PremulOverKeepAlpha", AffineSpanPremulOverKeepAlpha, kN, models::PremulOverKeepAlpha),
    A("PremulOverArgb", AffineSpanPremulOverArgb, kN, models::PremulOverArgb),
    A("AlphaOverArgb", AffineSpanAlphaOverArgb, kN, models::AlphaOverArgb),
    AO("Fade", AffineSpanFade, kN, models::Fade),
    AO("FadeKeepAlpha", AffineSpanFadeKeepAlpha, kN, models::FadeKeepAlpha),
    AO("OpaqueOverOpacity", AffineSpanOpaqueOverOpacity, kN, models::OpaqueOverOpacity),
    AO("AlphaBlendOpacity", AffineSpanAlphaBlendOpacity, kN, models::AlphaBlendOpacity),
    AO("AlphaBlendOpacityKeepAlpha", AffineSpanAlphaBlendOpacityKeepAlpha, kN, models::AlphaBlendOpacityKeepAlpha),
    AO("OverOpacity", AffineSpanOverOpacity, kN, models::OverOpacity),
    AO("PremulOverOpacity", AffineSpanPremulOverOpacity, kN, models::PremulOverOpacity),
    AO("PremulOverOpacityKeepAlpha", AffineSpanPremulOverOpacityKeepAlpha, kN, models::PremulOverOpacityKeepAlpha),
    AO("PremulOverArgbOpacity", AffineSpanPremulOverArgbOpacity, kN, models::PremulOverArgbOpacity),
    AO("AlphaOverArgbOpacity", AffineSpanAlphaOverArgbOpacity, kN, models::AlphaOverArgbOpacity),
    AO("OpaqueOverArgbOpacity", AffineSpanOpaqueOverArgbOpacity, kN, models::OpaqueOverArgbOpacity),
    A("CopyBilinear", AffineSpanCopyBilinear, kB, models::Copy),
    A("PremulOverBilinear", AffineSpanPremulOverBilinear, kB, models::PremulOver),
    AO("FadeBilinear", AffineSpanFadeBilinear, kB, models::FadeRaised),
    AO("PremulOverBilinearOpacity", AffineSpanPremulOverBilinearOpacity, kB, models::PremulOverRaisedOpacity),
    AO("FadeMmx", AffineSpanFadeMmx, kN, models::FadeAllChannels),
    A("CopyBilinearMmx", AffineSpanCopyBilinearMmx, kBV, models::Copy),
    AO("FadeBilinearMmx", AffineSpanFadeBilinearMmx, kBV, models::FadeRaised),
    A("PremulOverBilinearMmx", AffineSpanPremulOverBilinearMmx, kBV, models::PremulOverAll),
    AO("PremulOverBilinearOpacityMmx", AffineSpanPremulOverBilinearOpacityMmx, kBV, models::PremulOverRaisedOpacityAll),
};

// A source image with a padded pitch.
struct Source {
    // At counts the pitch in pixels, while the kernels take it in bytes, hence the factor of 4 in
    // Pitch.
    int32_t width, height, pitchPixels;
    std::vector<uint32_t> pixels;
    uint32_t At(int64_t x, int64_t y) const { return pixels[size_t(y * pitchPixels + x)]; }
    int32_t Pitch() const { return pitchPixels * 4; }
};

// The upper 16 bits select the pixel and bits 8 to 15 give the weight: u = 0x1C000 means x = 1, fu
// = 0xC0. Bilinear sampling also reads column x + 1 and row y + 1, even at weight zero, so the
// source must extend one pixel past the last position in both directions.
uint32_t Sample(const Source& src, Sampling sampling, int64_t u, int64_t v) {
    const int64_t x = u >> 16, y = v >> 16;
    if (sampling == Sampling::kNearest) return src.At(x, y);
    const uint32_t fu = uint32_t(u >> 8) & 0xFF, fv = uint32_t(v >> 8) & 0xFF;
    return kernel_models::BilinearSample(src.At(x, y), src.At(x + 1, y), src.At(x, y + 1), src.At(x + 1, y + 1),
                                        sampling == Sampling::kBilinear ? Raised(fu) : fu, Raised(fv));
}

class AffineSpanTest : public ::testing::TestWithParam<AffineCase> {};

TEST_P(AffineSpanTest, MatchesItsModelOnRandomLines) {
    const AffineCase& span = GetParam();
    // Room for the extra column and row that bilinear sampling reads.
    const int32_t spare = span.sampling == Sampling::kNearest ? 0 : 1;
    CheckRandomRows(
        [&](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
            const Walk across = RandomWalk(random, n, spare), down = RandomWalk(random, n, spare);
            // The returned lambda is called after this callback has ended, so it holds the source
            // through a shared pointer. The case itself can be captured by reference because the
            // test parameter outlives the check.
            auto src = std::make_shared<Source>();
            src->width = across.extent;
            src->height = down.extent;
            src->pitchPixels = across.extent + int32_t(random.Below(3));
            src->pixels = RandomPixels(random, size_t(src->pitchPixels) * size_t(down.extent));
            // Adding 1 keeps opacity 0 out of the test.
            const uint32_t op = 1 + random.Below(254);
            span.Run(dst, n, src->pixels.data(), across.start, down.start, across.step, down.step, src->Pitch(), op);
            return [=, &span](int32_t i, uint32_t before) {
                // Each position is computed directly from i, not accumulated, so the expected
                // pixels can be checked in any order.
                return span.model(
                    before, Sample(*src, span.sampling, across.start + i * across.step, down.start + i * down.step),
                    op);
            };
        },
        11);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, AffineSpanTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines through a 4 × 4 source numbered 0x10 × row + column.
TEST(AffineSpanWalkTest, StepsWalkRowsColumnsAndDiagonals) {
    std::vector<uint32_t> src(16);
    for (uint32_t i = 0; i < 16; ++i) src[i] = (i / 4) * 0x10 + i % 4;
    struct Line {
        int64_t u, v, du, dv;
        std::vector<uint32_t> expected;
    };
    // Coordinates are 16.16, so 0x10000 is one pixel. The last line starts at u = 0x3FFFF, the far
    // end of column 3; stepping by -0x10000 gives 0x2FFFF, 0x1FFFF and 0x0FFFF, which are columns
    // 2, 1 and 0.
    const Line kLines[] = {
        {0, 0x20000, 0x10000, 0, {0x20, 0x21, 0x22, 0x23}},         // a row one to one
        {0x10000, 0, 0, 0x10000, {0x01, 0x11, 0x21, 0x31}},         // a column into a row
        {0, 0, 0x10000, 0x10000, {0x00, 0x11, 0x22, 0x33}},         // the diagonal
        {0x3FFFF, 0x10000, -0x10000, 0, {0x13, 0x12, 0x11, 0x10}},  // right to left
    };
    for (const Line& line : kLines) {
        std::vector<uint32_t> dst(4);
        // The pitch is in bytes: 4 pixels of 4 bytes.
        AffineSpanCopy(dst.data(), 4, src.data(), line.u, line.v, line.du, line.dv, 16);
        EXPECT_EQ(dst, line.expected);
    }
}

// At fu = fv = 255 the plain sample is the lower-right pixel; the vector sample falls one
// step short of it, its horizontal weight staying 255.
TEST(AffineSpanWalkTest, FullWeightsReachTheLowerRightPixelOnlyInThePlainForm) {
    // A 2 × 2 source, pitch 8 bytes, with only the lower-right pixel set. Position 0xFF00 lies in
    // pixel 0 with fraction 255, so the result shows directly how much weight reaches that corner.
    // With a horizontal weight of 255 out of 256, each channel becomes 255 * 255 / 256 = 254, or
    // 0xFE.
    const uint32_t src[4] = {0x00000000, 0x00000000, 0x00000000, 0xFFFFFFFF};
    uint32_t plain = 0, vector = 0;
    AffineSpanCopyBilinear(&plain, 1, src, 0xFF00, 0xFF00, 0, 0, 8);
    AffineSpanCopyBilinearMmx(&vector, 1, src, 0xFF00, 0xFF00, 0, 0, 8);
    EXPECT_EQ(plain, 0xFFFFFFFFu);
    EXPECT_EQ(vector, 0xFEFEFEFEu);
}

// Reads the table while each set of forms is in force. Slots compared through pick must change
// with the forms; those compared with a fixed kernel must hold the same one in both. For the copy
// type, index 1 of nearest holds the variant that keeps the destination alpha.
TEST(AffineSpanSelectionTest, SlotsFollowTheScaledSelection) {
    for (bool plain : imaging_test::kPlainForms) {
        // Must come before the table is read, since it puts the chosen forms in place for this
        // pass of the loop.
        imaging_test::ScopedKernelForms forms(plain);
        auto pick = [&](auto plainForm, auto vectorForm) { return plain ? plainForm : vectorForm; };
        const AffineSpanSlots* s = g_pixelKernels.spanKernels.affine;
        EXPECT_EQ(s[kBlendCopy].nearest[0], AffineSpanCopy);
        EXPECT_EQ(s[kBlendCopy].nearest[1], AffineSpanCopyKeepAlpha);
        EXPECT_EQ(s[kBlendCopy].nearestOpacity[0], pick(AffineSpanFade, AffineSpanFadeMmx));
        EXPECT_EQ(s[kBlendCopy].bilinear, pick(AffineSpanCopyBilinear, AffineSpanCopyBilinearMmx));
        EXPECT_EQ(s[kBlendCopy].bilinearOpacity, pick(AffineSpanFadeBilinear, AffineSpanFadeBilinearMmx));
        EXPECT_EQ(s[kBlendAlpha].nearest[0], AffineSpanAlphaBlend);
        EXPECT_EQ(s[kBlendPremulOver].nearest[0], AffineSpanPremulOver);
        EXPECT_EQ(s[kBlendPremulOver].bilinear, pick(AffineSpanPremulOverBilinear, AffineSpanPremulOverBilinearMmx));
        EXPECT_EQ(s[kBlendPremulOver].bilinearOpacity,
                  pick(AffineSpanPremulOverBilinearOpacity, AffineSpanPremulOverBilinearOpacityMmx));
        EXPECT_EQ(s[kBlendOpaqueOverArgb].nearest[1], AffineSpanCopyOpaque);
        EXPECT_EQ(s[kBlendOpaqueOverArgb].nearestOpacity[0], AffineSpanOpaqueOverArgbOpacity);
    }
}

}  // namespace
