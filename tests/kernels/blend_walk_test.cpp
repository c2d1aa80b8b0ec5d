// Every blend type through the transfers, at full and partial opacity, onto destinations
// without and with alpha, in the plain and the processor's forms: each row must come out as
// the model of the entry the selection table names for it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "imaging/blend_type.h"
#include "imaging/cpu_features.h"
#include "imaging/span_dispatch.h"
#include "kernel_models.h"
#include "kernels/channel_blend_kernels.h"
#include "kernels/compositing_kernels.h"
#include "kernels/weighted_blend_kernels.h"
#include "tests/imaging/imaging_test_support.h"

using imaging_test::PixelSource;
using imaging_test::ScopedKernelForms;

namespace {

// How a scaled transfer of a blend type draws.
enum class Scaled {
    kNothing,      // no scaled spans: success without drawing
    kNearestRows,  // the row entry applied to the nearest source samples
    kSpanFamily,   // the kernel library's scaled spans: the row entries' per-pixel results on
                   // the nearest samples (their vector forms are listed in ScaledEntryOf)
};

// The cells are the entries for: opaque onto no alpha, opaque onto alpha, with opacity onto
// no alpha, with opacity onto alpha. Empty cells: the type draws nothing.
struct WalkRow {
    int32_t type;
    std::array<std::string, 4> entries;
    Scaled scaled;
};

void PrintTo(const WalkRow& row, std::ostream* os) { *os << "blend type " << row.type; }

std::array<std::string, 4> FourForms(const std::string& name) {
    return {name, name + "KeepAlpha", name + "Opacity", name + "OpacityKeepAlpha"};
}

std::array<std::string, 4> TwoForms(const std::string& plain, const std::string& opacity) {
    return {plain, plain, opacity, opacity};
}

std::vector<WalkRow> Rows() {
    std::vector<WalkRow> rows = {
        {0, {"BltCopyWhole", "UnscaledSpanCopyKeepAlpha", "UnscaledSpanFade", "UnscaledSpanFadeKeepAlpha"},
         Scaled::kSpanFamily},
        {1, TwoForms("UnscaledSpanCopyOpaque", "UnscaledSpanOpaqueOverOpacity"), Scaled::kSpanFamily},
        {2, FourForms("UnscaledSpanAlphaBlend"), Scaled::kSpanFamily},
        {3, TwoForms("UnscaledSpanOver", "UnscaledSpanOverOpacity"), Scaled::kSpanFamily},
        {4, FourForms("UnscaledSpanAdd"), Scaled::kNothing},
        {5, FourForms("UnscaledSpanLinearBurn"), Scaled::kNothing},
        {6, FourForms("UnscaledSpanMultiply"), Scaled::kNothing},
        {7, FourForms("UnscaledSpanDodge"), Scaled::kNothing},
        {8, FourForms("UnscaledSpanDarken"), Scaled::kNothing},
        {9, FourForms("UnscaledSpanLighten"), Scaled::kNothing},
        {10, FourForms("UnscaledSpanScreen"), Scaled::kNothing},
        {11, FourForms("UnscaledSpanPremulOver"), Scaled::kSpanFamily},
        {12, TwoForms("UnscaledSpanPremulOverArgb", "UnscaledSpanPremulOverArgbOpacity"), Scaled::kSpanFamily},
        {13, {}, Scaled::kNothing},
        {14, TwoForms("UnscaledSpanAlphaOverArgb", "UnscaledSpanAlphaOverArgbOpacity"), Scaled::kSpanFamily},
        {15, TwoForms("UnscaledSpanCopyOpaque", "UnscaledSpanOpaqueOverArgbOpacity"), Scaled::kSpanFamily},
    };
    for (int32_t type = kBlendWeightedNormal; type < kBlendTypeCount; ++type)
        rows.push_back({type, FourForms(std::string("UnscaledSpanBlend") + kernel_models::WeightedModeName(type)),
                        type == kBlendWeightedOverlay ? Scaled::kNearestRows : Scaled::kNothing});
    rows.push_back({32, {}, Scaled::kNothing});
    rows.push_back({-1, {}, Scaled::kNothing});
    return rows;
}

struct Image {
    Image(int32_t w, int32_t h, PixelSource& random) : pixels(size_t(w) * h) {
        for (uint32_t& p : pixels) p = random.Next();
        surface = {pixels.data(), w * 4, w, h};
    }
    uint32_t* Row(int32_t y) { return pixels.data() + size_t(y) * surface.width; }
    std::vector<uint32_t> pixels;
    KernelSurface surface;
};

struct Case {
    bool plainForms;
    uint32_t opacity;
    uint8_t dstAlpha;
};

// The model of the cell a case selects: the entry's vector form where the processor's
// forms are in and the library has one.
const std::string* EntryOf(const WalkRow& row, const Case& c, std::string& storage) {
    const std::string& entry = row.entries[(c.opacity == 255 ? 0 : 2) + (c.dstAlpha ? 1 : 0)];
    if (entry.empty()) return nullptr;
    const bool vector = !c.plainForms && (KernelCpuFlags & kCpuMmx);
    storage = vector && kernel_models::HasModel(entry + "Mmx") ? entry + "Mmx" : entry;
    return &storage;
}

// The model of the nearest scaled span a case selects: the row entry's plain model, but for
// the three spans with vector forms, whose rules are those of the row entries' vector forms
// without the pair shortcuts.
std::string ScaledEntryOf(const WalkRow& row, const Case& c) {
    const std::string& entry = row.entries[(c.opacity == 255 ? 0 : 2) + (c.dstAlpha ? 1 : 0)];
    if (c.plainForms || !(KernelCpuFlags & kCpuMmx) || c.dstAlpha) return entry;
    if (row.type == kBlendCopy && c.opacity != 255) return "UnscaledSpanFadeMmx";
    if (row.type == kBlendAlpha && c.opacity == 255) return "ScaledSpanAlphaBlendMmx";
    if (row.type == kBlendPremulOver && c.opacity == 255) return "ScaledSpanPremulOverMmx";
    return entry;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (bool plain : {true, false})
        for (uint32_t opacity : {255u, 100u})
            for (uint8_t dstAlpha : {0, 1}) cases.push_back({plain, opacity, dstAlpha});
    return cases;
}

std::string Describe(const Case& c) {
    return std::string(c.plainForms ? "plain" : "processor") + " forms, opacity " + std::to_string(c.opacity) +
           ", destination alpha " + std::to_string(c.dstAlpha);
}

class BlendWalkTest : public ::testing::TestWithParam<WalkRow> {};

TEST_P(BlendWalkTest, UnscaledRowsMatchTheSelectedEntry) {
    const WalkRow& row = GetParam();
    PixelSource random(uint32_t(row.type + 100));
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Describe(c));
        ScopedKernelForms forms(c.plainForms);
        Image src(23, 4, random), dst(29, 6, random);
        std::vector<uint32_t> expected = dst.pixels;
        std::string storage;
        const std::string* entry = EntryOf(row, c, storage);
        // Source rows 1-3, columns 2-20, drawn at (3, 2); 29-pixel rows vary the alignment.
        if (entry) {
            for (int32_t y = 0; y < 3; ++y)
                kernel_models::Model(*entry)(expected.data() + size_t(2 + y) * 29 + 3, src.Row(1 + y) + 2, 19,
                                             c.opacity, dst.Row(2 + y) + 3);
        }
        EXPECT_TRUE(BltUnscaled(dst.surface, 3, 2, src.surface, {2, 1, 21, 4}, row.type, c.opacity, c.dstAlpha));
        EXPECT_EQ(dst.pixels, expected) << (entry ? *entry : "draws nothing");
    }
}

