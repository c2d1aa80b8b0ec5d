/*
 * Builds the global kernel table in two passes: plain forms into a cleared table, then vector
 * forms over them as KernelCpuFlags permits. Registered families take part in both passes, and one
 * that arrives after the set-up is written straight into the live table. The plain-only switch
 * suppresses the second pass.
 */
#include "imaging/pixel_kernel_table.h"

#include <vector>

#include "imaging/copy_row_kernels.h"
#include "imaging/cpu_features.h"
#include "imaging/fill_row_kernels.h"
#include "imaging/overlay_kernels.h"
#include "imaging/transfer_row_kernels.h"

PixelKernelTable g_pixelKernels;
uint32_t KernelCpuFlags = 0;

namespace {

bool g_plainOnly = false;
bool g_setUp = false;

// A function-local static is constructed on first use, so a family can register during static
// initialisation of another source file.
std::vector<KernelFamily>& Families() {
    static std::vector<KernelFamily> families;
    return families;
}

void FillGenericSlots(PixelKernelTable& t) {
    // Clearing first removes vector pointers left by an earlier pass; slots nobody fills below
    // stay null.
    t = PixelKernelTable{};
    t.copyRows[0] = UnscaledSpanCopyKeepAlpha;
    t.copyRows[1] = UnscaledSpanCopyAlpha;
    // Blend type 0 without opacity onto a destination with alpha is the mode 1 copy row.
    t.blendRows[kBlendCopy].plain[1] = t.copyRows[0];

    t.blendRows[kBlendWeightedOverlay] = {{BlendRowOverlay, BlendRowOverlayKeepAlpha},
                                          {BlendRowOverlayOpacity, BlendRowOverlayOpacityKeepAlpha}};
    ScaledSpanSlots& overlaySpans = t.scaledSpans[kBlendWeightedOverlay];
    overlaySpans.nearest[0] = ScaledSpanOverlay;
    overlaySpans.nearest[1] = ScaledSpanOverlayKeepAlpha;
    overlaySpans.nearestOpacity[0] = ScaledSpanOverlayOpacity;
    overlaySpans.nearestOpacity[1] = ScaledSpanOverlayOpacityKeepAlpha;

    t.transferRows = {TransferRowFade, TransferRowAlpha, TransferRowAlphaScaled, TransferRowAlphaOpacity};
    t.fillRows = {FillRowFade, FillRowAdd, FillRowBlendArgb};
    FillGenericBlurKernels(t.blur);
    t.quadGather = QuadGatherPlain;
    // Families run last here, so their plain forms replace a built-in one in the same slot.
    for (const KernelFamily& family : Families()) family.fillPlain(t);
}

// The vector forms are SSE2, which every x86-64 processor has; they stand in for the MMX
// forms and are chosen by the same feature bit.
void OverrideSlots(PixelKernelTable& t, uint32_t flags) {
    // Here families run first: with the MMX bit set, the built-in assignments below win any slot
    // both write.
    for (const KernelFamily& family : Families())
        if (family.overrideVector) family.overrideVector(t, flags);
    // Tested before the MMX return, so the gather depends on its own bit alone.
    if (flags & kCpuAvx2) t.quadGather = QuadGatherAvx2;
    if (!(flags & kCpuMmx)) return;
    t.blendRows[kBlendWeightedOverlay] = {{BlendRowOverlayMmx, BlendRowOverlayKeepAlphaMmx},
                                          {BlendRowOverlayOpacityMmx, BlendRowOverlayOpacityKeepAlphaMmx}};
    ScaledSpanSlots& overlaySpans = t.scaledSpans[kBlendWeightedOverlay];
    overlaySpans.nearest[0] = ScaledSpanOverlayMmx;
    overlaySpans.nearest[1] = ScaledSpanOverlayKeepAlphaMmx;
    overlaySpans.nearestOpacity[0] = ScaledSpanOverlayOpacityMmx;
    overlaySpans.nearestOpacity[1] = ScaledSpanOverlayOpacityKeepAlphaMmx;
    t.transferRows = {TransferRowFadeMmx, TransferRowAlphaMmx, TransferRowAlphaScaledMmx, TransferRowAlphaOpacityMmx};
    t.fillRows = {FillRowFadeMmx, FillRowAddMmx, FillRowBlendArgbMmx};
    OverrideBlurKernels(t.blur, flags);
}

}  // namespace

void FillGenericKernels() {
    FillGenericSlots(g_pixelKernels);
    InitKernelTables();
}

void OverrideMmxKernels() {
    if (!g_plainOnly) OverrideSlots(g_pixelKernels, KernelCpuFlags);
}

// The static's initialiser runs once, and concurrent first callers wait for it. A probe that
// throws still leaves a usable feature word.
void SetupPixelKernels() {
    static const bool done = [] {
        try {
            ProbeProcessor();
            KernelCpuFlags = CpuFeatureFlags;
        } catch (...) {
            KernelCpuFlags = kCpuProbeFailedFlags;
        }
        FillGenericKernels();
        OverrideMmxKernels();
        // Until this is set, registration only stores a family, because the two passes above will
        // visit it.
        g_setUp = true;
        return true;
    }();
    (void)done;
}

// Setting up first guarantees that the feature word and lookup tables exist, so only the slots
// need refilling.
void ForcePlainKernels(bool plain) {
    SetupPixelKernels();
    g_plainOnly = plain;
    FillGenericSlots(g_pixelKernels);
    OverrideMmxKernels();
}

// Duplicates are recognised by both pointers together. fillPlain is called unchecked and must not
// be null.
void RegisterKernelFamily(const KernelFamily& family) {
    for (const KernelFamily& known : Families())
        if (known.fillPlain == family.fillPlain && known.overrideVector == family.overrideVector) return;
    Families().push_back(family);
    if (!g_setUp) return;
    family.fillPlain(g_pixelKernels);
    if (family.overrideVector && !g_plainOnly) family.overrideVector(g_pixelKernels, KernelCpuFlags);
}
