/*
 * Checks the overlay row kernels and the nearest-sampling spans built on them. The row tests blend
 * a source row into a destination row and compare the result with a scalar model fed the old
 * destination, with one model for the plain kernels and another for the coarser MMX arithmetic.
 * The span tests use no model: they gather the nearest samples themselves, pass them to the
 * matching row kernel and expect equal rows, so an error in the blend itself shows only in the row
 * tests. SetupPixelKernels runs before a kernel is called or OverlayTable is read.
 */
#include "imaging/overlay_kernels.h"

#include <gtest/gtest.h>

#include "imaging/blend_curve_tables.h"
#include "imaging/blend_type.h"
#include "imaging/kernel_lookup_tables.h"
#include "imaging_test_support.h"

using namespace imaging_test;

namespace {

// Lies past the opacities the tests use, which run from 1 to 254. Multiplying by it and shifting
// right by 8 would change nothing, so skipping that step gives the same weight.
constexpr uint32_t kNoOpacity = 256;

// The overlay curve written from its formula, not read from the table.
uint32_t OverlayValue(uint32_t s, uint32_t d) {
    // Neither branch leaves 0 to 255, so the unsigned arithmetic cannot wrap: the upper one is
    // lowest at s = 0, d = 128, where it gives 256 - 0 - 255 = 1.
    return d < 128 ? 2 * s * d / 255 : 2 * s + 2 * d - 2 * s * d / 255 - 255;
}

// Source alpha serves only as the blend weight here; the alpha written is the destination's own or
// 0.
uint32_t PlainModel(uint32_t d, uint32_t s, uint32_t opacity, bool keepAlpha) {
    uint32_t a = s >> 24;
    if (opacity != kNoOpacity) a = a * opacity >> 8;
    uint32_t out = keepAlpha ? d & 0xFF000000u : 0;
    for (int lane = 0; lane < 3; ++lane) {
        const int32_t dc = int32_t(Lane(d, lane));
        const int32_t b = int32_t(OverlayValue(Lane(s, lane), Lane(d, lane)));
        // Signed because b - dc is negative wherever the overlay darkens. The weight ends at 255
        // and the divisor is 256, so a brightening blend stops short of b.
        out |= uint32_t(dc + FloorDiv((b - dc) * int32_t(a), 256)) << (8 * lane);
    }
    return out;
}

// Differs from PlainModel in three ways: products are shifted by 7 instead of divided by 255, the
// weight has 7 bits, and without keepAlpha the alpha lane is blended like a colour.
uint32_t MmxModel(uint32_t d, uint32_t s, uint32_t opacity, bool keepAlpha) {
    int32_t factor = int32_t(s >> 24) >> 1;
    if (opacity != kNoOpacity) factor = factor * int32_t(opacity) >> 8;
    uint32_t out = 0;
    for (int lane = 0; lane < 4; ++lane) {
        const int32_t sc = int32_t(Lane(s, lane));
        const int32_t dc = int32_t(Lane(d, lane));
        int32_t v = dc;
        if (!(keepAlpha && lane == 3)) {
            const int32_t m = sc * dc >> 7;
            const int32_t b = dc < 128 ? m : 2 * (sc + dc) - m - 255;
            v = dc + FloorDiv((b - dc) * factor, 128);
            // The shifted product can overshoot. With both channels and alpha at 255, m is 508, b
            // is 1020 - 508 - 255 = 257 and v is 255 + (2 * 127 >> 7) = 256, which must become
            // 255.
            v = v < 0 ? 0 : v > 255 ? 255 : v;
        }
        out |= uint32_t(v) << (8 * lane);
    }
    return out;
}

// Exactly one of the two kernel pointers is set in each row of kForms; Run and Model both test
// plain to tell which.
struct OverlayForm {
    const char* name;
    RowKernel plain;          // null for the opacity forms
    RowKernelOpacity opacity; // null for the plain forms
    bool mmx;
    bool keepAlpha;
};

const OverlayForm kForms[] = {
    {"BlendRowOverlay", BlendRowOverlay, nullptr, false, false},
    {"BlendRowOverlayKeepAlpha", BlendRowOverlayKeepAlpha, nullptr, false, true},
    {"BlendRowOverlayOpacity", nullptr, BlendRowOverlayOpacity, false, false},
    {"BlendRowOverlayOpacityKeepAlpha", nullptr, BlendRowOverlayOpacityKeepAlpha, false, true},
    {"BlendRowOverlayMmx", BlendRowOverlayMmx, nullptr, true, false},
    {"BlendRowOverlayKeepAlphaMmx", BlendRowOverlayKeepAlphaMmx, nullptr, true, true},
    {"BlendRowOverlayOpacityMmx", nullptr, BlendRowOverlayOpacityMmx, true, false},
    {"BlendRowOverlayOpacityKeepAlphaMmx", nullptr, BlendRowOverlayOpacityKeepAlphaMmx, true, true},
};

class OverlayKernelTest : public ::testing::TestWithParam<OverlayForm> {
protected:
    void SetUp() override { SetupPixelKernels(); }

