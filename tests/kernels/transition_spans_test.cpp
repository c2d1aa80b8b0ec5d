/*
 * Checks the table builders, the cross fades and the rule mask spans against scalar formulas, then
 * against a few results worked by hand. The random row tests run a kernel on generated pixels and
 * hand back a function that gives the expected value of a pixel from the same inputs. A mask byte
 * picks an entry of a RuleFactorTable, and the span mixes a and b by it. Plain entries weigh b and
 * vector entries weigh a, so a table must come from the builder of its span's form.
 */
#include "kernels/transition_spans.h"

#include <gtest/gtest.h>

#include "kernel_models.h"
#include "kernel_test_support.h"

using namespace kernel_test;
using namespace kernel_models;

namespace {

// The plain table entry (weight of b) and the vector one (weight of a in 1/32768), from their formulas.
uint32_t PlainEntry(int64_t i, int64_t x, int64_t y) {
    // The two early returns also cover a ramp of 0, where x − y equals x, so the division is never
    // reached with y = 0. Inside the ramp the weight of b falls: x = 100, y = 50 and i = 75 give
    // 255 − 25 * 255 / 50 = 255 − 127 = 128.
    if (i < x - y) return 255;
    if (i >= x) return 0;
    return uint32_t(std::clamp<int64_t>(255 - (i - (x - y)) * 255 / y, 0, 255));
}
uint32_t VectorEntry(int64_t i, int64_t x, int64_t y) {
    if (i < x - y) return 0;
    // From x on the quotient is at least 255, so the min below would give the same 255 * 128 =
    // 32640; with a ramp of 0 this return is what keeps the division from being reached.
    if (i >= x + y) return 32640;
    return uint32_t(std::min<int64_t>(255, (i - (x - y)) * 255 / y)) * 128;
}

TEST(RuleFactorTableTest, NamedEntries) {
    RuleFactorTable plain{}, vector{};
    BuildRuleFactorTablePlain(plain, 100, 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(plain.entries[i], i < 100 ? 255u : 0u) << i;
    BuildRuleFactorTablePlain(plain, 100, 50);
    BuildRuleFactorTableMmx(vector, 100, 50);
    const uint32_t kPlace[] = {0, 49, 50, 75, 99, 100, 255};
    const uint32_t kPlain[] = {255, 255, 255, 128, 6, 0, 0};
    const uint32_t kVector[] = {0, 0, 0, 127 * 128, 249 * 128, 32640, 32640};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(plain.entries[kPlace[k]], kPlain[k]) << kPlace[k];
        // A vector entry holds its 16-bit weight in both halves, and the factor 0x10001 copies it
        // there: 127 * 128 = 0x3F80 becomes 0x3F803F80.
        EXPECT_EQ(vector.entries[kPlace[k]], kVector[k] * 0x10001u) << kPlace[k];
    }
}

// Both builders against their formulas for thresholds and ramps across (and beyond) the
// mask range; the vector entry is always the plain one complemented and scaled by 128.
TEST(RuleFactorTableTest, BuildersFollowTheirFormulas) {
    PixelSource random(5);
    for (int run = 0; run < 2000; ++run) {
        // Below(300) would seldom draw 0, so each seventh run forces the hard step without a
        // slope.
        const int32_t ramp = run % 7 == 0 ? 0 : int32_t(random.Below(300));
        // Runs from −20 to 579, so some tables have no mask byte below the threshold and others
        // have the whole mask range below even the start of the ramp.
        const int32_t threshold = int32_t(random.Below(600)) - 20;
        RuleFactorTable plain{}, vector{};
        BuildRuleFactorTablePlain(plain, threshold, ramp);
        BuildRuleFactorTableMmx(vector, threshold, ramp);
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(plain.entries[i], PlainEntry(i, threshold, ramp)) << threshold << " " << ramp << " " << i;
            ASSERT_EQ(vector.entries[i], VectorEntry(i, threshold, ramp) * 0x10001u) << threshold << " " << ramp;
            ASSERT_EQ(vector.entries[i] & 0xFFFF, (255 - plain.entries[i]) * 128) << threshold << " " << ramp;
        }
    }
}

