#include "imaging/pixel_kernel_table.h"

#include "imaging/copy_row_kernels.h"
#include "imaging/cpu_features.h"
#include "imaging/overlay_kernels.h"
#include "imaging/transfer_row_kernels.h"

PixelKernelTable g_pixelKernels;
uint32_t KernelCpuFlags = 0;

namespace {

bool g_plainOnly = false;

void FillGenericSlots(PixelKernelTable& t) {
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
    FillGenericBlurKernels(t.blur);
}

// The vector forms are SSE2, which every x86-64 processor has; they stand in for the MMX
// forms and are chosen by the same feature bit.
void OverrideSlots(PixelKernelTable& t, uint32_t flags) {
    if (!(flags & kCpuMmx)) return;
    t.blendRows[kBlendWeightedOverlay] = {{BlendRowOverlayMmx, BlendRowOverlayKeepAlphaMmx},
                                          {BlendRowOverlayOpacityMmx, BlendRowOverlayOpacityKeepAlphaMmx}};
    ScaledSpanSlots& overlaySpans = t.scaledSpans[kBlendWeightedOverlay];
    overlaySpans.nearest[0] = ScaledSpanOverlayMmx;
    overlaySpans.nearest[1] = ScaledSpanOverlayKeepAlphaMmx;
    overlaySpans.nearestOpacity[0] = ScaledSpanOverlayOpacityMmx;
    overlaySpans.nearestOpacity[1] = ScaledSpanOverlayOpacityKeepAlphaMmx;
    t.transferRows = {TransferRowFadeMmx, TransferRowAlphaMmx, TransferRowAlphaScaledMmx, TransferRowAlphaOpacityMmx};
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
        return true;
    }();
    (void)done;
}

void ForcePlainKernels(bool plain) {
    SetupPixelKernels();
    g_plainOnly = plain;
    FillGenericSlots(g_pixelKernels);
    OverrideMmxKernels();
}
