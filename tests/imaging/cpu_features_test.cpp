/*
 * Feeds hand-made CPUID reports to ComposeCpuFeatureFlags and checks the packed word it returns,
 * which holds family, vendor code and feature bits. Most cases therefore do not depend on the
 * machine running them. The last two tests probe the real processor and check that the global
 * flags and the kernel setup agree with that probe.
 */
#include "imaging/cpu_features.h"

#include <cstring>

#include <gtest/gtest.h>

#include "imaging/pixel_kernel_table.h"

namespace {

// The family goes into bits 8 to 11 of leaf 1 EAX, so it must stay within 15. The vendor is copied
// as exactly 12 characters without a terminator. By default the extended leaves are reported as
// present.
CpuidReport Report(const char* vendor, uint32_t family, uint32_t leaf1Edx, uint32_t extendedEdx = 0,
                   uint32_t maxExtended = 0x80000008u) {
    CpuidReport r;
    std::memcpy(r.vendor, vendor, 12);
    r.leaf1Eax = family << 8;
    r.leaf1Edx = leaf1Edx;
    r.maxExtendedLeaf = maxExtended;
    r.extendedEdx = extendedEdx;
    return r;
}

constexpr uint32_t kEdxMmx = 1u << 23, kEdxSse = 1u << 25, kEdxSse2 = 1u << 26, kEdxCmov = 1u << 15,
                   kEdxTsc = 1u << 4;

struct VendorCase {
    const char* vendor;
    uint32_t code;
};

TEST(CpuFeatures, VendorCodesComeFromTheLastFourCharacters) {
    const VendorCase cases[] = {
        {"GenuineIntel", 0x10}, {"AuthenticAMD", 0x20}, {"AMDisbetter!", 0x00}, {"CyrixInstead", 0x40},
        {"CentaurHauls", 0x30}, {"NexGenDriven", 0x50}, {"RiseRiseRise", 0x60}, {"UMC UMC UMC ", 0x70},
        {"TransmetaCPU", 0x00}, {"GenuineTMx86", 0x80}, {"Geode by NSC", 0x00},
    };
    for (const VendorCase& c : cases)
        EXPECT_EQ(ComposeCpuFeatureFlags(Report(c.vendor, 6, 0)) & kCpuVendorMask, c.code) << c.vendor;
}

// The report offers MMX, SSE, CMOV and an extended bit, yet only the FPU flag, the vendor code
// 0x10 and the family 4 may come out.
TEST(CpuFeatures, FamilyFourGetsNoFeatureBits) {
    const uint32_t flags = ComposeCpuFeatureFlags(Report("GenuineIntel", 4, kEdxMmx | kEdxSse | kEdxCmov, 1u << 31));
    EXPECT_EQ(flags, kCpuFpu | 0x10 | 4);
}

// Two expected flags have no bit of their own in leaf 1 here: CMOV comes from extended bit 15, and
// the MMX extensions come with SSE, as extended bit 22 is clear.
TEST(CpuFeatures, FeatureBitsOfBothLeaves) {
    const uint32_t flags = ComposeCpuFeatureFlags(
        Report("AuthenticAMD", 15, kEdxMmx | kEdxSse | kEdxSse2 | kEdxTsc, 1u << 31 | 1u << 30 | 1u << 15));
    EXPECT_EQ(flags & kCpuFamilyMask, 15u);
    EXPECT_EQ(flags & ~(kCpuFamilyMask | kCpuVendorMask),
              kCpuFpu | kCpuMmx | kCpuSse | kCpuMmxExt | kCpuSse2 | kCpuTsc | kCpu3DNow | kCpu3DNowExt | kCpuCmov);
}

TEST(CpuFeatures, MmxExtensionsFromTheExtendedLeafAlone) {
    const uint32_t flags = ComposeCpuFeatureFlags(Report("AuthenticAMD", 6, kEdxMmx, 1u << 22));
    EXPECT_TRUE(flags & kCpuMmxExt);
    EXPECT_FALSE(flags & kCpuSse);
}

TEST(CpuFeatures, ExtendedLeafIgnoredWhenNotReported) {
    // A highest extended leaf of 0x80000000 means that 0x80000001, the source of the extended
    // bits, is not available. Its bit 31 must be ignored while MMX from leaf 1 still counts.
    const uint32_t flags = ComposeCpuFeatureFlags(Report("GenuineIntel", 6, kEdxMmx, 1u << 31, 0x80000000u));
    EXPECT_FALSE(flags & kCpu3DNow);
    EXPECT_TRUE(flags & kCpuMmx);
}

// AVX2 needs the leaf 7 bit, AVX and OSXSAVE in leaf 1 and both wide states saved by the system.
TEST(CpuFeatures, Avx2OnlyWhenTheProcessorAndTheSystemBothAllowIt) {
    constexpr uint32_t kOsXsave = 1u << 27, kAvx = 1u << 28, kLeaf7Avx2 = 1u << 5;
    struct Case {
        uint32_t maxLeaf, leaf1Ecx, leaf7Ebx;
        uint64_t enabledState;
        bool avx2;
    };
    // The first row has everything and each other row takes away one condition. State 7 has bits 0
    // to 2 set (x87, SSE, AVX); 3 lacks bit 2, the upper register halves.
    const Case cases[] = {
        {13, kOsXsave | kAvx, kLeaf7Avx2, 7, true},
        {13, kOsXsave | kAvx, 0, 7, false},           // no AVX2
        {6, kOsXsave | kAvx, kLeaf7Avx2, 7, false},   // leaf 7 not reported
        {13, kAvx, kLeaf7Avx2, 7, false},             // no OSXSAVE
        {13, kOsXsave, kLeaf7Avx2, 7, false},         // no AVX
        {13, kOsXsave | kAvx, kLeaf7Avx2, 3, false},  // the system does not save the upper halves
    };
    for (const Case& c : cases) {
        CpuidReport r = Report("GenuineIntel", 6, kEdxMmx | kEdxSse | kEdxSse2);
        r.maxLeaf = c.maxLeaf;
        r.leaf1Ecx = c.leaf1Ecx;
        r.leaf7Ebx = c.leaf7Ebx;
        r.enabledState = c.enabledState;
        EXPECT_EQ(bool(ComposeCpuFeatureFlags(r) & kCpuAvx2), c.avx2) << c.maxLeaf << " " << c.leaf1Ecx;
    }
}

TEST(CpuFeatures, ThisProcessorHasTheBaselineOfX8664) {
    const uint32_t flags = DetectCpuFeatures();
    EXPECT_TRUE(flags & kCpuFpu);
    EXPECT_TRUE(flags & kCpuMmx);
    EXPECT_TRUE(flags & kCpuSse);
    EXPECT_TRUE(flags & kCpuSse2);
    EXPECT_EQ(flags, CpuFeatureFlags);
}

TEST(CpuFeatures, SetupTakesTheProbedFlagsOnceAndKeepsTheSlots) {
    SetupPixelKernels();
    EXPECT_EQ(KernelCpuFlags, DetectCpuFeatures());
    const PixelKernelTable before = g_pixelKernels;
    SetupPixelKernels();
    // Compares the whole table byte by byte, so a second setup that changed even one slot would
    // show.
    EXPECT_EQ(0, std::memcmp(&before, &g_pixelKernels, sizeof before));
}

}  // namespace