    void Run(uint32_t* d, const uint32_t* s, int32_t n, uint32_t opacity) const {
        if (GetParam().plain) GetParam().plain(d, s, n);
        else GetParam().opacity(d, s, n, opacity);
    }
    // Plain forms drop the opacity here just as Run does, so a test may pass the same value to
    // both for any form.
    uint32_t Model(uint32_t d, uint32_t s, uint32_t opacity) const {
        const OverlayForm& f = GetParam();
        const uint32_t o = f.plain ? kNoOpacity : opacity;
        return f.mmx ? MmxModel(d, s, o, f.keepAlpha) : PlainModel(d, s, o, f.keepAlpha);
    }
    std::vector<uint32_t> Opacities() const {
        // One pass is enough, since further opacities would only repeat the same rows.
        if (GetParam().plain) return {kNoOpacity};
        return {1, 128, 254};
    }
};

// Every (source channel, destination channel, source alpha) triple: each pixel carries two
// channel pairs in blue and green and a third, mirrored pair in red.
TEST_P(OverlayKernelTest, MatchesItsModelExhaustively) {
    constexpr int32_t kPixels = 32768;
    std::vector<uint32_t> src(kPixels), dst(kPixels), before(kPixels);
    for (uint32_t opacity : Opacities()) {
        for (uint32_t a = 0; a < 256; ++a) {
            for (int32_t i = 0; i < kPixels; ++i) {
                // For i = 1000 the pairs are 0x07D0 and 0x07D1: blue blends 0x07 over 0xD0, green
                // 0x07 over 0xD1 and red 0xD0 over 0x07. Even pairs go to blue and odd ones to
                // green, so 32768 pixels cover all 65536.
                const uint32_t p1 = 2 * i, p2 = 2 * i + 1;
                src[i] = a << 24 | (p1 & 0xFF) << 16 | (p2 >> 8) << 8 | (p1 >> 8);
                // The kernels blend in place, so the model needs the old value from before, and
                // dst has to be refilled for each alpha.
                before[i] = dst[i] = uint32_t(i & 0xFF) << 24 | (p1 >> 8) << 16 | (p2 & 0xFF) << 8 | (p1 & 0xFF);
            }
            Run(dst.data(), src.data(), kPixels, opacity);
            for (int32_t i = 0; i < kPixels; ++i)
                ASSERT_EQ(dst[i], Model(before[i], src[i], opacity))
                    << std::hex << "d " << before[i] << " s " << src[i] << std::dec << " opacity " << opacity;
        }
    }
}

TEST_P(OverlayKernelTest, RandomRowsKeepTheirCanaries) {
    for (uint32_t opacity : {1u, 77u, 200u, 254u}) {
        CheckRandomRows([&](uint32_t* d, const uint32_t* s, int32_t n) { Run(d, s, n, opacity); },
                        [&](uint32_t d, uint32_t s) { return Model(d, s, opacity); }, opacity);
    }
}

TEST_P(OverlayKernelTest, NonPositiveCountWritesNothing) {
    uint32_t d = 0x12345678u;
    const uint32_t s = 0xFFFFFFFFu;
    // The opaque white source would change d if even one pixel were blended, and a negative count
    // read as unsigned would run far past this single pixel.
    Run(&d, &s, 0, 100);
    Run(&d, &s, -5, 100);
    EXPECT_EQ(d, 0x12345678u);
}

INSTANTIATE_TEST_SUITE_P(AllForms, OverlayKernelTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverlayKernel, OpaqueSourceFallsOneShortOfTheOverlayValue) {
    SetupPixelKernels();
    EXPECT_EQ(OverlayTable[200][100], 156);
    uint32_t d = Pixel(0, 100, 100, 100);
    const uint32_t s = Pixel(255, 200, 200, 200);
    BlendRowOverlay(&d, &s, 1);
    // The difference is 56, and 56 * 255 / 256 is 55 after rounding down, hence 100 + 55.
    EXPECT_EQ(d, Pixel(0, 155, 155, 155));
}

TEST(OverlayKernel, TransparentSourceKeepsTheColour) {
    SetupPixelKernels();
    for (RowKernel kernel : {BlendRowOverlay, BlendRowOverlayKeepAlpha}) {
        uint32_t d = Pixel(0x80, 10, 20, 30);
        const uint32_t s = Pixel(0, 250, 5, 99);
        kernel(&d, &s, 1);
        // Alpha is masked out because the two kernels disagree on it: one clears the 0x80, the
        // other keeps it.
        EXPECT_EQ(d & 0x00FFFFFFu, Pixel(0, 10, 20, 30));
    }
}

TEST(OverlayKernel, TheSwitchChoosesTheForms) {
    {
        // The plain forms hold only while this object lives; the checks after the block expect the
        // MMX forms to be back.
        ScopedKernelForms plain(true);
        const BlendRowSlots& slots = g_pixelKernels.blendRows[kBlendWeightedOverlay];
        EXPECT_EQ(slots.plain[0], BlendRowOverlay);
        EXPECT_EQ(slots.plain[1], BlendRowOverlayKeepAlpha);
        EXPECT_EQ(slots.opacity[0], BlendRowOverlayOpacity);
        EXPECT_EQ(slots.opacity[1], BlendRowOverlayOpacityKeepAlpha);
        EXPECT_EQ(g_pixelKernels.scaledSpans[kBlendWeightedOverlay].nearest[0], ScaledSpanOverlay);
    }
    const BlendRowSlots& slots = g_pixelKernels.blendRows[kBlendWeightedOverlay];
    EXPECT_EQ(slots.plain[0], BlendRowOverlayMmx);
    EXPECT_EQ(slots.plain[1], BlendRowOverlayKeepAlphaMmx);
    EXPECT_EQ(slots.opacity[0], BlendRowOverlayOpacityMmx);
    EXPECT_EQ(slots.opacity[1], BlendRowOverlayOpacityKeepAlphaMmx);
    EXPECT_EQ(g_pixelKernels.scaledSpans[kBlendWeightedOverlay].nearest[0], ScaledSpanOverlayMmx);
}

// The nearest spans apply their row kernel to the samples (x >> 16) of the source row.
TEST(OverlayKernel, NearestSpansSampleTheSourceRow) {
    SetupPixelKernels();
    const uint32_t src[4] = {Pixel(255, 200, 0, 0), Pixel(255, 0, 200, 0), Pixel(255, 0, 0, 200), Pixel(0, 1, 2, 3)};
    // This is 87381, so the positions 0, 87381 and 174762 fall in source pixels 0, 1 and 2, the
    // ones listed in samples.
    const int64_t step = 4 * 65536 / 3;
    for (bool mmx : {false, true}) {
        std::vector<uint32_t> spanOut(3, Pixel(0, 100, 100, 100)), rowOut = spanOut;
        const uint32_t samples[3] = {src[0], src[1], src[2]};
        if (mmx) {
            ScaledSpanOverlayMmx(spanOut.data(), 3, src, 0, step);
            BlendRowOverlayMmx(rowOut.data(), samples, 3);
        } else {
            ScaledSpanOverlay(spanOut.data(), 3, src, 0, step);
            BlendRowOverlay(rowOut.data(), samples, 3);
        }
        EXPECT_EQ(spanOut, rowOut);
    }
}

}  // namespace

