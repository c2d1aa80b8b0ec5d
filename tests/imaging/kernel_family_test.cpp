#include <gtest/gtest.h>

#include "imaging/cpu_features.h"
#include "imaging/pixel_kernel_table.h"

namespace {

void MarkRow(uint32_t* d, const uint32_t*, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = 1;
}
void MarkRowVector(uint32_t* d, const uint32_t*, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = 2;
}

int g_fills = 0;
void FillFamily(PixelKernelTable& t) {
    ++g_fills;
    t.blendRows[kBlendTypeCount - 1].plain[0] = MarkRow;
}
void OverrideFamily(PixelKernelTable& t, uint32_t flags) {
    if (flags & kCpuMmx) t.blendRows[kBlendTypeCount - 1].plain[0] = MarkRowVector;
}

}  // namespace

// A family registered after the set-up takes its slots at once, keeps them across the test
// switch's refills, and a second registration of the same family adds nothing.
TEST(KernelFamilyTest, JoinsTheSetUpOnceAndSurvivesRefills) {
    SetupPixelKernels();
    const PixelKernelTable saved = g_pixelKernels;
    RegisterKernelFamily({FillFamily, OverrideFamily});
    RegisterKernelFamily({FillFamily, OverrideFamily});
    EXPECT_EQ(g_fills, 1);
    const RowKernel expected = (KernelCpuFlags & kCpuMmx) ? MarkRowVector : MarkRow;
    EXPECT_EQ(g_pixelKernels.blendRows[kBlendTypeCount - 1].plain[0], expected);

    ForcePlainKernels(true);
    EXPECT_EQ(g_pixelKernels.blendRows[kBlendTypeCount - 1].plain[0], MarkRow);
    ForcePlainKernels(false);
    EXPECT_EQ(g_pixelKernels.blendRows[kBlendTypeCount - 1].plain[0], expected);
    g_pixelKernels = saved;
}
