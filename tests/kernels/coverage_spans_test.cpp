/*
 * Checks the spans that paint one colour through a row of coverage bytes, and the functions that
 * build such coverage. Each CoverageCase ties a span to a model that computes one pixel from the
 * formula; DrawWith runs the span on a random row and hands back a closure that gives the expected
 * value of each pixel. Coverage comes on two scales, full at 255 or at 64, and some vector forms
 * treat pairs of 0 or 255 bytes specially, which the closure has to reproduce. The mask tests
 * compare scaling, adding and soft blurring with direct arithmetic, and the last test checks which
 * spans the kernel table holds.
 */
#include "kernels/coverage_spans.h"

#include <gtest/gtest.h>

#include "kernel_models.h"
#include "kernel_test_support.h"
#include "kernels/coverage_masks.h"

using namespace kernel_test;
using namespace kernel_models;

namespace {

// Channel c moved towards the colour by k / 64, floored.
int32_t Towards64(uint32_t d, uint32_t colour, uint32_t k, int c) {
    // The step is negative when the colour is darker, and plain C++ division would round it
    // towards zero. From 160 to 16 with k = 1 the step is -144 / 64, floored to -3, which gives
    // 157; truncation would give 158. With k = 64 the colour is reached exactly.
    return Ch(d, c) + FloorDiv((Ch(colour, c) - Ch(d, c)) * int32_t(k), 64);
}

// The colour premultiplied by `weight` / 256 with alpha `a`, laid over d onto alpha.
uint32_t PremulColourOver(uint32_t d, uint32_t colour, uint32_t weight, uint32_t a) {
    // The alpha is set after the scaling, so the colour's own top byte has no effect. Weight and
    // alpha are separate arguments because full coverage needs a weight of 256 but an alpha of
    // 255.
    return PremulOverArgb(WithAlpha(ScaleAll(colour, weight), a), d);
}

// Rules from the formulas; k is the coverage after the opacity, on the span's own scale.
using CoverageModel = uint32_t (*)(uint32_t d, uint32_t colour, uint32_t k);
// The last argument of LerpColour is the alpha of the result: 0 here, the destination's own in the
// KeepAlpha rule below.
uint32_t Colour8(uint32_t d, uint32_t c, uint32_t k) { return LerpColour(d, c, k, 0); }
uint32_t Colour8Keep(uint32_t d, uint32_t c, uint32_t k) { return LerpColour(d, c, k, Alpha(d)); }
uint32_t Over8(uint32_t d, uint32_t c, uint32_t k) { return OverTables(d, c, k); }
// `k - (k >> 8)` would bring a k of 256 down to 255. The 8-bit coverage stops at 255, so in these
// tests the alpha is simply k.
uint32_t Premul8(uint32_t d, uint32_t c, uint32_t k) { return PremulColourOver(d, c, k, k - (k >> 8)); }
// Only three channels are computed, which leaves the alpha of the result at 0.
uint32_t Colour64(uint32_t d, uint32_t c, uint32_t k) {
    return PerChannel([&](int ch) { return Towards64(d, c, k, ch); }, 3);
}
uint32_t Colour64Keep(uint32_t d, uint32_t c, uint32_t k) { return WithAlpha(Colour64(d, c, k), Alpha(d)); }
// Two tables indexed by coverage and destination alpha give the colour weight and the resulting
// alpha. k must not exceed 64, the last of the 65 rows.
uint32_t Over64(uint32_t d, uint32_t c, uint32_t k) {
    return LerpColour(d, c, CoverageOverWeightTable[k][Alpha(d)], CoverageOverAlphaTable[k][Alpha(d)]);
}
// Brings the 64 scale up to 256. k = 32 gives weight and alpha 128; k = 64 gives weight 256 and
// alpha 256 - 1 = 255.
uint32_t Premul64(uint32_t d, uint32_t c, uint32_t k) { return PremulColourOver(d, c, 4 * k, 4 * k - (k >> 6)); }
// Here the alpha moves towards the colour's top byte like any other channel, unlike in Colour64,
// where it ends at 0.
uint32_t Colour64AllChannels(uint32_t d, uint32_t c, uint32_t k) {
    return PerChannel([&](int ch) { return Towards64(d, c, k, ch); });
}
uint32_t Premul64AllChannels(uint32_t d, uint32_t c, uint32_t k) {
    // Signed, because the channel arithmetic subtracts.
    const int32_t w = int32_t(k);
    return PerChannel([&](int ch) {
        // The alpha channel uses the coverage itself as its source, not the colour's top byte. At
        // k = 64 this is 256, one more than a byte holds, so the model relies on PerChannel to cap
        // the sum at 255.
        const int32_t source = ch == 3 ? 4 * w : Ch(c, ch) * w / 64;
        // Subtracting the floored part rounds the kept share up: 101 at k = 32 keeps 101 - 50 =
        // 51, where 101 × 32 / 64 would floor to 50. Rewriting it as one product would change the
        // expected pixels.
        return source + Ch(d, ch) - Ch(d, ch) * w / 64;
    });
}

// How a span reads coverage 255 pairs (the vector forms) and where its pairs start.
enum class Pairs { kNone, kFromStart, kPremul };

// Exactly one of `span` and `spanOpacity` is set, and the test code branches on which. `sixBit`
// selects the coverage scale, and with it the bytes that are drawn and the cap that is applied
// before the model.
struct CoverageCase {
    const char* name;
    CoverageKernel span = nullptr;
    CoverageKernelOpacity spanOpacity = nullptr;
    bool sixBit = false;
    CoverageModel model = nullptr;
    Pairs pairs = Pairs::kNone;
    uint32_t pairFill = 0;  // OR-ed into the colour where a pair of 255 bytes fills
};
// GoogleTest finds this by argument type and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

// The four helpers set the first five fields and leave `pairs` at kNone, so a span with pair rules
// has to be written out in full in the table.
CoverageCase C8(const char* n, CoverageKernel s, CoverageModel m) { return {n, s, nullptr, false, m}; }
CoverageCase C8O(const char* n, CoverageKernelOpacity s, CoverageModel m) { return {n, nullptr, s, false, m}; }
CoverageCase C64(const char* n, CoverageKernel s, CoverageModel m) { return {n, s, nullptr, true, m}; }
CoverageCase C64O(const char* n, CoverageKernelOpacity s, CoverageModel m) { return {n, nullptr, s, true, m}; }

// The Sse2 and Avx2 forms of CoverageSpanPremulOver share their model with the plain form and must
// match it bit for bit. CoverageSpan64Mmx and the 6-bit premultiplied vector forms have models of
// their own, because they treat the alpha, and in the second case the rounding, differently from
// the plain spans.
const CoverageCase kCases[] = {
    C8("CoverageSpan", CoverageSpan, Colour8),
    C8("CoverageSpanKeepAlpha", CoverageSpanKeepAlpha, Colour8Keep),
    C8("CoverageSpanOver", CoverageSpanOver, Over8),
    C8("CoverageSpanPremulOver", CoverageSpanPremulOver, Premul8),
    C8("CoverageSpanPremulOverSse2", CoverageSpanPremulOverSse2, Premul8),
    C8("CoverageSpanPremulOverAvx2", CoverageSpanPremulOverAvx2, Premul8),
    C8O("CoverageSpanOpacity", CoverageSpanOpacity, Colour8),
    C8O("CoverageSpanOpacityKeepAlpha", CoverageSpanOpacityKeepAlpha, Colour8Keep),
    C8O("CoverageSpanOverOpacity", CoverageSpanOverOpacity, Over8),
    C8O("CoverageSpanPremulOverOpacity", CoverageSpanPremulOverOpacity, Premul8),
    C64("CoverageSpan64", CoverageSpan64, Colour64),
    C64("CoverageSpan64KeepAlpha", CoverageSpan64KeepAlpha, Colour64Keep),
    C64("CoverageSpan64Over", CoverageSpan64Over, Over64),
    C64("CoverageSpan64PremulOver", CoverageSpan64PremulOver, Premul64),
    C64O("CoverageSpan64Opacity", CoverageSpan64Opacity, Colour64),
    C64O("CoverageSpan64OpacityKeepAlpha", CoverageSpan64OpacityKeepAlpha, Colour64Keep),
    C64O("CoverageSpan64OverOpacity", CoverageSpan64OverOpacity, Over64),
    C64O("CoverageSpan64PremulOverOpacity", CoverageSpan64PremulOverOpacity, Premul64),
    {"CoverageSpan64Mmx", CoverageSpan64Mmx, nullptr, true, Colour64AllChannels, Pairs::kNone},
    {"CoverageSpan64OverMmx", CoverageSpan64OverMmx, nullptr, true, Over64, Pairs::kFromStart, 0xFF000000u},
    {"CoverageSpan64OverAvx2", CoverageSpan64OverAvx2, nullptr, true, Over64, Pairs::kFromStart, 0xFF000000u},
    {"CoverageSpan64PremulOverMmx", CoverageSpan64PremulOverMmx, nullptr, true, Premul64AllChannels, Pairs::kPremul},
    {"CoverageSpan64PremulOverAvx2", CoverageSpan64PremulOverAvx2, nullptr, true, Premul64AllChannels, Pairs::kPremul},
};

// 6-bit coverage with runs of 0, 64 and 255 and bytes above 64; 8-bit coverage of any value.
std::vector<uint8_t> RandomCoverage(PixelSource& random, int32_t n, bool sixBit) {
    std::vector<uint8_t> coverage(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // Picks 4 and 5 repeat the previous byte, and so does pick 2 on the 8-bit scale. The
        // repeats make neighbours of 0, 0 and 255, 255 frequent; independent bytes would seldom
        // reach the pair shortcuts.
        const uint32_t pick = random.Below(10);
        uint32_t value = random.Below(sixBit ? 65 : 256);
        if (pick == 0) value = 0;
        else if (pick == 1) value = 255;
        else if (pick == 2 && sixBit) value = 64;
        else if (pick == 3) value = random.Below(256);
        else if (pick < 6 && i > 0) value = coverage[i - 1];
        coverage[i] = uint8_t(value);
    }
    return coverage;
}

// Draws a random coverage row with the span and expects its model, with the vector forms'
// pair rules.
DrawRow DrawWith(const CoverageCase& c) {
    // The case is captured by reference and must outlive the returned function. The table rows and
    // the test parameter do.
    return [&c](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
        // Shared ownership keeps the coverage alive inside the returned closure, which is called
        // after this function has ended.
        auto coverage = std::make_shared<std::vector<uint8_t>>(RandomCoverage(random, n, c.sixBit));
        // The opacity runs from 1 to 254. For a span without opacity, 256 stands for none, and the
        // closure then takes the coverage unscaled.
        const uint32_t colour = random.Next(), op = c.spanOpacity ? 1 + random.Below(254) : 256;
        if (c.span) c.span(dst, coverage->data(), n, colour);
        else c.spanOpacity(dst, coverage->data(), n, colour, op);
        // Where the vector forms' pairs start, and whether pixel i's pair fills.
        const int32_t first = c.pairs == Pairs::kPremul && n > 2 && (reinterpret_cast<uintptr_t>(dst) & 7) ? 1 : 0;
        // The premultiplied forms leave at least one pixel after their last pair. With n = 4 from
        // an aligned start only (0, 1) is a pair and pixels 2 and 3 go singly; the other forms
        // also pair (2, 3).
        const int32_t lastPair = c.pairs == Pairs::kPremul ? n - 3 : n - 2;
        return [=, &c](int32_t i, uint32_t before) {
            const auto& cov = *coverage;
            if (c.pairs != Pairs::kNone && i >= first) {
                // Rounds i down to the first pixel of its pair: with `first` = 1, pixel 4 gives 1
                // + 2 = 3, so the pair is (3, 4).
                const int32_t start = first + ((i - first) & ~1);
                // The bound is tested first and keeps `start + 1` inside the coverage. A pair is
                // filled only if both bytes are 255; with 255 beside anything else, both pixels go
                // through the model below.
                if (start <= lastPair && cov[start] == 255 && cov[start + 1] == 255) return colour | c.pairFill;
                // A pair without coverage is left untouched. The model would not say so for the
                // over forms: at coverage 0 over an alpha of 0 it still paints.
                if (start <= lastPair && cov[start] == 0 && cov[start + 1] == 0) return before;
            }
            // Bytes above the full value count as full, which also keeps the table index in Over64
            // within range.
            const uint32_t k = std::min<uint32_t>(cov[i], c.sixBit ? 64 : 255);
            // The opacity scales the coverage before the model sees it, floored: 200 × 64 / 256 =
            // 50.
            return c.model(before, colour, op == 256 ? k : op * k / 256);
        };
    };
}

class CoverageSpanTest : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(CoverageSpanTest, MatchesItsModel) {
    const CoverageCase& c = GetParam();
    // This has to come before the span is called, as an AVX2 instruction faults on a processor
    // without it. The decision is made on the name of the case.
    if (imaging_test::MissingAvx2(c.name)) GTEST_SKIP() << "no AVX2 on this processor";
    CheckRandomRows(DrawWith(c), 31);
}

// Rows whose pixels are all opaque, or all clear, as pictures and text layers are: the wide
// forms take shortcuts there.
TEST_P(CoverageSpanTest, MatchesItsModelOnOpaqueAndClearRows) {
    const CoverageCase& c = GetParam();
    if (imaging_test::MissingAvx2(c.name)) GTEST_SKIP() << "no AVX2 on this processor";
    // Both passes start from the same number, so they differ in the alpha they are given.
    for (const uint8_t alpha : {0, 255}) CheckRandomRows(DrawWith(c), PixelSource(37, alpha));
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryForm, CoverageSpanTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoverageEdgeTest, NamedResults) {
    struct Edge {
        const char* what;
        CoverageKernel span;
        uint32_t d, colour;
        uint8_t coverage;
        uint32_t expected;
    };
    // Half coverage over nothing: the weight is 4 × 32 = 128, so 0xA1 = 161 becomes 80 = 0x50, and
    // the alpha is 128 = 0x80. In the last row coverage 0 over alpha 0 has weight 255: 16 + 144 ×
    // 255 / 256 floors to 159 = 0x9F. With a destination alpha of 1, one row earlier, the weight
    // is 0 and nothing changes.
    const Edge kEdges[] = {
        {"full 6-bit coverage writes the colour, alpha 0", CoverageSpan64, 0x80102030, 0x40A0B0C0, 64, 0x00A0B0C0},
        {"no 6-bit coverage keeps the colour, alpha 0", CoverageSpan64, 0x80102030, 0x40A0B0C0, 0, 0x00102030},
        {"8-bit coverage 255 stops a step short", CoverageSpan, 0x00000000, 0x00FFFFFF, 255, 0x00FEFEFE},
        {"full premultiplied coverage: colour, alpha 255", CoverageSpan64PremulOver, 0x80102030, 0x00A0B0C0, 64,
         0xFFA0B0C0},
        {"half premultiplied coverage over nothing", CoverageSpan64PremulOver, 0, 0x00A1B1C1, 32, 0x80505860},
        {"no coverage over alpha leaves the pixel", CoverageSpan64Over, 0x01102030, 0x00A0B0C0, 0, 0x01102030},
        {"no coverage over alpha 0 paints, alpha 0", CoverageSpan64Over, 0x00102030, 0x00A0B0C0, 0, 0x009FAFBF},
    };
    for (const Edge& e : kEdges) {
        uint32_t d = e.d;
        e.span(&d, &e.coverage, 1, e.colour);
        EXPECT_EQ(d, e.expected) << e.what;
    }
    uint32_t d = 0;
    const uint8_t full = 255;
    CoverageSpanOpacity(&d, &full, 1, 0x00FFFFFF, 128);  // weight 127: 255 × 127 / 256
    EXPECT_EQ(d, 0x007E7E7Eu);
}

// Coverage above 64 paints as 64 in every 6-bit span, so none reads past the tables' 65 rows.
TEST(CoverageEdgeTest, SixBitCoverageAboveFullCountsAsFull) {
    for (const CoverageCase& c : kCases) {
        // Spans with pair rules are left to the random rows, where the closure knows which 255
        // bytes fill a pair.
        if (!c.sixBit || c.pairs != Pairs::kNone) continue;
        for (uint8_t above : {65, 128, 254, 255}) {
            for (uint32_t d : {0x00000000u, 0x7F336699u, 0xFFFFFFFFu}) {
                // Both pixels start out equal, so a difference can only come from the coverage
                // byte.
                uint32_t full = d, over = d;
                const uint8_t sixtyFour = 64;
                if (c.span) {
                    c.span(&full, &sixtyFour, 1, 0x80C04020);
                    c.span(&over, &above, 1, 0x80C04020);
                } else {
                    c.spanOpacity(&full, &sixtyFour, 1, 0x80C04020, 200);
                    c.spanOpacity(&over, &above, 1, 0x80C04020, 200);
                }
                EXPECT_EQ(over, full) << c.name << " " << int(above);
            }
        }
    }
}

TEST(CoverageMaskTest, ScaleAndAddFollowTheirFormulas) {
    PixelSource random(41);
    for (int run = 0; run < 200; ++run) {
        // Every fifth run uses the largest 32-bit scale, whose product with a mask byte no longer
        // fits 32 bits. The other scales stay below 2^20, which gives both partial and capped
        // results.
        const uint32_t scale = run % 5 == 0 ? 0xFFFFFFFFu : random.Below(1u << 20);
        const std::vector<uint8_t> mask = RandomBytes(random, 67, 256);
        // `added` starts with values from 0 to 64, the range of a 6-bit mask. The length 67 is no
        // multiple of 4, 8 or 16.
        std::vector<uint8_t> scaled(67), added = RandomBytes(random, 67, 65);
        const std::vector<uint8_t> before = added;
        ScaleMaskTo64(scaled.data(), mask.data(), 67, scale);
        AddScaledMask64(added.data(), mask.data(), 67, scale);
        for (size_t i = 0; i < 67; ++i) {
            const uint64_t product = uint64_t(scale) * mask[i];
            // 262144 is 2^18 and 16777216 is 64 times that, so this is the product shifted down by
            // 18 bits and capped at 64. A scale of 65536 turns 255 into 63.
            const uint64_t part = product >= 16777216 ? 64 : product / 262144;
            ASSERT_EQ(scaled[i], part) << scale << " " << int(mask[i]);
            // The cap applies again after the addition, so adding to a full byte leaves it at 64.
            ASSERT_EQ(added[i], std::min<uint64_t>(64, before[i] + part)) << scale << " " << int(mask[i]);
        }
    }
}

// The soft mask from its definition: each destination byte gathers, from every offset within
// the radius, the mask byte that offset carries there, by that offset's scale.
std::vector<uint8_t> SoftMaskModel(const std::vector<uint8_t>& mask, int32_t w, int32_t h, int32_t r, uint32_t b) {
    // An integer approximation of the Euclidean distance. For (3, 4), hi is 4 and l is 3 × 3 / 2 =
    // 4, which gives 4 + 1 = 5; for (1, 1) it gives 1, so radius 1 still includes the corners. The
    // divisions must stay separate, since each one floors.
    auto distance = [](int32_t dx, int32_t dy) {
        const int32_t hi = std::max(std::abs(dx), std::abs(dy));
        const int32_t l = std::min(std::abs(dx), std::abs(dy)) * 3 / 2;
        return hi - hi / 32 - hi / 128 + l / 4 + l / 64;
    };
    // The weight falls from r + 1 at the centre to 1 at the rim. `norm` divides 2^18 by the total
    // of the weights, so strength 256 passes an even area on at about its own value. For radius 1
    // the total is 2 + 8 × 1 = 10 and norm is 26214.
    uint64_t sum = 0;
    for (int32_t dy = -r; dy <= r; ++dy)
        for (int32_t dx = -r; dx <= r; ++dx)
            if (distance(dx, dy) <= r) sum += uint64_t(r - distance(dx, dy) + 1);
    const uint64_t norm = sum ? 262144 / sum : 262144;
    const int32_t dw = w + 2 * r, dh = h + 2 * r;
    std::vector<uint8_t> out(size_t(dw) * dh);
    for (int32_t y = 0; y < dh; ++y) {
        for (int32_t x = 0; x < dw; ++x) {
            uint64_t total = 0;
            for (int32_t dy = -r; dy <= r; ++dy) {
                for (int32_t dx = -r; dx <= r; ++dx) {
                    // The destination is larger than the mask by r on each side, so its pixel (r,
                    // r) lies over mask byte (0, 0). Offsets that fall outside the mask add
                    // nothing.
                    const int32_t sx = x - dx - r, sy = y - dy - r;
                    if (distance(dx, dy) > r || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    const uint64_t scale = norm * uint64_t(r - distance(dx, dy) + 1) * b / 256;
                    // Each contribution is floored and capped before it is added. Summing first
                    // and dividing once would give larger values.
                    total += std::min<uint64_t>(64, scale * mask[size_t(sy) * w + sx] / 262144);
                }
            }
            out[size_t(y) * dw + x] = uint8_t(std::min<uint64_t>(64, total));
        }
    }
    return out;
}

TEST(CoverageMaskTest, SoftMaskBlursByTheCone) {
    PixelSource random(43);
    for (int32_t r : {0, 1, 2, 5}) {
        for (uint32_t b : {64u, 256u, 700u}) {
            // Three spare bytes at the end of each row make the pitch differ from the width. They
            // start as 0xAA and are expected to be 0, so the call has to clear the full pitch.
            const int32_t w = 9, h = 6, pitch = w + 2 * r + 3;
            const std::vector<uint8_t> mask = RandomBytes(random, size_t(w) * h, 256);
            std::vector<uint8_t> dst(size_t(pitch) * (h + 2 * r), 0xAA);
            ASSERT_TRUE(BuildSoftMask64(dst.data(), pitch, w + 2 * r, h + 2 * r, mask.data(), w, w, h, r, b));
            const std::vector<uint8_t> expected = SoftMaskModel(mask, w, h, r, b);
            for (int32_t y = 0; y < h + 2 * r; ++y)
                for (int32_t x = 0; x < pitch; ++x)
                    ASSERT_EQ(dst[size_t(y) * pitch + x], x < w + 2 * r ? expected[size_t(y) * (w + 2 * r) + x] : 0)
                        << "radius " << r << " strength " << b << " at " << x << "," << y;
        }
    }
    // Radius 0 and strength 64: each byte m becomes floor(m / 4).
    const uint8_t m[3] = {0, 7, 255};
    uint8_t quarter[3];
    ASSERT_TRUE(BuildSoftMask64(quarter, 3, 3, 1, m, 3, 3, 1, 0, 64));
    EXPECT_EQ(std::vector<uint8_t>(quarter, quarter + 3), (std::vector<uint8_t>{0, 1, 63}));
}

TEST(CoverageMaskTest, SoftMaskRefusesADestinationTooSmall) {
    const std::vector<uint8_t> mask(12, 200);  // 4 × 3
    struct Size {
        int32_t pitch, width, rows;
    };
    // Radius 2 needs 8 × 7.
    for (const Size s : {Size{8, 7, 7}, Size{8, 8, 6}, Size{7, 8, 7}, Size{8, -1, 7}}) {
        std::vector<uint8_t> dst(64, 0xAA);
        EXPECT_FALSE(BuildSoftMask64(dst.data(), s.pitch, s.width, s.rows, mask.data(), 4, 4, 3, 2, 256));
        EXPECT_EQ(dst, std::vector<uint8_t>(64, 0xAA));
    }
    // 8 × 7 = 56 bytes, exactly what radius 2 needs for a 4 × 3 mask.
    std::vector<uint8_t> dst(56, 0xAA);
    EXPECT_FALSE(BuildSoftMask64(dst.data(), 8, 8, 7, mask.data(), 3, 4, 3, 2, 256));  // source pitch too short
    EXPECT_TRUE(BuildSoftMask64(dst.data(), 8, 8, 7, mask.data(), 4, 4, 3, 2, 256));
    // With radius -3 the mask shrinks to nothing, yet the call succeeds. It follows a call that
    // painted, so the zeros expected below come from this clearing.
    EXPECT_TRUE(BuildSoftMask64(dst.data(), 8, 8, 7, mask.data(), 4, 4, 3, -3, 256));  // clears only
    EXPECT_EQ(dst, std::vector<uint8_t>(56, 0));
}

TEST(CoverageSelectionTest, SlotsHoldTheSpansOfTheirForm) {
    for (bool plain : imaging_test::kPlainForms) {
        // The object needs a name so that it lives until the end of the loop body; an unnamed one
        // would be gone before the slots are read.
        imaging_test::ScopedKernelForms forms(plain);
        const CoverageSlots& c = g_pixelKernels.spanKernels.coverage;
        EXPECT_EQ(c.span64[kCoverageColour], plain ? CoverageSpan64 : CoverageSpan64Mmx);
        // KeepAlpha expects the same span in both settings, as do the opacity slots and the soft
        // mask below.
        EXPECT_EQ(c.span64[kCoverageKeepAlpha], CoverageSpan64KeepAlpha);
        EXPECT_EQ(c.span64[kCoverageOver],
                  plain ? CoverageSpan64Over : imaging_test::VectorForm(CoverageSpan64OverMmx, CoverageSpan64OverAvx2));
        EXPECT_EQ(c.span64[kCoveragePremulOver],
                  plain ? CoverageSpan64PremulOver
                        : imaging_test::VectorForm(CoverageSpan64PremulOverMmx, CoverageSpan64PremulOverAvx2));
        EXPECT_EQ(c.span8[kCoveragePremulOver],
                  plain ? CoverageSpanPremulOver
                        : imaging_test::VectorForm(CoverageSpanPremulOverSse2, CoverageSpanPremulOverAvx2));
        EXPECT_EQ(c.span8Opacity[kCoverageOver], CoverageSpanOverOpacity);
        EXPECT_EQ(c.span64Opacity[kCoveragePremulOver], CoverageSpan64PremulOverOpacity);
        EXPECT_EQ(c.buildSoftMask64, BuildSoftMask64);
    }
}

}  // namespace
