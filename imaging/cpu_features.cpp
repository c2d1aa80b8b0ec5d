#include "imaging/cpu_features.h"

#include <cpuid.h>

#include <cstring>

uint32_t CpuFeatureFlags = 0;

namespace {

struct VendorCode {
    const char* tail;  // last four characters of the vendor string
    uint32_t code;
};

constexpr VendorCode kVendors[] = {
    {"ntel", 0x10}, {"cAMD", 0x20}, {"TTER", 0x20}, {"tead", 0x40}, {"auls", 0x30},
    {"iven", 0x50}, {"Rise", 0x60}, {"UMC ", 0x70}, {"Mx86", 0x80},
};

constexpr uint32_t Bit(uint32_t word, int bit) { return (word >> bit) & 1u; }

// XCR0, the register states the operating system saves (XGETBV with ECX 0).
uint64_t ReadEnabledState() {
    uint32_t low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return uint64_t(high) << 32 | low;
}

}  // namespace

uint32_t ComposeCpuFeatureFlags(const CpuidReport& report) {
    uint32_t flags = kCpuFpu;
    for (const VendorCode& vendor : kVendors) {
        if (std::memcmp(report.vendor + 8, vendor.tail, 4) == 0) {
            flags |= vendor.code;
            break;
        }
    }
    const uint32_t family = (report.leaf1Eax >> 8) & 0xF;
    if (family == 4) return flags | 4;  // a 486 gets no feature bits whatever it reports
    flags |= family;
    if (report.maxExtendedLeaf >= 0x80000001u) {
        const uint32_t edx = report.extendedEdx;
        if (Bit(edx, 31)) flags |= kCpu3DNow;
        if (Bit(edx, 15)) flags |= kCpuCmov;
        if (Bit(edx, 30)) flags |= kCpu3DNowExt;
        if (Bit(edx, 22)) flags |= kCpuMmxExt;
    }
    const uint32_t edx = report.leaf1Edx;
    if (Bit(edx, 23)) flags |= kCpuMmx;
    if (Bit(edx, 15)) flags |= kCpuCmov;
    if (Bit(edx, 25)) flags |= kCpuSse | kCpuMmxExt;
    if (Bit(edx, 26)) flags |= kCpuSse2;
    if (Bit(edx, 4)) flags |= kCpuTsc;
    // The wide registers are usable only when the system saves them (XCR0 bits 1 and 2).
    const uint32_t ecx = report.leaf1Ecx;
    const bool wideState = Bit(ecx, 27) && Bit(ecx, 28) && (report.enabledState & 6) == 6;
    if (wideState && report.maxLeaf >= 7 && Bit(report.leaf7Ebx, 5)) flags |= kCpuAvx2;
    return flags;
}

uint32_t DetectCpuFeatures() {
    // x86-64 always has a floating-point unit and the CPUID instruction, so the probe starts
    // at leaf 0.
    CpuidReport report;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid(0, eax, ebx, ecx, edx);
    report.maxLeaf = eax;
    std::memcpy(report.vendor, &ebx, 4);
    std::memcpy(report.vendor + 4, &edx, 4);
    std::memcpy(report.vendor + 8, &ecx, 4);
    __cpuid(1, eax, ebx, ecx, edx);
    report.leaf1Eax = eax;
    report.leaf1Ecx = ecx;
    report.leaf1Edx = edx;
    if (Bit(ecx, 27)) report.enabledState = ReadEnabledState();
    if (report.maxLeaf >= 7) {
        __cpuid_count(7, 0, eax, ebx, ecx, edx);
        report.leaf7Ebx = ebx;
    }
    __cpuid(0x80000000u, eax, ebx, ecx, edx);
    report.maxExtendedLeaf = eax;
    if (eax >= 0x80000001u) {
        __cpuid(0x80000001u, eax, ebx, ecx, edx);
        report.extendedEdx = edx;
    }
    CpuFeatureFlags = ComposeCpuFeatureFlags(report);
    return CpuFeatureFlags;
}

void ProbeProcessor() { DetectCpuFeatures(); }
