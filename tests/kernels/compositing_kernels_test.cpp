/*
 * Registers the compositing kernels with the shared KernelFormTest and checks short rows against
 * pixels worked by hand. The hand-worked rows show where the plain and the vector forms differ:
 * rounding one step short, copying an opaque pixel whole, or skipping a transparent pair. Those
 * differences depend on how pixels fall into pairs, so a WorkedRow also fixes the pixel count and
 * whether the row starts on a 16-byte boundary. WorkedRows copies each row into aligned buffers,
 * runs the one kernel that the row sets and compares pixel by pixel.
 */
#include "kernels/compositing_kernels.h"

#include "imaging/kernel_lookup_tables.h"
#include "kernel_form_test.h"
#include "tests/imaging/imaging_test_support.h"

using imaging_test::Pixel;

namespace {

// The same slot rule holds for every row: a kernel without opacity comes second, one with opacity
// third after a nullptr. The Mmx and Avx2 forms are listed beside the plain ones as kernels in
// their own right.
const KernelForm kForms[] = {
    {"UnscaledSpanFade", nullptr, UnscaledSpanFade},
    {"UnscaledSpanFadeKeepAlpha", nullptr, UnscaledSpanFadeKeepAlpha},
    {"UnscaledSpanCopyOpaque", UnscaledSpanCopyOpaque},
    {"UnscaledSpanOpaqueOverOpacity", nullptr, UnscaledSpanOpaqueOverOpacity},
    {"UnscaledSpanAlphaBlend", UnscaledSpanAlphaBlend},
    {"UnscaledSpanAlphaBlendKeepAlpha", UnscaledSpanAlphaBlendKeepAlpha},
    {"UnscaledSpanAlphaBlendOpacity", nullptr, UnscaledSpanAlphaBlendOpacity},
    {"UnscaledSpanAlphaBlendOpacityKeepAlpha", nullptr, UnscaledSpanAlphaBlendOpacityKeepAlpha},
    {"UnscaledSpanOver", UnscaledSpanOver},
    {"UnscaledSpanOverOpacity", nullptr, UnscaledSpanOverOpacity},
    {"UnscaledSpanPremulOver", UnscaledSpanPremulOver},
    {"UnscaledSpanPremulOverKeepAlpha", UnscaledSpanPremulOverKeepAlpha},
    {"UnscaledSpanPremulOverOpacity", nullptr, UnscaledSpanPremulOverOpacity},
    {"UnscaledSpanPremulOverOpacityKeepAlpha", nullptr, UnscaledSpanPremulOverOpacityKeepAlpha},
    {"UnscaledSpanPremulOverArgb", UnscaledSpanPremulOverArgb},
    {"UnscaledSpanPremulOverArgbOpacity", nullptr, UnscaledSpanPremulOverArgbOpacity},
    {"UnscaledSpanAlphaOverArgb", UnscaledSpanAlphaOverArgb},
    {"UnscaledSpanAlphaOverArgbOpacity", nullptr, UnscaledSpanAlphaOverArgbOpacity},
    {"UnscaledSpanOpaqueOverArgbOpacity", nullptr, UnscaledSpanOpaqueOverArgbOpacity},
    {"UnscaledSpanFadeMmx", nullptr, UnscaledSpanFadeMmx},
    {"UnscaledSpanAlphaBlendMmx", UnscaledSpanAlphaBlendMmx},
    {"UnscaledSpanAlphaBlendKeepAlphaMmx", UnscaledSpanAlphaBlendKeepAlphaMmx},
    {"UnscaledSpanAlphaBlendOpacityMmx", nullptr, UnscaledSpanAlphaBlendOpacityMmx},
    {"UnscaledSpanOverMmx", UnscaledSpanOverMmx},
    {"UnscaledSpanPremulOverMmx", UnscaledSpanPremulOverMmx},
    {"UnscaledSpanPremulOverKeepAlphaMmx", UnscaledSpanPremulOverKeepAlphaMmx},
    {"UnscaledSpanPremulOverOpacityMmx", nullptr, UnscaledSpanPremulOverOpacityMmx},
    {"UnscaledSpanAlphaBlendAvx2", UnscaledSpanAlphaBlendAvx2},
    {"UnscaledSpanPremulOverAvx2", UnscaledSpanPremulOverAvx2},
};

// The prefix Compositing goes into the full test names and can be used to filter for these kernels
// alone.
INSTANTIATE_TEST_SUITE_P(Compositing, KernelFormTest, ::testing::ValuesIn(kForms), KernelFormName);

// Hand-worked rows: each kernel runs over `count` pixels of a 16-byte aligned row, or of
// one that starts one pixel later, and must leave `expected`.
struct WorkedRow {
    // Shown with the pixel index when a comparison fails.
    const char* what;
    RowKernel plain;
    RowKernelOpacity withOpacity;
    // Passed on only by the call through `withOpacity`.
    uint32_t opacity;
    // Moves both the destination and the source by one pixel, 4 bytes, which changes the pixels
    // that a vector form takes together.
    bool misaligned;
    int32_t count;
    // Rows shorter than six leave the rest zero; only the first `count` entries are copied in and
    // compared. A longer row needs larger arrays here and must still fit the buffers of the test.
    uint32_t d[6], s[6], expected[6];
};

// Alpha comes first in Pixel. These inputs are chosen so that a copied pixel (200) and a blended
// one (199) can be told apart in the result.
constexpr uint32_t kOpaque = Pixel(255, 200, 200, 200);
constexpr uint32_t kHalf = Pixel(128, 100, 100, 100);
constexpr uint32_t kDark = Pixel(0, 10, 10, 10);
// 10 + 190 × 255 / 256 floors to 199, and the alpha goes from 0 to 254 in the same way. A weight
// of 255 therefore never quite reaches the source.
constexpr uint32_t kBlended = Pixel(254, 199, 199, 199);  // L(10, 200, 255) on all four channels
// 10 + 90 × 128 / 256 = 55.
constexpr uint32_t kHalfBlended = Pixel(64, 55, 55, 55);   // L(10, 100, 128), alpha L(0, 128, 128)

// In the last row the destination channels of 100 fall to 74 and the source is added unscaled: 200
// + 74 stops at 255, 10 + 74 gives 84 and 0 + 74 gives 74. The plain premultiplied row also shows
// a lost alpha: a zero source turns 100 into 99, 1 into 0 and the alpha 200 into 0, where the
// vector form changes nothing.
const WorkedRow kWorked[] = {
    {"an opaque source falls one short in the plain blend", UnscaledSpanAlphaBlend, nullptr, 0, false, 1,
     {kDark}, {kOpaque}, {Pixel(0, 199, 199, 199)}},
    {"a single opaque pixel is copied whole by the vector blend", UnscaledSpanAlphaBlendMmx, nullptr, 0, false, 1,
     {kDark}, {kOpaque}, {kOpaque}},
    // Aligned: pair (0, 1) is opaque and copied, the rest go singly.
    {"aligned vector blend", UnscaledSpanAlphaBlendMmx, nullptr, 0, false, 6,
     {kDark, kDark, kDark, kDark, kDark, kDark}, {kOpaque, kOpaque, kHalf, kOpaque, kOpaque, kOpaque},
     {kOpaque, kOpaque, kHalfBlended, kOpaque, kOpaque, kOpaque}},
    // Misaligned: pixel 0 alone, then pair (1, 2) mixes opaque and translucent and is blended.
    {"misaligned vector blend", UnscaledSpanAlphaBlendMmx, nullptr, 0, true, 6,
     {kDark, kDark, kDark, kDark, kDark, kDark}, {kOpaque, kOpaque, kHalf, kOpaque, kOpaque, kOpaque},
     {kOpaque, kBlended, kHalfBlended, kOpaque, kOpaque, kOpaque}},
    {"a transparent source over a transparent destination: weight 255, alpha 0", UnscaledSpanOver, nullptr, 0,
     false, 1, {Pixel(0, 10, 20, 30)}, {Pixel(0, 40, 50, 60)}, {Pixel(0, 39, 49, 59)}},
    {"a transparent pair is left alone by the vector over, the last single pixel is not", UnscaledSpanOverMmx,
     nullptr, 0, false, 3, {Pixel(0, 10, 20, 30), Pixel(0, 10, 20, 30), Pixel(0, 10, 20, 30)},
     {Pixel(0, 40, 50, 60), Pixel(0, 40, 50, 60), Pixel(0, 40, 50, 60)},
     {Pixel(0, 10, 20, 30), Pixel(0, 10, 20, 30), Pixel(0, 39, 49, 59)}},
    {"opacity 128 over alpha 255 weighs 127", nullptr, UnscaledSpanOverOpacity, 128, false, 1, {Pixel(0, 0, 0, 0)},
     {Pixel(255, 255, 255, 255)}, {Pixel(127, 254, 254, 254)}},
    {"a zero source darkens the plain premultiplied over by one", UnscaledSpanPremulOver, nullptr, 0, false, 1,
     {Pixel(200, 100, 1, 0)}, {0}, {Pixel(0, 99, 0, 0)}},
    {"a zero source leaves the vector premultiplied over unchanged", UnscaledSpanPremulOverMmx, nullptr, 0, false, 4,
     {Pixel(200, 100, 1, 0), Pixel(1, 2, 3, 4), Pixel(9, 9, 9, 9), Pixel(7, 7, 7, 7)}, {0, 0, 0, 0},
     {Pixel(200, 100, 1, 0), Pixel(1, 2, 3, 4), Pixel(9, 9, 9, 9), Pixel(7, 7, 7, 7)}},
    {"opacity 200 scales the source by 201 / 256 in the vector form", nullptr, UnscaledSpanPremulOverOpacityMmx, 200,
     false, 1, {Pixel(0, 0, 0, 0)}, {Pixel(0, 255, 128, 0)}, {Pixel(0, 200, 100, 0)}},
    {"the opaque over onto alpha adds the colour in full", nullptr, UnscaledSpanOpaqueOverArgbOpacity, 64, false, 1,
     {Pixel(255, 100, 100, 100)}, {Pixel(0, 200, 10, 0)}, {Pixel(255, 255, 84, 74)}},
};

TEST(CompositingKernels, WorkedRows) {
    for (const WorkedRow& w : kWorked) {
        // The alignment applies to both arrays. Eight pixels hold the longest row, six, together
        // with the offset of one.
        alignas(16) uint32_t d[8] = {}, s[8] = {};
        const int offset = w.misaligned ? 1 : 0;
        for (int32_t i = 0; i < w.count; ++i) {
            d[offset + i] = w.d[i];
            s[offset + i] = w.s[i];
        }
        // The plain pointer decides; a row that leaves it null must set `withOpacity`.
        if (w.plain) w.plain(d + offset, s + offset, w.count);
        else w.withOpacity(d + offset, s + offset, w.count, w.opacity);
        for (int32_t i = 0; i < w.count; ++i) EXPECT_EQ(d[offset + i], w.expected[i]) << w.what << ", pixel " << i;
    }
}

}  // namespace