// A 7 × 3 source doubled into a 14 × 6 rectangle with nearest sampling.
TEST_P(BlendWalkTest, ScaledRowsMatchTheSelectedSpans) {
    const WalkRow& row = GetParam();
    PixelSource random(uint32_t(row.type + 200));
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Describe(c));
        ScopedKernelForms forms(c.plainForms);
        Image src(7, 3, random), dst(16, 8, random);
        std::vector<uint32_t> expected = dst.pixels;
        std::string storage;
        const std::string* entry = EntryOf(row, c, storage);
        switch (row.scaled) {
        case Scaled::kNothing:
            break;
        case Scaled::kNearestRows:
        case Scaled::kSpanFamily: {
            const std::string model = row.scaled == Scaled::kNearestRows ? *entry : ScaledEntryOf(row, c);
            for (int32_t y = 0; y < 6; ++y) {
                std::vector<uint32_t> samples(14);
                for (int32_t x = 0; x < 14; ++x) samples[size_t(x)] = src.Row(y / 2)[x / 2];
                kernel_models::Model(model)(expected.data() + size_t(1 + y) * 16 + 1, samples.data(), 14, c.opacity,
                                            dst.Row(1 + y) + 1);
            }
            break;
        }
        }
        EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 16, 8}, {1, 1, 15, 7}, src.surface, {0, 0, 7, 3}, row.type,
                              c.opacity, c.dstAlpha, 0));
        EXPECT_EQ(dst.pixels, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, BlendWalkTest, ::testing::ValuesIn(Rows()), [](const auto& info) {
    return info.param.type < 0 ? std::string("TypeMinus1") : "Type" + std::to_string(info.param.type);
});

