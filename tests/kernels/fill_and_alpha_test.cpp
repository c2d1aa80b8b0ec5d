/*
 * Checks the fills, alpha edits, premultiply conversions and row doubling kernels against models
 * that compute one pixel at a time. The templates ValueCase, ColourCase, MaskCase, ConvertCase and
 * KeyCase each wrap one kernel signature: they draw the arguments, run the kernel on the row and
 * return a closure with the expected pixels. CheckRandomRows drives these closures for the whole
 * table, so a new kernel usually needs only a row in kCases. Separate tests fix edge values by
 * hand, follow row doubling in both directions and check which form the family selects for given
 * processor feature bits.
 */
#include <gtest/gtest.h>

#include "imaging/cpu_features.h"
#include "kernel_models.h"
#include "kernel_test_support.h"
#include "kernels/alpha_kernels.h"
#include "kernels/fill_and_alpha_family.h"
#include "kernels/row_doubling_kernels.h"
#include "kernels/row_fill_kernels.h"

using namespace kernel_test;
using namespace kernel_models;

namespace {

struct RowCase {
    const char* name;
    // Runs the kernel on a row and returns what each pixel should have become.
    DrawRow draw;
};
// Lets GoogleTest print the case by name; it cannot print the function inside.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// A kernel of shape (row, count, value) with the value drawn by `pick`, against model(d, value).
template <class Kernel, class Pick, class Model>
RowCase ValueCase(const char* name, Kernel kernel, Pick pick, Model model) {
    // Kernel, pick and model are captured by copy, since the closure is called long after the
    // arguments of ValueCase are gone. One value is drawn per row and shared by its pixels.
    return {name, [=](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
                const uint32_t value = pick(random);
                kernel(dst, n, value);
                return [=](int32_t, uint32_t d) { return model(d, value); };
            }};
}

// A kernel of shape (row, count, colour, opacity or alpha) against model(d, colour, op).
template <class Kernel, class Model>
RowCase ColourCase(const char* name, Kernel kernel, Model model) {
    return {name, [=](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
                // The opacity covers 0 to 255 including both ends, where the rounding of the forms
                // differs most visibly.
                const uint32_t colour = random.Next(), op = random.Below(256);
                kernel(dst, n, colour, op);
                return [=](int32_t, uint32_t d) { return model(d, colour, op); };
            }};
}

// A kernel of shape (row, mask, count[, opacity]) against model(d, m, op); mask bytes below `below`.
template <class Kernel, class Model>
RowCase MaskCase(const char* name, Kernel kernel, uint32_t below, Model model) {
    return {name, [=](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
                // The mask is shared with the returned closure, which reads it by pixel index
                // after this call has ended.
                auto mask = std::make_shared<std::vector<uint8_t>>(RandomBytes(random, size_t(n), below));
                // Drawn for kernels without opacity as well; their models ignore it.
                const uint32_t op = random.Below(256);
                // Picks the call that fits the signature at compile time. Both calls can stand
                // here because the branch not taken is discarded for that kernel; an ordinary `if`
                // would have to compile both.
                if constexpr (std::is_invocable_v<Kernel, uint32_t*, const uint8_t*, int32_t, uint32_t>) {
                    kernel(dst, mask->data(), n, op);
                } else {
                    kernel(dst, mask->data(), n);
                }
                return [=](int32_t i, uint32_t d) { return model(d, uint32_t((*mask)[i]), op); };
            }};
}

template <class Kernel, class Model>
RowCase ConvertCase(const char* name, Kernel kernel, Model model) {
    // The conversion depends on the pixel alone, so nothing is drawn.
    return {name, [=](uint32_t* dst, int32_t n, PixelSource&) -> Expectation {
                kernel(dst, n);
                return [=](int32_t, uint32_t d) { return model(d); };
            }};
}

// A colour key, sometimes with a top byte, whose colour a third of the row's pixels carry
// (under their own alphas); model(pixel, key) against the salted row.
template <class Kernel, class Model>
RowCase KeyCase(const char* name, Kernel kernel, Model model) {
    return {name, [=](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
                // One key in three gets a top byte of 1, the input on which the two colour key
                // kernels disagree.
                const uint32_t key = (random.Next() & 0x00FFFFFFu) | (random.Below(3) == 0 ? 0x01000000u : 0);
                // A random pixel matches a random 24-bit colour about once in 16 million, so
                // matches have to be planted.
                for (int32_t i = 0; i < n; ++i)
                    if (random.Below(3) == 0) dst[i] = (dst[i] & 0xFF000000u) | (key & 0x00FFFFFFu);
                // Copied after the planting and before the kernel runs. The closure works from
                // this copy and ignores the pixel it is passed, because the row has been changed
                // here.
                auto salted = std::make_shared<std::vector<uint32_t>>(dst, dst + n);
                kernel(dst, n, key);
                return [=](int32_t i, uint32_t) { return model((*salted)[i], key); };
            }};
}

uint32_t AnyPixel(PixelSource& random) { return random.Next(); }
uint32_t AnyByte(PixelSource& random) { return random.Below(256); }
// The product is divided by 256 although the factor stops at 255, so even a = 0 lowers the alpha:
// 255 × 255 / 256 floors to 254.
uint32_t Alpha255Minus(uint32_t d, uint32_t a) { return Alpha(d) * (255 - a) / 256; }
uint32_t PremulFillAll(uint32_t d, uint32_t colour, uint32_t op) {
    // The expected results at opacity 255 need w = 256, so that the colour comes through
    // unchanged.
    const int32_t w = int32_t(Raised(op));
    // For the alpha channel the weight itself is the source. At w = 256 the sum is 256, which
    // PerChannel has to cap. The destination loses a floored share, so what it keeps is rounded
    // up.
    return PerChannel([&](int c) { return (c == 3 ? w : Ch(colour, c) * w / 256) + Ch(d, c) - Ch(d, c) * w / 256; });
}
uint32_t FillOpacityModel(uint32_t d, uint32_t c, uint32_t op) {
    const int32_t o = int32_t(op);
    // The weights add up to 255 but the sum is divided by 256, so 255 filled with 255 becomes 254.
    // There is a single division after the addition: 200 over 100 at 128 gives 38300 / 256 = 149.
    return WithAlpha(PerChannel([&](int ch) { return (Ch(c, ch) * o + Ch(d, ch) * (255 - o)) / 256; }, 3), Alpha(d));
}
uint32_t FillOverWith(uint32_t d, uint32_t colour, uint32_t a, uint32_t alpha) {
    // The resulting alpha is passed in because the plain and the vector form round it differently,
    // while both use the same table weight for the colour.
    return LerpColour(d, colour, StraightOverWeightTable[a][Alpha(d)], alpha);
}

// Vector forms that must equal the plain form repeat its model, as FillSpanSse2 does; those that
// round differently, such as FillSpanPremulOverMmx, have another. SetAlphaSpan receives full
// 32-bit values to show that only the low byte counts. The 6-bit masks are drawn below 90, so some
// bytes lie above 64 and must count as 64.
const RowCase kCases[] = {
    ValueCase("FillSpan", FillSpan, AnyPixel, [](uint32_t, uint32_t v) { return v; }),
    ValueCase("FillSpanSse2", FillSpanSse2, AnyPixel, [](uint32_t, uint32_t v) { return v; }),
    ValueCase("FillColourKeepAlpha", FillColourKeepAlpha, AnyPixel,
              [](uint32_t d, uint32_t v) { return WithAlpha(v, Alpha(d)); }),
    ValueCase("FillColourKeepAlphaMmx", FillColourKeepAlphaMmx, AnyPixel,
              [](uint32_t d, uint32_t v) { return WithAlpha(v, Alpha(d)); }),
    ValueCase("SetAlphaSpan", SetAlphaSpan, AnyPixel, [](uint32_t d, uint32_t v) { return WithAlpha(d, v & 0xFF); }),
    ValueCase("ScaleAlphaSpan", ScaleAlphaSpan, AnyByte,
              [](uint32_t d, uint32_t a) { return WithAlpha(d, Alpha255Minus(d, a)); }),
    KeyCase("AlphaFromColourKey", AlphaFromColourKey,
            [](uint32_t d, uint32_t key) { return WithAlpha(d, (d & 0xFFFFFF) == key ? 0 : 255); }),
    KeyCase("AlphaFromColourKeyCmov", AlphaFromColourKeyCmov,
            [](uint32_t d, uint32_t key) { return WithAlpha(d, (d & 0xFFFFFF) == (key & 0xFFFFFF) ? 0 : 255); }),
    ColourCase("FillSpanOpacity", FillSpanOpacity, FillOpacityModel),
    ColourCase("FillSpanOpacityMmx", FillSpanOpacityMmx, FillOpacityModel),
    ColourCase("FillSpanOver", FillSpanOver,
               [](uint32_t d, uint32_t c, uint32_t a) {
                   // Divided by 256: a fill with alpha 0 over alpha 0 gives 255 - 254 = 1.
                   return FillOverWith(d, c, a, 255 - (255 - Alpha(d)) * (255 - a) / 256);
               }),
    ColourCase("FillSpanOverMmx", FillSpanOverMmx,
               [](uint32_t d, uint32_t c, uint32_t a) {
                   // Divided by 255: the same fill gives 255 - 255 = 0.
                   return FillOverWith(d, c, a, 255 - (255 - Alpha(d)) * (255 - a) / 255);
               }),
    ColourCase("FillSpanPremulOver", FillSpanPremulOver,
               [](uint32_t d, uint32_t c, uint32_t op) { return PremulOverArgb(WithAlpha(ScaleAll(c, op), op), d); }),
    ColourCase("FillSpanPremulOverMmx", FillSpanPremulOverMmx, PremulFillAll),
    MaskCase("SetAlphaFromMask", SetAlphaFromMask, 256,
             [](uint32_t d, uint32_t m, uint32_t) { return WithAlpha(d, m); }),
    MaskCase("EraseAlphaByMask", EraseAlphaByMask, 256,
             [](uint32_t d, uint32_t m, uint32_t) { return WithAlpha(d, Alpha255Minus(d, m)); }),
    MaskCase(
        "EraseAlphaByMaskOpacity", EraseAlphaByMaskOpacity, 256,
        [](uint32_t d, uint32_t m, uint32_t op) { return WithAlpha(d, Alpha(d) * (65535 - Raised(op) * m) / 65536); }),
    MaskCase("EraseAlphaByMask64", EraseAlphaByMask64, 90,
             [](uint32_t d, uint32_t m, uint32_t) { return WithAlpha(d, Alpha(d) * (64 - std::min(m, 64u)) / 64); }),
    MaskCase("EraseAlphaByMask64Opacity", EraseAlphaByMask64Opacity, 90,
             [](uint32_t d, uint32_t m, uint32_t op) {
                 // 16384 is 256 × 64, so a full mask with a raised opacity of 256 takes the alpha
                 // to exactly 0, and a mask of 0 keeps it. The 8-bit rule above subtracts from
                 // 65535 and divides by 65536, so there a mask of 0 still costs one step.
                 return WithAlpha(d, Alpha(d) * (16384 - Raised(op) * std::min(m, 64u)) / 16384);
             }),
    ConvertCase("PremultiplySpan", PremultiplySpan,
                [](uint32_t d) { return WithAlpha(ScaleAll(d, Alpha(d)), Alpha(d)); }),
    ConvertCase("PremultiplySpanSse2", PremultiplySpanSse2,
                [](uint32_t d) { return WithAlpha(ScaleAll(d, Alpha(d)), Alpha(d)); }),
    ConvertCase("PremultiplySpanAvx2", PremultiplySpanAvx2,
                [](uint32_t d) { return WithAlpha(ScaleAll(d, Alpha(d)), Alpha(d)); }),
    ConvertCase("UnpremultiplySpan", UnpremultiplySpan,
                [](uint32_t d) {
                    // Alpha 0 has no defined colour and gives 0, which also avoids the division by
                    // zero. Elsewhere the multiplication comes first: 255 × 64 / 128 gives 127. A
                    // colour above its alpha exceeds 255 and depends on PerChannel to cap it.
                    const int32_t a = int32_t(Alpha(d));
                    return WithAlpha(PerChannel([&](int c) { return a ? 255 * Ch(d, c) / a : 0; }, 3), Alpha(d));
                }),
    {"FlattenOntoColour",
     [](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
         // Written out by hand because this kernel takes the colour before the count, which fits
         // none of the templates. The pixel's alpha is the weight and the result is opaque.
         const uint32_t colour = random.Next();
         FlattenOntoColour(dst, colour, n);
         return [=](int32_t, uint32_t d) {
             return WithAlpha(PerChannel([&](int c) { return L(Ch(colour, c), Ch(d, c), int32_t(Alpha(d))); }, 3), 255);
         };
     }},
};

class FillAndAlphaTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(FillAndAlphaTest, MatchesItsModel) {
    // Has to precede the draw, which would otherwise execute instructions that the processor
    // lacks.
    if (imaging_test::MissingAvx2(GetParam().name)) GTEST_SKIP() << "no AVX2 on this processor";
    CheckRandomRows(GetParam().draw, 51);
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, FillAndAlphaTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys that do occur: a row salted with the key's colour under every alpha.
TEST(ColourKeyTest, KeyedPixelsTurnTransparentWhateverTheirAlpha) {
    for (auto kernel : {AlphaFromColourKey, AlphaFromColourKeyCmov}) {
        // Three pixels carry the key under different alphas and become transparent. The fourth
        // misses it by one in blue, and the last shows that a pixel which does not match becomes
        // opaque even from alpha 0.
        std::vector<uint32_t> row = {0xFF123456, 0x00123456, 0x7F123456, 0x80123457, 0x00ABCDEF};
        kernel(row.data(), int32_t(row.size()), 0x00123456);
        EXPECT_EQ(row, (std::vector<uint32_t>{0x00123456, 0x00123456, 0x00123456, 0xFF123457, 0xFFABCDEF}));
    }
    // One pixel equal to the key's low 24 bits, used to show the different reading of a key with a
    // top byte.
    std::vector<uint32_t> plain = {0x00123456}, vector = {0x00123456};
    AlphaFromColourKey(plain.data(), 1, 0x01123456);       // the top byte makes the key match nothing
    AlphaFromColourKeyCmov(vector.data(), 1, 0x01123456);  // only the low 24 bits are compared
    EXPECT_EQ(plain[0], 0xFF123456u);
    EXPECT_EQ(vector[0], 0x00123456u);
}

TEST(FillAndAlphaEdgeTest, NamedResults) {
    struct Edge {
        const char* what;
        // A std::function can hold the capturing lambdas, which read the local mask byte, as well
        // as the plain ones.
        std::function<void(uint32_t*)> run;
        uint32_t d, expected;
    };
    const uint8_t zero = 0;
    // The two erase rows differ only in scale: 255 × 255 / 256 gives 254, while 255 × 64 / 64
    // gives 255.
    const Edge kEdges[] = {
        {"unpremultiply at alpha 0 clears the colour", [](uint32_t* p) { UnpremultiplySpan(p, 1); }, 0x00FFFFFF,
         0x00000000},
        {"unpremultiply 64 at alpha 128", [](uint32_t* p) { UnpremultiplySpan(p, 1); }, 0x80404040, 0x807F7F7F},
        {"unpremultiply 200 at alpha 100 saturates", [](uint32_t* p) { UnpremultiplySpan(p, 1); }, 0x64C8C8C8,
         0x64FFFFFF},
        {"premultiply 255 at alpha 255", [](uint32_t* p) { PremultiplySpan(p, 1); }, 0xFFFFFFFF, 0xFFFEFEFE},
        {"flatten a transparent pixel", [](uint32_t* p) { FlattenOntoColour(p, 0x00203040, 1); }, 0x00FFFFFF,
         0xFF203040},
        {"erase by mask 0 lowers 255", [&](uint32_t* p) { EraseAlphaByMask(p, &zero, 1); }, 0xFF000000, 0xFE000000},
        {"erase by 6-bit mask 0 keeps 255", [&](uint32_t* p) { EraseAlphaByMask64(p, &zero, 1); }, 0xFF000000,
         0xFF000000},
        {"vector premultiplied fill at 255", [](uint32_t* p) { FillSpanPremulOverMmx(p, 1, 0x00A0B0C0, 255); },
         0x80102030, 0xFFA0B0C0},
    };
    for (const Edge& e : kEdges) {
        uint32_t d = e.d;
        e.run(&d);
        EXPECT_EQ(d, e.expected) << e.what;
    }
}

// Source pixels numbered 1, 2, 3, ... (and their per-byte floor averages).
TEST(RowDoublingTest, WritesEachSourcePixelThenTheAverage) {
    // The averages floor: (1 + 2) / 2 is 1 and (2 + 3) / 2 is 2.
    const uint32_t avg01 = 0x01010101, avg12 = 0x02020202;
    const uint32_t src[3] = {0x01010101, 0x02020202, 0x03030303};
    for (auto kernel : {DoubleRowSpan, DoubleRowSpanMmx}) {
        std::vector<uint32_t> four(4), five(5);
        kernel(four.data(), 4, src);
        kernel(five.data(), 5, src);
        // At length 4 the last pixel repeats src[1]; averaging it with src[2] would read past what
        // a row of this length may use. Length 5 reaches src[2], so pixel 3 becomes an average.
        EXPECT_EQ(four, (std::vector<uint32_t>{src[0], avg01, src[1], src[1]}));
        EXPECT_EQ(five, (std::vector<uint32_t>{src[0], avg01, src[1], avg12, src[2]}));
    }
}

// Random rows from their definition; the source is exactly as long as the walk reads, so any
// read past it shows under the address sanitizer.
TEST(RowDoublingTest, MatchesTheDefinitionForwardsAndBackwards) {
    struct Form {
        const char* name;
        DoubleRowKernel kernel;
        // 1 walks up the source from its first pixel, -1 walks down from its last.
        int direction;
    };
    const Form kForms[] = {{"DoubleRowSpan", DoubleRowSpan, 1},
                           {"DoubleRowSpanMmx", DoubleRowSpanMmx, 1},
                           {"DoubleRowSpanReverse", DoubleRowSpanReverse, -1},
                           {"DoubleRowSpanReverseMmx", DoubleRowSpanReverseMmx, -1}};
    auto average = [](uint32_t x, uint32_t y) { return PerChannel([&](int c) { return (Ch(x, c) + Ch(y, c)) / 2; }); };
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        CheckRandomRows(
            [&](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
                // The index of the last source pixel used: 1 for n = 4, 2 for n = 5, and 0 for an
                // empty row, so the source always has at least one pixel.
                const int32_t reached = n > 0 ? (n - 1) / 2 : 0;
                auto src = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(reached) + 1));
                // Pixel k of the walk: src[k] forwards, the mirrored source backwards.
                auto walk = [src, form, reached](int32_t k) {
                    return (*src)[size_t(form.direction > 0 ? k : reached - k)];
                };
                // A reverse form gets a pointer to the last source pixel and reads towards lower
                // addresses.
                form.kernel(dst, n, form.direction > 0 ? src->data() : src->data() + reached);
                return [=](int32_t i, uint32_t) {
                    const int32_t k = i / 2;
                    // From the last source pixel on there is no neighbour to average with, so it
                    // is repeated. This is the final pixel of a row of even length.
                    if (k >= reached) return walk(reached);
                    return i % 2 ? average(walk(k), walk(k + 1)) : walk(k);
                };
            },
            61);
    }
}

