#pragma once
#include <cstdint>

#include "imaging/geometry.h"

// The view of one image the dispatchers and the box blur work on.
struct KernelSurface {
    uint32_t* bits = nullptr;  // first pixel of the top row
    int32_t pitch = 0;         // bytes from one row to the next
    int32_t width = 0;
    int32_t height = 0;

    uint32_t* Pixel(int32_t x, int32_t y) const {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(bits) + int64_t(y) * pitch) + x;
    }
};

// Scaled-mode bits of BltScaled: low four bits 0 nearest, 1 and above bilinear; 0x10 makes
// the sampling bounds the whole source image instead of the source rectangle.
inline constexpr uint32_t kScaledModeSampleMask = 0x0F;
inline constexpr uint32_t kScaledModeWholeSource = 0x10;

// Unscaled transfer of srcRect of src to (x, y) of dst through the row kernel of the blend
// type. False when nothing remains after clipping, the opacity is 0 or the kernel's slot is
// empty; true when rows were drawn or the blend type draws nothing (13, or above 31).
bool BltUnscaled(const KernelSurface& dst, int32_t x, int32_t y, const KernelSurface& src, const GRect& srcRect,
                 int32_t blendType, uint32_t opacity, uint8_t dstAlpha);

// Row copy: mode 1 colour keeping the destination alpha, 2 alpha only, 3 whole pixels.
// Overlap inside one image is safe. True when rows were copied (or the mode copies nothing).
bool BltCopy(const KernelSurface& dst, int32_t x, int32_t y, const KernelSurface& src, const GRect& srcRect,
             int32_t mode);

// Transfer of srcRect into dstRect (any sizes; right < left or bottom < top mirrors that
// axis) limited to clip. Equal sizes fall back to BltUnscaled. A blend type without scaled
// spans draws nothing and reports success; an empty span slot reports failure.
bool BltScaled(const KernelSurface& dst, const GRect& clip, const GRect& dstRect, const KernelSurface& src,
               const GRect& srcRect, int32_t blendType, uint32_t opacity, uint8_t dstAlpha, uint32_t scaledMode);
