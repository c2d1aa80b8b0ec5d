/*
 * Checks the scaled span kernels pixel by pixel against models, then a few hand-picked pixels,
 * then which span the kernel table holds for each blend type. ScaledCase hides the four span
 * signatures behind Run, so one parameterised test can drive them all: it builds a random walk and
 * source rows, runs the span on the destination row, and returns an expectation that repeats the
 * sampling and applies the model. The hand-picked pixels go through Run too, but compare with
 * literal results. The selection test runs no span; it only compares function pointers in
 * g_pixelKernels.
 */
#include "kernels/scaled_spans.h"

#include <gtest/gtest.h>

#include "kernel_models.h"
#include "kernel_test_support.h"

using namespace kernel_test;
namespace models = kernel_models::span;

namespace {

using SpanModel = kernel_models::span::Model;

// One span of any of the four shapes, run with the arguments it takes.
struct ScaledCase {
    // Serves as the test's name suffix and is what MissingAvx2 is asked about, so it has to be
    // unique within kCases and made of characters that gtest accepts in a test name.
    const char* name;
    // N, NO, B and BO each set one of these four pointers and leave the others null; Run and
    // Bilinear tell the shape from that alone.
    NearestSpan nearest = nullptr;
    NearestSpanOpacity nearestOpacity = nullptr;
    BilinearSpan bilinear = nullptr;
    BilinearSpanOpacity bilinearOpacity = nullptr;
    // Null in the hand-picked cases, which never call it.
    SpanModel model = nullptr;