// The alpha-weighted mix at weight w: the over weight of b's alpha scaled by w over a's
// scaled by 256 − w.
uint32_t AlphaWeighted(uint32_t a, uint32_t b, uint32_t w, bool overAlpha) {
    // Holds for w up to 256: there under is 0 and top is the full alpha of b, so neither index
    // passes 255.
    const uint32_t top = Alpha(b) * w / 256, under = Alpha(a) * (256 - w) / 256;
    const uint32_t alpha = overAlpha ? StraightOverAlphaTable[top][under] : uint32_t(L(Ch(a, 3), Ch(b, 3), w));
    return LerpColour(a, b, StraightOverWeightTable[top][under], alpha);
}
// g counts in 1/32768 but the product is divided by 65536, hence the doubling, which makes the
// step away from b even. The division rounds down for negative differences too: a = 99, b = 100
// and g = 16384 give floor(−0.25) = −1 and so 98, where truncation would leave 100.
uint32_t VectorMix(uint32_t a, uint32_t b, uint32_t g) {
    return PerChannel([&](int c) { return Ch(b, c) + 2 * FloorDiv((Ch(a, c) - Ch(b, c)) * int32_t(g), 65536); });
}

using MixModel = uint32_t (*)(uint32_t a, uint32_t b, uint32_t w);
// The name does more than label a failure: it decides whether the case is skipped without AVX2,
// and it becomes part of the test's name, so it must be unique and a valid identifier.
struct CrossFadeCase {
    const char* name;
    CrossFadeKernel kernel;
    MixModel model;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const CrossFadeCase& c, std::ostream* os) { *os << c.name; }

const CrossFadeCase kCrossFades[] = {
    {"CrossFadeSpan", CrossFadeSpan, [](uint32_t a, uint32_t b, uint32_t f) { return LerpColour(a, b, f, 0); }},
    {"CrossFadeSpanFull", CrossFadeSpanFull, [](uint32_t a, uint32_t b, uint32_t f) { return LerpAll(a, b, f); }},
    {"CrossFadeSpanAlphaWeighted", CrossFadeSpanAlphaWeighted,
     [](uint32_t a, uint32_t b, uint32_t f) { return AlphaWeighted(a, b, Raised(f), false); }},
    {"CrossFadeSpanMmx", CrossFadeSpanMmx, [](uint32_t a, uint32_t b, uint32_t f) { return LerpAll(a, b, f); }},
    {"CrossFadeSpanAvx2", CrossFadeSpanAvx2, [](uint32_t a, uint32_t b, uint32_t f) { return LerpAll(a, b, f); }},
};

class CrossFadeTest : public ::testing::TestWithParam<CrossFadeCase> {};

// Random rows, the first row either separate or the destination itself.
TEST_P(CrossFadeTest, MatchesItsModel) {
    const CrossFadeCase& c = GetParam();
    if (imaging_test::MissingAvx2(c.name)) GTEST_SKIP() << "no AVX2 on this processor";
    CheckRandomRows(
        [&](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
            // In place, the kernel overwrites its own first input, so the model has to read a from
            // the saved value before, not from dst.
            const bool inPlace = random.Below(2);
            auto a = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(n)));
            auto b = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(n)));
            const uint32_t f = random.Below(256);
            c.kernel(dst, inPlace ? dst : a->data(), b->data(), n, f);
            // The rows are shared pointers captured by value because this function is called after
            // the enclosing lambda has returned; c may be a reference, as it names the test's
            // parameter and not a local copy.
            return [=, &c](int32_t i, uint32_t before) { return c.model(inPlace ? before : (*a)[i], (*b)[i], f); };
        },
        21);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, CrossFadeTest, ::testing::ValuesIn(kCrossFades),
                         [](const auto& info) { return std::string(info.param.name); });

