/*
 * Runs the opacity fill kernels, plain and MMX, against a scalar model of their rule. kForms ties
 * a kernel to its model, and both forms of a rule share one model, so they must agree with it and
 * with each other bit for bit. One test sweeps a fixed pixel pattern, the other uses random rows.
 */
#include "imaging/fill_row_kernels.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/pixel_kernel_table.h"
#include "imaging_test_support.h"

using namespace imaging_test;

namespace {

// The rules, written with integer division.
uint32_t FadeModel(uint32_t d, uint32_t c, uint32_t o) {
    // The destination's alpha byte passes through. The two products are divided, and so truncated,
    // separately: fading 1 onto 1 at opacity 128 gives 128/255 + 127/255 = 0, not 1.
    uint32_t out = d & 0xFF000000u;
    for (int lane = 0; lane < 3; ++lane) out |= (Lane(c, lane) * o / 255 + Lane(d, lane) * (255 - o) / 255) << 8 * lane;
    return out;
}

uint32_t AddModel(uint32_t d, uint32_t c, uint32_t o) {
    uint32_t out = d & 0xFF000000u;
    for (int lane = 0; lane < 3; ++lane) out |= std::min(255u, Lane(d, lane) + Lane(c, lane) * o / 255) << 8 * lane;
    return out;
}

uint32_t BlendArgbModel(uint32_t d, uint32_t c, uint32_t a) {
    const uint32_t x = (d >> 24) * (255 - a) / 255;
    const uint32_t t = a + x;
    // Only a = 0 over destination alpha 0 gets here, and it would divide by zero below. Otherwise,
    // a = 128 over alpha 128 gives x = 63, t = 191, ws = 170 and wd = 84.
    if (t == 0) return d & 0x00FFFFFFu;
    const uint32_t ws = a * 255 / t, wd = x * 255 / t;
    uint32_t out = t << 24;
    for (int lane = 0; lane < 3; ++lane) out |= ((Lane(c, lane) * ws / 255 + Lane(d, lane) * wd / 255) & 0xFF) << 8 * lane;
    return out;
}

using Model = uint32_t (*)(uint32_t d, uint32_t c, uint32_t o);

struct FillForm {
    const char* name;
    FillKernelOpacity row;
    Model model;
};
const FillForm kForms[] = {
    {"FadePlain", FillRowFade, FadeModel},           {"FadeMmx", FillRowFadeMmx, FadeModel},
    {"AddPlain", FillRowAdd, AddModel},              {"AddMmx", FillRowAddMmx, AddModel},
    {"BlendArgbPlain", FillRowBlendArgb, BlendArgbModel}, {"BlendArgbMmx", FillRowBlendArgbMmx, BlendArgbModel},
};

class FillRowTest : public ::testing::TestWithParam<FillForm> {};

// Every destination alpha and colour byte in every lane, under every opacity, for colours
// whose bytes cover the range.
TEST_P(FillRowTest, MatchesItsRuleExhaustively) {
    const FillForm& form = GetParam();
    std::vector<uint32_t> dst(65536), before(65536);
    for (uint32_t colour : {0xFFFFFFFFu, 0x7F80017Eu}) {
        for (uint32_t o = 1; o < 255; ++o) {
            // The high byte of i becomes alpha, the low byte the lanes, with the middle one
            // inverted: 0x8012 gives 0x8012ED12. Kernels write in place, so before keeps the
            // input.
            for (uint32_t i = 0; i < 65536; ++i) before[i] = dst[i] = (i >> 8) << 24 | ((i & 0xFF) * 0x010101u ^ 0x00FF00u);
            form.row(dst.data(), 65536, colour, o);
            for (uint32_t i = 0; i < 65536; ++i)
                ASSERT_EQ(dst[i], form.model(before[i], colour, o)) << std::hex << "d " << before[i] << " colour " << colour
                                                                    << std::dec << " opacity " << o;
        }
    }
}

// Rows of every short length and alignment, with neighbouring pixels of mixed alpha.
TEST_P(FillRowTest, RandomRowsKeepTheirCanaries) {
    const FillForm& form = GetParam();
    for (uint32_t o : {1u, 77u, 128u, 254u}) {
        CheckRandomRows([&](uint32_t* d, const uint32_t*, int32_t n) { form.row(d, n, 0x5A3C96E1u, o); },
                        [&](uint32_t d, uint32_t) { return form.model(d, 0x5A3C96E1u, o); }, o);
    }
}

INSTANTIATE_TEST_SUITE_P(AllForms, FillRowTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