    bool Bilinear() const { return bilinear || bilinearOpacity; }
    // Takes the arguments of all shapes and passes on what the set pointer needs: nearest spans
    // see only the upper row and no fv, and op reaches the opacity spans alone. The result
    // replaces the pixels in d.
    void Run(uint32_t* d, int32_t n, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x, int64_t step,
             uint32_t op) const {
        if (nearest) nearest(d, n, upper, x, step);
        if (nearestOpacity) nearestOpacity(d, n, upper, x, step, op);
        if (bilinear) bilinear(d, n, upper, lower, fv, x, step);
        if (bilinearOpacity) bilinearOpacity(d, n, upper, lower, fv, x, step, op);
    }
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ScaledCase;
// failures then show the name instead of the object's raw bytes.
void PrintTo(const ScaledCase& span, std::ostream* os) { *os << span.name; }

// These four fill ScaledCase by position, so the order of its fields and of the empty braces must
// change together.
ScaledCase N(const char* name, NearestSpan span, SpanModel model) { return {name, span, {}, {}, {}, model}; }
ScaledCase NO(const char* name, NearestSpanOpacity span, SpanModel model) { return {name, {}, span, {}, {}, model}; }
ScaledCase B(const char* name, BilinearSpan span, SpanModel model) { return {name, {}, {}, span, {}, model}; }
ScaledCase BO(const char* name, BilinearSpanOpacity span, SpanModel model) { return {name, {}, {}, {}, span, model}; }

// Each form is paired with the model of its own arithmetic, and plain and vector forms of one
// operation need not agree. PremulOver and PremulOverMmx, for instance, have different models,
// while all the CopyBilinear forms share one. A new vector form therefore needs its own check of
// which model fits, not a copy of the plain entry.
const ScaledCase kCases[] = {
    N("Copy", ScaledSpanCopy, models::Copy),
    N("CopyKeepAlpha", ScaledSpanCopyKeepAlpha, models::CopyKeepAlpha),
    N("CopyOpaque", ScaledSpanCopyOpaque, models::CopyOpaque),
    N("AlphaBlend", ScaledSpanAlphaBlend, models::AlphaBlend),
    N("AlphaBlendKeepAlpha", ScaledSpanAlphaBlendKeepAlpha, models::AlphaBlendKeepAlpha),
    N("Over", ScaledSpanOver, models::Over),
    N("PremulOver", ScaledSpanPremulOver, models::PremulOver),
    N("PremulOverKeepAlpha", ScaledSpanPremulOverKeepAlpha, models::PremulOverKeepAlpha),
    N("PremulOverArgb", ScaledSpanPremulOverArgb, models::PremulOverArgb),
    N("AlphaOverArgb", ScaledSpanAlphaOverArgb, models::AlphaOverArgb),
    NO("Fade", ScaledSpanFade, models::Fade),
    NO("FadeKeepAlpha", ScaledSpanFadeKeepAlpha, models::FadeKeepAlpha),
    NO("OpaqueOverOpacity", ScaledSpanOpaqueOverOpacity, models::OpaqueOverOpacity),
    NO("AlphaBlendOpacity", ScaledSpanAlphaBlendOpacity, models::AlphaBlendOpacity),
    NO("AlphaBlendOpacityKeepAlpha", ScaledSpanAlphaBlendOpacityKeepAlpha, models::AlphaBlendOpacityKeepAlpha),
    NO("OverOpacity", ScaledSpanOverOpacity, models::OverOpacity),
    NO("PremulOverOpacity", ScaledSpanPremulOverOpacity, models::PremulOverOpacity),
    NO("PremulOverOpacityKeepAlpha", ScaledSpanPremulOverOpacityKeepAlpha, models::PremulOverOpacityKeepAlpha),
    NO("PremulOverArgbOpacity", ScaledSpanPremulOverArgbOpacity, models::PremulOverArgbOpacity),
    NO("AlphaOverArgbOpacity", ScaledSpanAlphaOverArgbOpacity, models::AlphaOverArgbOpacity),
    NO("OpaqueOverArgbOpacity", ScaledSpanOpaqueOverArgbOpacity, models::OpaqueOverArgbOpacity),
    B("CopyBilinear", ScaledSpanCopyBilinear, models::Copy),
    B("PremulOverBilinear", ScaledSpanPremulOverBilinear, models::PremulOver),
    BO("FadeBilinear", ScaledSpanFadeBilinear, models::FadeRaised),
    BO("PremulOverBilinearOpacity", ScaledSpanPremulOverBilinearOpacity, models::PremulOverOpacity),
    N("CopyMmx", ScaledSpanCopyMmx, models::Copy),
    NO("FadeMmx", ScaledSpanFadeMmx, models::FadeAllChannels),
    N("AlphaBlendMmx", ScaledSpanAlphaBlendMmx, models::AlphaBlendAllChannels),
    N("PremulOverMmx", ScaledSpanPremulOverMmx, models::PremulOverAll),
    B("CopyBilinearMmx", ScaledSpanCopyBilinearMmx, models::Copy),
    B("PremulOverBilinearMmx", ScaledSpanPremulOverBilinearMmx, models::PremulOverAll),
    BO("FadeBilinearMmx", ScaledSpanFadeBilinearMmx, models::FadeRaised),
    BO("PremulOverBilinearOpacityMmx", ScaledSpanPremulOverBilinearOpacityMmx, models::PremulOverRaisedOpacityAll),
    B("CopyBilinearAvx2", ScaledSpanCopyBilinearAvx2, models::Copy),
    B("PremulOverBilinearAvx2", ScaledSpanPremulOverBilinearAvx2, models::PremulOverAll),
    BO("FadeBilinearAvx2", ScaledSpanFadeBilinearAvx2, models::FadeRaised),
    BO("PremulOverBilinearOpacityAvx2", ScaledSpanPremulOverBilinearOpacityAvx2, models::PremulOverRaisedOpacityAll),
};

class ScaledSpanTest : public ::testing::TestWithParam<ScaledCase> {};

// Every span against its model: nearest samples of column x >> 16, bilinear samples with the
// horizontal weight fu and the vertical weight raised. Bilinear spans also run as the scaled
// transfer's two passes use them: one row as both rows, and whole-pixel steps from a whole
// column.
TEST_P(ScaledSpanTest, MatchesItsModelOnRandomRows) {
    const ScaledCase& span = GetParam();
    // An AVX2 span would fault on a processor without those instructions, so the skip has to come
    // before the first call.
    if (imaging_test::MissingAvx2(span.name)) GTEST_SKIP() << "no AVX2 on this processor";
    CheckRandomRows(
        [&](uint32_t* dst, int32_t n, PixelSource& random) -> Expectation {
            // kOneRow passes the same pointer for both rows, and kWholeSteps keeps the horizontal
            // fraction at 0. Nearest spans have neither case and stay with kAny.
            enum Shape { kAny, kOneRow, kWholeSteps };
            const Shape shape = span.Bilinear() ? Shape(random.Below(3)) : kAny;
            // A bilinear sample also reads column c + 1, hence the one spare column.
            Walk walk = RandomWalk(random, n, span.Bilinear() ? 1 : 0);
            // The start is column 0, 1 or 2, so the last sample is at most column n + 1 and its
            // right neighbour n + 2, inside the n + 4 pixels.
            if (shape == kWholeSteps) walk = {int64_t(random.Below(3)) << 16, 0x10000, n + 4};
            // The rows are shared because the returned expectation reads them after this lambda
            // has ended, and std::function needs a copyable callable.
            auto upper = std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(walk.extent)));
            auto lower = shape == kOneRow
                             ? upper
                             : std::make_shared<std::vector<uint32_t>>(RandomPixels(random, size_t(walk.extent)));
            // op runs from 1 to 254; the ends 0 and 255 are left to the hand-picked pixels below.
            const uint32_t fv = random.Below(256), op = 1 + random.Below(254);
            span.Run(dst, n, upper->data(), lower->data(), fv, walk.start, walk.step, op);
            return [=, &span](int32_t i, uint32_t before) {
                // The position is computed afresh from i in 64 bits. With start and step both
                // 0x8000, pixel 2 lies at 0x18000: column 1 and fu 0x80, halfway to column 2.
                const int64_t x = walk.start + i * walk.step;
                const size_t c = size_t(x >> 16);
                const uint32_t fu = uint32_t(x >> 8) & 0xFF;
                // The nearest branch must not touch c + 1, since its rows have no spare column and
                // c may be the last pixel.
                const uint32_t s = span.Bilinear()
                                       ? kernel_models::BilinearSample((*upper)[c], (*upper)[c + 1], (*lower)[c],
                                                                      (*lower)[c + 1], fu, kernel_models::Raised(fv))
                                       : (*upper)[c];
                return span.model(before, s, op);
            };
        },
        7);
}