// A mask span and the builder of its form; clamped spans take hi and lo, and the vector
// clamped span tests them on pairs.
struct RuleCase {
    const char* name;
    // Exactly one of kernel and clamped is set in each case, and the test calls whichever is not
    // null.
    RuleMaskKernel kernel = nullptr;
    RuleMaskClampedKernel clamped = nullptr;
    // Chooses the builder, the entry formula and the clamping rule together. A mismatch would read
    // a weight of b as a weight of a.
    bool vector = false;
    MixModel model = nullptr;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

uint32_t MixColour(uint32_t a, uint32_t b, uint32_t t) { return LerpColour(a, b, t, 0); }
uint32_t MixAll(uint32_t a, uint32_t b, uint32_t t) { return LerpAll(a, b, t); }
uint32_t MixAlphaWeighted(uint32_t a, uint32_t b, uint32_t t) { return AlphaWeighted(a, b, t, false); }
// Only the clamped alpha-weighted span takes its alpha from the over table; the unclamped one
// interpolates it.
uint32_t MixAlphaWeightedOver(uint32_t a, uint32_t b, uint32_t t) { return AlphaWeighted(a, b, t, true); }

const RuleCase kRules[] = {
    {"RuleMaskSpan", RuleMaskSpan, nullptr, false, MixColour},
    {"RuleMaskSpanFull", RuleMaskSpanFull, nullptr, false, MixAll},
    {"RuleMaskSpanAlphaWeighted", RuleMaskSpanAlphaWeighted, nullptr, false, MixAlphaWeighted},
    {"RuleMaskSpanMmx", RuleMaskSpanMmx, nullptr, true, VectorMix},
    {"RuleMaskSpanClamped", nullptr, RuleMaskSpanClamped, false, MixColour},
    {"RuleMaskSpanClampedFull", nullptr, RuleMaskSpanClampedFull, false, MixAll},
    {"RuleMaskSpanClampedAlphaWeighted", nullptr, RuleMaskSpanClampedAlphaWeighted, false, MixAlphaWeightedOver},
    {"RuleMaskSpanClampedMmx", nullptr, RuleMaskSpanClampedMmx, true, VectorMix},
};

class RuleMaskTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleMaskTest, MatchesItsModel) {
    const RuleCase& c = GetParam();
    CheckRandomRows(
        [&](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
            const bool inPlace = random.Below(2);
            auto a = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(n)));
            auto b = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(n)));
            auto mask = std::make_shared<std::vector<uint8_t>>(RandomBytes(random, size_t(n), 256));
            const int32_t threshold = int32_t(random.Below(300)), ramp = int32_t(random.Below(80));
            // Drawn independently, so lo may exceed hi, and 256 is included: no mask byte reaches
            // hi = 256, and all lie below lo = 256.
            const uint32_t hi = random.Below(257), lo = random.Below(257);
            RuleFactorTable table{};
            (c.vector ? BuildRuleFactorTableMmx : BuildRuleFactorTablePlain)(table, threshold, ramp);
            const uint32_t* pa = inPlace ? dst : a->data();
            if (c.kernel) c.kernel(dst, pa, b->data(), mask->data(), table, n);
            else c.clamped(dst, pa, b->data(), mask->data(), table, n, hi, lo);
            return [=, &c](int32_t i, uint32_t before) {
                const uint32_t pixelA = inPlace ? before : (*a)[i], pixelB = (*b)[i], m = (*mask)[i];
                const uint32_t mixed = c.model(
                    pixelA, pixelB, c.vector ? VectorEntry(m, threshold, ramp) : PlainEntry(m, threshold, ramp));
                if (!c.clamped) return mixed;
                // The order matters when lo exceeds hi: with hi = 80, lo = 120 and m = 100 both
                // tests hold, and a wins.
                if (!c.vector) return m >= hi ? pixelA : m < lo ? pixelB : mixed;
                // The last pixel of an odd row has no partner, so it is mixed by the table even
                // when its mask would clamp. Returning here also keeps i ^ 1 below from indexing
                // past the mask.
                if ((n & 1) && i == n - 1) return mixed;
                const uint32_t partner = (*mask)[size_t(i ^ 1)];
                // One mask past the limit is not enough: with hi = 200 a pair of 250 and 100 is
                // mixed in both pixels.
                if (m >= hi && partner >= hi) return pixelA;
                if (m < lo && partner < lo) return pixelB;
                return mixed;
            };
        },
        23);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, RuleMaskTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransitionEdgeTest, NamedResults) {
    RuleFactorTable table{};
    const uint32_t a = 0x80102030, b = 0x40F0E0D0;
    uint32_t d = 0;
    table.entries[7] = 0;
    const uint8_t mask7 = 7;
    RuleMaskSpan(&d, &a, &b, &mask7, table, 1);
    EXPECT_EQ(d, 0x00102030u);  // t = 0: the colour of a, alpha 0
    // For the top colour byte this gives 16 + 224 * 255 / 256 = 239 = 0xEF, against 0xF0 in b.
    table.entries[7] = 255;
    RuleMaskSpan(&d, &a, &b, &mask7, table, 1);
    EXPECT_EQ(d, 0x00EFDFCFu);  // t = 255: one step short of b
    BuildRuleFactorTablePlain(table, 128, 64);
    const uint8_t masks[3] = {250, 10, 100};
    uint32_t row[3];
    const uint32_t as[3] = {a, a, a}, bs[3] = {b, b, b};
    // With hi = 200 and lo = 50, masks 250 and 10 copy a and b whole, alpha included. Mask 100
    // goes through the table, with weight 255 − 36 * 255 / 64 = 112, and comes out with alpha 0.
    RuleMaskSpanClamped(row, as, bs, masks, table, 3, 200, 50);
    EXPECT_EQ(row[0], a);
    EXPECT_EQ(row[1], b);
    EXPECT_EQ(row[2] >> 24, 0u);
    // Both alphas 0: the weight of alpha 0 over alpha 0 (255), alpha 0.
    const uint32_t clearA = 0x00000000, clearB = 0x00FFFFFF;
    // The entry's value drops out, since an alpha of 0 scales to 0 at any weight; the result 0xFE
    // is 255 * 255 / 256 = 254.
    table.entries[7] = 10;
    RuleMaskSpanAlphaWeighted(&d, &clearA, &clearB, &mask7, table, 1);
    EXPECT_EQ(d, 0x00FEFEFEu);
}

TEST(TransitionSelectionTest, BuilderAndMaskSpansSwitchFormTogether) {
    for (bool plain : imaging_test::kPlainForms) {
        imaging_test::ScopedKernelForms forms(plain);
        const TransitionSlots& t = g_pixelKernels.spanKernels.transitions;
        EXPECT_EQ(t.crossFade, plain ? CrossFadeSpan : imaging_test::VectorForm(CrossFadeSpanMmx, CrossFadeSpanAvx2));
        EXPECT_EQ(t.buildTable, plain ? BuildRuleFactorTablePlain : BuildRuleFactorTableMmx);
        EXPECT_EQ(t.ruleMask, plain ? RuleMaskSpan : RuleMaskSpanMmx);
        EXPECT_EQ(t.ruleMaskClamped, plain ? RuleMaskSpanClamped : RuleMaskSpanClampedMmx);
        // This slot stays plain in both settings because the alpha-weighted span does too, and it
        // would misread a vector table.
        EXPECT_EQ(t.buildPlainTable, BuildRuleFactorTablePlain);
        EXPECT_EQ(t.ruleMaskAlphaWeighted, RuleMaskSpanAlphaWeighted);
    }
}

}  // namespace
