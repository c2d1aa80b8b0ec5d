#pragma once
#include <cstdint>

// The processor feature word the kernel set-up selects forms by.
enum CpuFeature : uint32_t {
    kCpuFamilyMask = 0x0000000Fu,
    kCpuVendorMask = 0x000000F0u,
    kCpuFpu = 0x00010000u,
    kCpuMmx = 0x00020000u,
    kCpu3DNow = 0x00040000u,
    kCpuSse = 0x00080000u,
    kCpuCmov = 0x00100000u,
    kCpu3DNowExt = 0x00200000u,
    kCpuMmxExt = 0x00400000u,
    kCpuSse2 = 0x00800000u,
    kCpuTsc = 0x01000000u,
    // AVX2 with the wide registers enabled by the operating system; the AVX2 kernel forms
    // are chosen by it.
    kCpuAvx2 = 0x02000000u,
};

// What the set-up assumes when the probe fails: a floating-point unit and MMX.
inline constexpr uint32_t kCpuProbeFailedFlags = kCpuFpu | kCpuMmx;

// The raw answers of the CPUID instruction that the feature word is built from.
struct CpuidReport {
    char vendor[12] = {};            // leaf 0: EBX, EDX, ECX
    uint32_t maxLeaf = 0;            // leaf 0 EAX
    uint32_t leaf1Eax = 0;
    uint32_t leaf1Ecx = 0;
    uint32_t leaf1Edx = 0;
    uint32_t leaf7Ebx = 0;           // leaf 7 sub-leaf 0
    uint64_t enabledState = 0;       // XCR0, read only when leaf 1 reports OSXSAVE
    uint32_t maxExtendedLeaf = 0;    // leaf 0x80000000 EAX
    uint32_t extendedEdx = 0;        // leaf 0x80000001 EDX
};

// Builds the feature word from a CPUID report (pure, so every processor shape is testable).
uint32_t ComposeCpuFeatureFlags(const CpuidReport& report);

// Asks this processor and stores the result in CpuFeatureFlags.
uint32_t DetectCpuFeatures();
// DetectCpuFeatures; on x86-64 the operating system always enables SSE, so the fault test
// of SSE instructions has nothing to find.
void ProbeProcessor();

extern uint32_t CpuFeatureFlags;