// The suffix makes a single form selectable with a test filter, for example by CopyMmx.
INSTANTIATE_TEST_SUITE_P(EveryForm, ScaledSpanTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Single pixels whose results the formulas make easy to miss.
TEST(ScaledSpanEdgeTest, NamedResults) {
    struct Edge {
        const char* what;
        // Built with an empty name and a null model, as only Run is used here.
        ScaledCase span;
        uint32_t d, upper, lower, fv, x, op, expected;
    };
    // The last two entries show why plain and vector forms need separate models: over an all-zero
    // source the plain span lowers a destination byte of 255 to 254, while the vector span keeps
    // 255.
    const Edge kEdges[] = {
        {"keep-alpha copy keeps alpha 127", N("", ScaledSpanCopyKeepAlpha, nullptr), 0x7F010203, 0xFF405060, 0, 0, 0, 0,
         0x7F405060},
        {"fade at opacity 0 writes alpha 0", NO("", ScaledSpanFade, nullptr), 0x80102030, 0xFFFFFFFF, 0, 0, 0, 0,
         0x00102030},
        {"keep-alpha fade at opacity 0 changes nothing", NO("", ScaledSpanFadeKeepAlpha, nullptr), 0x80102030,
         0xFFFFFFFF, 0, 0, 0, 0, 0x80102030},
        {"bilinear fv 255 takes the lower row", B("", ScaledSpanCopyBilinear, nullptr), 0, 0x11111111, 0x99999999, 255,
         0, 0, 0x99999999},
        {"bilinear fv 0, fu 0 takes upper[x]", B("", ScaledSpanCopyBilinear, nullptr), 0, 0x11111111, 0x99999999, 0, 0,
         0, 0x11111111},
        {"bilinear fade at 255 writes the sample", BO("", ScaledSpanFadeBilinear, nullptr), 0x12345678, 0x11111111,
         0x11111111, 0, 0, 255, 0x11111111},
        {"opaque copy writes alpha 255", N("", ScaledSpanCopyOpaque, nullptr), 0, 0x00ABCDEF, 0, 0, 0, 0, 0xFFABCDEF},
        {"premultiplied zero source: 254 plain", N("", ScaledSpanPremulOver, nullptr), 0x00FFFFFF, 0, 0, 0, 0, 0,
         0x00FEFEFE},
        {"premultiplied zero source: 255 vector", N("", ScaledSpanPremulOverMmx, nullptr), 0x00FFFFFF, 0, 0, 0, 0, 0,
         0x00FFFFFF},
    };
    for (const Edge& e : kEdges) {
        uint32_t d = e.d;
        // Both columns hold the same pixel, which gives a bilinear span a right neighbour to read
        // and makes the horizontal weight irrelevant.
        const uint32_t upper[2] = {e.upper, e.upper}, lower[2] = {e.lower, e.lower};
        e.span.Run(&d, 1, upper, lower, e.fv, e.x, 0x10000, e.op);
        EXPECT_EQ(d, e.expected) << e.what;
    }
}

// Selection by blend type, opacity, destination mode and filter: the plain forms, and the
// vector forms where they exist.
TEST(ScaledSpanSelectionTest, SlotsHoldTheSpansOfEachBlendType) {
    for (bool plain : imaging_test::kPlainForms) {
        // Has to be constructed before the slots are read, because the expected entries depend on
        // the forms it asks for.
        imaging_test::ScopedKernelForms forms(plain);
        auto pick = [&](auto plainForm, auto vectorForm) { return plain ? plainForm : vectorForm; };
        // Leaves the choice between two vector forms to VectorForm; the spans named Mmx are passed
        // as its sse2 argument.
        auto wide = [](auto sse2, auto avx2) { return imaging_test::VectorForm(sse2, avx2); };
        const ScaledSpanSlots* s = g_pixelKernels.scaledSpans;
        // Index 0 or 1 is the destination mode, with the alpha-keeping span in entry 1. The
        // bilinear slots have no such index. An expectation without pick must hold for plain and
        // vector forms alike.
        EXPECT_EQ(s[kBlendCopy].nearest[0], pick(ScaledSpanCopy, ScaledSpanCopyMmx));
        EXPECT_EQ(s[kBlendCopy].nearest[1], ScaledSpanCopyKeepAlpha);
        EXPECT_EQ(s[kBlendCopy].nearestOpacity[0], pick(ScaledSpanFade, ScaledSpanFadeMmx));
        EXPECT_EQ(s[kBlendCopy].nearestOpacity[1], ScaledSpanFadeKeepAlpha);
        EXPECT_EQ(s[kBlendCopy].bilinear,
                  pick(ScaledSpanCopyBilinear, wide(ScaledSpanCopyBilinearMmx, ScaledSpanCopyBilinearAvx2)));
        EXPECT_EQ(s[kBlendCopy].bilinearOpacity,
                  pick(ScaledSpanFadeBilinear, wide(ScaledSpanFadeBilinearMmx, ScaledSpanFadeBilinearAvx2)));
        EXPECT_EQ(s[kBlendAlpha].nearest[0], pick(ScaledSpanAlphaBlend, ScaledSpanAlphaBlendMmx));
        EXPECT_EQ(s[kBlendAlpha].nearest[1], ScaledSpanAlphaBlendKeepAlpha);
        EXPECT_EQ(s[kBlendAlpha].nearestOpacity[0], ScaledSpanAlphaBlendOpacity);
        EXPECT_EQ(s[kBlendAlpha].nearestOpacity[1], ScaledSpanAlphaBlendOpacityKeepAlpha);
        EXPECT_EQ(s[kBlendPremulOver].nearest[0], pick(ScaledSpanPremulOver, ScaledSpanPremulOverMmx));
        EXPECT_EQ(s[kBlendPremulOver].nearest[1], ScaledSpanPremulOverKeepAlpha);
        // Both opacity entries stay plain in either pass, although the bilinear opacity slot below
        // does change to a vector form.
        EXPECT_EQ(s[kBlendPremulOver].nearestOpacity[0], ScaledSpanPremulOverOpacity);
        EXPECT_EQ(s[kBlendPremulOver].nearestOpacity[1], ScaledSpanPremulOverOpacityKeepAlpha);
        EXPECT_EQ(s[kBlendPremulOver].bilinear, pick(ScaledSpanPremulOverBilinear,
                       wide(ScaledSpanPremulOverBilinearMmx, ScaledSpanPremulOverBilinearAvx2)));
        EXPECT_EQ(s[kBlendPremulOver].bilinearOpacity,
                  pick(ScaledSpanPremulOverBilinearOpacity,
                       wide(ScaledSpanPremulOverBilinearOpacityMmx, ScaledSpanPremulOverBilinearOpacityAvx2)));
        // Types whose spans ignore the destination mode hold one span in both entries.
        struct Shared {
            BlendType type;
            NearestSpan opaque;
            NearestSpanOpacity withOpacity;
        };
        // kBlendOpaqueCopy and kBlendOpaqueOverArgb share ScaledSpanCopyOpaque at full opacity and
        // differ only in their opacity span.
        for (const Shared& t : {Shared{kBlendOpaqueCopy, ScaledSpanCopyOpaque, ScaledSpanOpaqueOverOpacity},
                                Shared{kBlendOverArgb, ScaledSpanOver, ScaledSpanOverOpacity},
                                Shared{kBlendPremulOverArgb, ScaledSpanPremulOverArgb, ScaledSpanPremulOverArgbOpacity},
                                Shared{kBlendAlphaOverArgb, ScaledSpanAlphaOverArgb, ScaledSpanAlphaOverArgbOpacity},
                                Shared{kBlendOpaqueOverArgb, ScaledSpanCopyOpaque, ScaledSpanOpaqueOverArgbOpacity}}) {
            for (int mode : {0, 1}) {
                EXPECT_EQ(s[t.type].nearest[mode], t.opaque) << t.type;
                EXPECT_EQ(s[t.type].nearestOpacity[mode], t.withOpacity) << t.type;
            }
        }
    }
}

}  // namespace
