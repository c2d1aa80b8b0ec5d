/*
 * Runs the row kernels over 65536-pixel rows and compares each result pixel with the per-pixel
 * models. The fixture turns its parameter into a kernel pointer, so every test runs once with the
 * plain kernels and once with the MMX ones. Both are held to the same models, which means the two
 * forms must agree bit for bit on these inputs.
 */
#include "imaging/transfer_row_kernels.h"

#include <gtest/gtest.h>

#include "imaging_test_support.h"
#include "transfer_models.h"

using namespace imaging_test;

namespace {

struct FormPair {
    const char* name;
    bool mmx;
};
const FormPair kFormPairs[] = {{"Plain", false}, {"Mmx", true}};

class TransferRowTest : public ::testing::TestWithParam<FormPair> {
protected:
    RowKernelOpacity Fade() const { return GetParam().mmx ? TransferRowFadeMmx : TransferRowFade; }
    RowKernel Alpha() const { return GetParam().mmx ? TransferRowAlphaMmx : TransferRowAlpha; }
    RowKernel AlphaScaled() const { return GetParam().mmx ? TransferRowAlphaScaledMmx : TransferRowAlphaScaled; }
    RowKernelOpacity AlphaOpacity() const { return GetParam().mmx ? TransferRowAlphaOpacityMmx : TransferRowAlphaOpacity; }
};

// Every (source byte, destination byte) pair in every lane, for every opacity.
TEST_P(TransferRowTest, FadeMatchesItsModelExhaustively) {
    // The kernels blend into dst in place, so before keeps the old destination pixels that the
    // model needs.
    std::vector<uint32_t> src(65536), dst(65536), before(65536);
    for (uint32_t o = 1; o < 255; ++o) {
        for (uint32_t i = 0; i < 65536; ++i) {
            // The high byte of i is the source value and the low byte the destination value, so
            // 65536 pixels cover all pairs. Inverting one lane on each side keeps the lanes
            // distinct: i = 0x1234 gives source 0x12ED1212 and destination 0xCB343434.
            src[i] = (i >> 8) * 0x01010101u ^ 0x00FF0000u;
            before[i] = dst[i] = (i & 0xFF) * 0x01010101u ^ 0xFF000000u;
        }
        Fade()(dst.data(), src.data(), 65536, o);
        for (uint32_t i = 0; i < 65536; ++i) ASSERT_EQ(dst[i], FadeModel(before[i], src[i], o)) << "opacity " << o;
    }
}

// Every (source alpha, source byte, destination byte) triple.
TEST_P(TransferRowTest, AlphaRowsMatchTheirModelsExhaustively) {
    std::vector<uint32_t> src(65536), dst(65536), before(65536);
    for (bool scaled : {false, true}) {
        for (uint32_t a = 0; a < 256; ++a) {
            for (uint32_t i = 0; i < 65536; ++i) {
                src[i] = a << 24 | (i >> 8) * 0x010101u;
                // Lanes 0 and 2 are inverted so that neighbouring lanes hold different values; low
                // byte 0x34 becomes 0x34CB34CB. The top byte is filled too, because alpha 0 must
                // leave it as it was.
                before[i] = dst[i] = (i & 0xFF) * 0x01010101u ^ 0x00FF00FFu;
            }
            (scaled ? AlphaScaled() : Alpha())(dst.data(), src.data(), 65536);
            for (uint32_t i = 0; i < 65536; ++i) ASSERT_EQ(dst[i], AlphaModel(before[i], src[i], scaled)) << a;
        }
    }
}

TEST_P(TransferRowTest, AlphaOpacityMatchesItsModel) {
    std::vector<uint32_t> src(65536), dst(65536), before(65536);
    // A sample of opacities: both ends of the partial range, and the values on either side of the
    // middle.
    for (uint32_t o : {1u, 2u, 64u, 127u, 128u, 200u, 254u}) {
        for (uint32_t a = 0; a < 256; ++a) {
            for (uint32_t i = 0; i < 65536; ++i) {
                src[i] = a << 24 | (i >> 8) * 0x010101u;
                before[i] = dst[i] = (i & 0xFF) * 0x01010101u;
            }
            AlphaOpacity()(dst.data(), src.data(), 65536, o);
            for (uint32_t i = 0; i < 65536; ++i) ASSERT_EQ(dst[i], AlphaOpacityModel(before[i], src[i], o));
        }
    }
}

TEST_P(TransferRowTest, RandomRowsKeepTheirCanaries) {
    // The lambdas fix the opacity, giving the fade and alpha-opacity kernels the same
    // three-argument shape as the others; the model must use the same number.
    CheckRandomRows([&](uint32_t* d, const uint32_t* s, int32_t n) { Fade()(d, s, n, 99); },
                    [](uint32_t d, uint32_t s) { return FadeModel(d, s, 99); }, 1);
    CheckRandomRows([&](uint32_t* d, const uint32_t* s, int32_t n) { Alpha()(d, s, n); },
                    [](uint32_t d, uint32_t s) { return AlphaModel(d, s, false); }, 2);
    CheckRandomRows([&](uint32_t* d, const uint32_t* s, int32_t n) { AlphaScaled()(d, s, n); },
                    [](uint32_t d, uint32_t s) { return AlphaModel(d, s, true); }, 3);
    CheckRandomRows([&](uint32_t* d, const uint32_t* s, int32_t n) { AlphaOpacity()(d, s, n, 170); },
                    [](uint32_t d, uint32_t s) { return AlphaOpacityModel(d, s, 170); }, 4);
}

INSTANTIATE_TEST_SUITE_P(BothForms, TransferRowTest, ::testing::ValuesIn(kFormPairs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
