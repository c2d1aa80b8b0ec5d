#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// The planar delta row decoder: running sums of the byte planes along the row, all modulo
// 256 and starting at 0, added to the reference pixel: sG += green[x], sB += blue[x] +
// green[x], sR += red[x] + green[x] (so the blue and red planes are differences from green)
// and, in the alpha form, sA += alpha[x]. The colour form writes alpha 255.
void DecodeDeltaPlanesRgb(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count);
void DecodeDeltaPlanesArgb(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count);
// The vector forms (SSE2 intrinsics), with the same results.
void DecodeDeltaPlanesRgbMmx(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count);
void DecodeDeltaPlanesArgbMmx(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count);

void FillDeltaPlaneKernels(PixelKernelTable& table);
void OverrideDeltaPlaneKernels(PixelKernelTable& table, uint32_t cpuFlags);