TEST(RowDoublingTest, AverageRowsMatchesTheDefinition) {
    for (auto kernel : {AverageRowsSpan, AverageRowsSpanMmx}) {
        CheckRandomRows(
            [&](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
                // Both sources are exactly n pixels long, and neither is the destination.
                auto a = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(n)));
                auto b = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(n)));
                kernel(dst, n, a->data(), b->data());
                return [=](int32_t i, uint32_t) {
                    // The sum can need nine bits, so it is formed in a wider type before it is
                    // halved: 255 and 254 give 254.
                    return PerChannel([&](int c) { return (Ch((*a)[i], c) + Ch((*b)[i], c)) / 2; });
                };
            },
            63);
    }
}

TEST(FillAndAlphaSelectionTest, FormsFollowTheFeatureBits) {
    struct Flags {
        // The processor features that the family is told about, independent of the machine running
        // the test.
        uint32_t bits;
        FillKernel fill0, fill1, key;
        FillKernelOpacity premul;
        RowConvertKernel premultiply;
    };
    // Apart from the last row, at most one bit is set, which shows which slot each bit controls:
    // the MMX bit changes fill[0] and the premultiplied fill, the SSE bit only fill[1]. With both
    // SSE2 and AVX2 the AVX2 conversion wins.
    const Flags kFlags[] = {
        {0, FillSpan, FillSpan, AlphaFromColourKey, FillSpanPremulOver, PremultiplySpan},
        {kCpuMmx, FillSpanSse2, FillSpan, AlphaFromColourKey, FillSpanPremulOverMmx, PremultiplySpan},
        {kCpuSse, FillSpan, FillSpanSse2, AlphaFromColourKey, FillSpanPremulOver, PremultiplySpan},
        {kCpuCmov, FillSpan, FillSpan, AlphaFromColourKeyCmov, FillSpanPremulOver, PremultiplySpan},
        {kCpuSse2, FillSpan, FillSpan, AlphaFromColourKey, FillSpanPremulOver, PremultiplySpanSse2},
        {kCpuSse2 | kCpuAvx2, FillSpan, FillSpan, AlphaFromColourKey, FillSpanPremulOver, PremultiplySpanAvx2},
    };
    for (const Flags& f : kFlags) {
        // A local table, so the global one stays untouched. It starts zeroed, and the kernels are
        // only compared, not called.
        PixelKernelTable table{};
        kFillAndAlphaFamily.fillPlain(table);
        // Must follow fillPlain: it replaces only the slots that the bits allow, and filling
        // afterwards would put the plain forms back.
        kFillAndAlphaFamily.overrideVector(table, f.bits);
        const FillAndAlphaSlots& s = table.spanKernels.fillAndAlpha;
        EXPECT_EQ(s.fill[0], f.fill0) << f.bits;
        EXPECT_EQ(s.fill[1], f.fill1) << f.bits;
        EXPECT_EQ(s.alphaFromColourKey, f.key) << f.bits;
        EXPECT_EQ(s.fillPremulOver, f.premul) << f.bits;
        EXPECT_EQ(s.premultiply, f.premultiply) << f.bits;
    }
}

}  // namespace