namespace {

using SpanFn = void (*)(uint32_t*, int32_t, const uint32_t*, int64_t, int64_t);
using SpanOpacityFn = void (*)(uint32_t*, int32_t, const uint32_t*, int64_t, int64_t, uint32_t);

// Either span and row are set, or spanOpacity and rowOpacity. The test looks at span alone, so a
// table row that mixes the pairs would call a null pointer.
struct SpanForm {
    const char* name;
    SpanFn span;
    SpanOpacityFn spanOpacity;
    RowKernel row;
    RowKernelOpacity rowOpacity;
};

const SpanForm kSpanForms[] = {
    {"Overlay", ScaledSpanOverlay, nullptr, BlendRowOverlay, nullptr},
    {"OverlayKeepAlpha", ScaledSpanOverlayKeepAlpha, nullptr, BlendRowOverlayKeepAlpha, nullptr},
    {"OverlayOpacity", nullptr, ScaledSpanOverlayOpacity, nullptr, BlendRowOverlayOpacity},
    {"OverlayOpacityKeepAlpha", nullptr, ScaledSpanOverlayOpacityKeepAlpha, nullptr, BlendRowOverlayOpacityKeepAlpha},
    {"OverlayMmx", ScaledSpanOverlayMmx, nullptr, BlendRowOverlayMmx, nullptr},
    {"OverlayKeepAlphaMmx", ScaledSpanOverlayKeepAlphaMmx, nullptr, BlendRowOverlayKeepAlphaMmx, nullptr},
    {"OverlayOpacityMmx", nullptr, ScaledSpanOverlayOpacityMmx, nullptr, BlendRowOverlayOpacityMmx},
    {"OverlayOpacityKeepAlphaMmx", nullptr, ScaledSpanOverlayOpacityKeepAlphaMmx, nullptr,
     BlendRowOverlayOpacityKeepAlphaMmx},
};

class OverlaySpanTest : public ::testing::TestWithParam<SpanForm> {};

// Each span equals its row kernel applied to the nearest samples, at every length (past the
// span's internal chunk too), stepping forwards or backwards, with canaries around the row.
TEST_P(OverlaySpanTest, EqualsTheRowKernelOnTheSamples) {
    SetupPixelKernels();
    PixelSource random(12);
    std::vector<uint32_t> source(64);
    for (uint32_t& p : source) p = random.Next();
    std::vector<int32_t> lengths;
    for (int32_t n = 0; n <= 70; ++n) lengths.push_back(n);
    for (int32_t n : {255, 256, 257, 600}) lengths.push_back(n);
    for (int32_t n : lengths) {
        const bool backwards = random.Below(2);
        // Forward steps end in source pixel 62 at the latest, and backward ones start in pixel 63
        // and stay above pixel 0, so no length reads outside the 64 pixels. Length 0 gets a fixed
        // step to avoid dividing by zero.
        const int64_t step = (n ? int64_t(63) * 65536 / n : 65536) * (backwards ? -1 : 1);
        const int64_t start = backwards ? int64_t(64) * 65536 - 1 : 0;
        GuardedRow span(n, n % 4);
        std::vector<uint32_t> expected(static_cast<size_t>(n)), samples(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            // Both rows need the same starting pixels, since the destination is an input of the
            // blend.
            span.data()[i] = expected[i] = random.Next();
            samples[i] = source[size_t((start + i * step) >> 16)];
        }
        // Drawn for the plain forms too, so each form makes the same sequence of draws.
        const uint32_t opacity = 1 + random.Below(254);
        if (GetParam().span) {
            GetParam().span(span.data(), n, source.data(), start, step);
            GetParam().row(expected.data(), samples.data(), n);
        } else {
            GetParam().spanOpacity(span.data(), n, source.data(), start, step, opacity);
            GetParam().rowOpacity(expected.data(), samples.data(), n, opacity);
        }
        ASSERT_TRUE(span.CanariesIntact()) << n;
        ASSERT_EQ(std::vector<uint32_t>(span.data(), span.data() + n), expected) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(AllForms, OverlaySpanTest, ::testing::ValuesIn(kSpanForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
