/*
 * Gathers the weighted blend kernels from their slot tables and hands them to the shared
 * KernelFormTest, then pins down single pixels by hand. The row forms reach the shared test as
 * named function pointers, while the pixel tests mostly go through Blend, which runs an opaque
 * kernel on a row of one. The worked values record where plain and vector forms differ: the vector
 * weight is coarser, so the two must not be expected to agree exactly.
 */
#include "kernels/weighted_blend_kernels.h"

#include <vector>

#include "imaging/blend_type.h"
#include "kernel_form_test.h"
#include "kernel_models.h"
#include "tests/imaging/imaging_test_support.h"

using imaging_test::Pixel;

namespace {

// Every form of types 16-31 but the overlay, whose kernels are imaging's.
std::vector<KernelForm> Forms() {
    // Each type adds eight forms, plain and vector, and four more where it has AVX2 kernels. Index
    // 1 of a slot pair is the form that keeps the destination's alpha. Opacity kernels take an
    // extra argument, so they go in the third field with the second left null.
    std::vector<KernelForm> forms;
    for (int32_t type = kBlendWeightedNormal; type < kBlendTypeCount; ++type) {
        if (type == kBlendWeightedOverlay) continue;
        const std::string name = std::string("UnscaledSpanBlend") + kernel_models::WeightedModeName(type);
        for (bool vector : {false, true}) {
            const BlendRowSlots slots = vector ? WeightedBlendVectorKernels(type) : WeightedBlendPlainKernels(type);
            const std::string suffix = vector ? "Mmx" : "";
            forms.push_back({name + suffix, slots.plain[0]});
            forms.push_back({name + "KeepAlpha" + suffix, slots.plain[1]});
            forms.push_back({name + "Opacity" + suffix, nullptr, slots.opacity[0]});
            forms.push_back({name + "OpacityKeepAlpha" + suffix, nullptr, slots.opacity[1]});
        }
        // A null first slot means there are no AVX2 kernels to list; without this test, forms with
        // no kernel to run would be added.
        if (const BlendRowSlots wide = WeightedBlendAvx2Kernels(type); wide.plain[0]) {
            forms.push_back({name + "Avx2", wide.plain[0]});
            forms.push_back({name + "KeepAlphaAvx2", wide.plain[1]});
            forms.push_back({name + "OpacityAvx2", nullptr, wide.opacity[0]});
            forms.push_back({name + "OpacityKeepAlphaAvx2", nullptr, wide.opacity[1]});
        }
    }
    return forms;
}

INSTANTIATE_TEST_SUITE_P(WeightedBlend, KernelFormTest, ::testing::ValuesIn(Forms()), KernelFormName);

TEST(WeightedBlendKernels, OnlyTheirOwnTypesHaveKernels) {
    // The values on either side of the range, and the overlay as the gap inside it.
    for (int32_t type : {0, 15, int32_t(kBlendWeightedOverlay), 32}) {
        EXPECT_EQ(WeightedBlendPlainKernels(type).plain[0], nullptr) << type;
        EXPECT_EQ(WeightedBlendVectorKernels(type).opacity[1], nullptr) << type;
    }
}

// One pixel through the opaque kernel of a type, plain or vector, onto no alpha.
uint32_t Blend(int32_t type, bool vector, uint32_t d, uint32_t s) {
    const BlendRowSlots slots = vector ? WeightedBlendVectorKernels(type) : WeightedBlendPlainKernels(type);
    // d is a by-value parameter, so the kernel writes to this copy and the caller's pixel stays as
    // it was.
    slots.plain[0](&d, &s, 1);
    return d;
}

TEST(WeightedBlendKernels, TransparentSourcesLeaveTheColour) {
    for (int32_t type = kBlendWeightedNormal; type < kBlendTypeCount; ++type) {
        if (type == kBlendWeightedOverlay) continue;
        for (bool vector : {false, true})
            EXPECT_EQ(Blend(type, vector, Pixel(0, 10, 128, 250), Pixel(0, 255, 99, 3)) & 0x00FFFFFFu,
                      Pixel(0, 10, 128, 250))
                << type << (vector ? " vector" : " plain");
    }
}

struct WorkedPixel {
    const char* what;
    int32_t type;
    bool vector;
    uint32_t d, s, expected;  // colour only
};

// An opaque source does not quite replace the destination: 255 * 255 / 256 = 254 in the plain form
// and 255 * 127 / 128 = 253 in the vector one. The loss shows only when a channel rises, as
// rounding goes down: dodge takes 100 to 100 + 155 * 255 / 256 = 254, while burn takes it by
// floor(−100 * 255 / 256) = −100 all the way to 0.
const WorkedPixel kWorked[] = {
    {"opaque normal falls one short (plain)", kBlendWeightedNormal, false, Pixel(0, 0, 0, 0), Pixel(255, 255, 255, 255),
     Pixel(0, 254, 254, 254)},
    {"opaque normal falls two short (vector)", kBlendWeightedNormal, true, Pixel(0, 0, 0, 0), Pixel(255, 255, 255, 255),
     Pixel(0, 253, 253, 253)},
    {"screen with opaque white: 254 from 0, 255 from above", kBlendWeightedScreen, false, Pixel(0, 0, 1, 200),
     Pixel(255, 255, 255, 255), Pixel(0, 254, 255, 255)},
    {"multiply by black", kBlendWeightedMultiply, false, Pixel(0, 0, 100, 255), Pixel(255, 0, 0, 0),
     Pixel(0, 0, 0, 0)},
    {"darken of equal channels", kBlendWeightedDarken, false, Pixel(0, 7, 8, 9), Pixel(128, 7, 8, 9),
     Pixel(0, 7, 8, 9)},
    {"dodge by white reaches 255 before the lerp", kBlendWeightedDodge, false, Pixel(0, 0, 100, 255),
     Pixel(255, 255, 255, 255), Pixel(0, 254, 254, 255)},
    {"burn by black reaches 0 before the lerp", kBlendWeightedBurn, false, Pixel(0, 0, 100, 255),
     Pixel(255, 0, 0, 0), Pixel(0, 0, 0, 0)},
};

TEST(WeightedBlendKernels, WorkedPixels) {
    for (const WorkedPixel& w : kWorked)
        EXPECT_EQ(Blend(w.type, w.vector, w.d, w.s) & 0x00FFFFFFu, w.expected) << w.what;
}

// Opacity 128 on an opaque source: plain weight 127, vector weight 63.
TEST(WeightedBlendKernels, HalfOpacityWeights) {
    uint32_t plain = Pixel(0, 0, 0, 0), vector = plain;
    const uint32_t s = Pixel(255, 255, 255, 255);
    WeightedBlendPlainKernels(kBlendWeightedNormal).opacity[0](&plain, &s, 1, 128);
    WeightedBlendVectorKernels(kBlendWeightedNormal).opacity[0](&vector, &s, 1, 128);
    // The expected bytes are 126 and 125. One channel is enough, as all three colours are equal in
    // both pixels.
    EXPECT_EQ(plain & 0xFF, 255u * 127 / 256);
    EXPECT_EQ(vector & 0xFF, 255u * 63 / 128);
}

}  // namespace