// Once the library is registered every row slot the selection table names holds a kernel:
// all but blend type 13 and type 0 without opacity onto no alpha (a whole-row move).
TEST(BlendWalk, EveryNamedRowSlotHoldsAKernel) {
    for (bool plain : {true, false}) {
        ScopedKernelForms forms(plain);
        for (int32_t type = 0; type < kBlendTypeCount; ++type) {
            if (type == kBlendNone) continue;
            const BlendRowSlots& slots = g_pixelKernels.blendRows[type];
            for (int mode = 0; mode < 2; ++mode) {
                if (type != kBlendCopy || mode == 1) {
                    EXPECT_NE(slots.plain[mode], nullptr) << type << " " << mode;
                }
                EXPECT_NE(slots.opacity[mode], nullptr) << type << " " << mode;
            }
        }
    }
}

// The vector forms go in with the MMX bit and only there: the slots of the entries with a
// vector form change between the plain and the processor's table, no other slot does, and a
// feature word without MMX installs none.
TEST(BlendWalk, TheFeatureBitsChooseTheVectorForms) {
    if (!(KernelCpuFlags & kCpuMmx)) GTEST_SKIP() << "no MMX bit on this processor";
    ForcePlainKernels(true);
    const PixelKernelTable plain = g_pixelKernels;
    ForcePlainKernels(false);
    const PixelKernelTable processor = g_pixelKernels;
    for (const WalkRow& row : Rows()) {
        if (row.type < 0 || row.type >= kBlendTypeCount || row.entries[0].empty()) continue;
        for (int cell = 0; cell < 4; ++cell) {
            const bool vector = kernel_models::HasModel(row.entries[size_t(cell)] + "Mmx");
            const int mode = cell & 1;
            const bool changed = cell < 2 ? plain.blendRows[row.type].plain[mode] !=
                                                processor.blendRows[row.type].plain[mode]
                                          : plain.blendRows[row.type].opacity[mode] !=
                                                processor.blendRows[row.type].opacity[mode];
            EXPECT_EQ(changed, vector) << row.entries[size_t(cell)];
        }
    }
    PixelKernelTable withoutMmx = plain;
    const uint32_t everythingButMmx = kCpuFpu | kCpuSse | kCpuSse2 | kCpuCmov | kCpuMmxExt;
    OverrideCompositingKernels(withoutMmx, everythingButMmx);
    OverrideChannelBlendKernels(withoutMmx, everythingButMmx);
    OverrideWeightedBlendKernels(withoutMmx, everythingButMmx);
    for (int32_t type = 0; type < kBlendTypeCount; ++type) {
        for (int mode = 0; mode < 2; ++mode) {
            EXPECT_EQ(withoutMmx.blendRows[type].plain[mode], plain.blendRows[type].plain[mode]) << type;
            EXPECT_EQ(withoutMmx.blendRows[type].opacity[mode], plain.blendRows[type].opacity[mode]) << type;
        }
    }
}

}  // namespace
