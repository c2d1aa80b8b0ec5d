#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Row kernels of blend types 4-10: a paint program's channel operations on the whole source,
// not weighted by its alpha. Per colour channel, x the destination and y the source:
//   Add        min(255, x + y)
//   LinearBurn max(0, x + y − 255)
//   Multiply   floor(x × y / 256)
//   Dodge      with P = x × ReciprocalTable[255 − y]: floor(P / 256) when P < 65536, else 255
//   Darken     min(x, y)
//   Lighten    max(x, y)
//   Screen     255 − floor((255 − x) × (255 − y) / 256)
// The opacity kernels first move the source towards black (Add, Dodge, Screen: y* =
// floor(y × op / 256)) or white (LinearBurn, Multiply: y* = 255 − floor((255 − y) × op / 256));
// Darken and Lighten instead lerp towards the result, L(x, F(x, y), op).
// Alpha byte: Add, LinearBurn, Darken and Lighten without opacity onto a destination
// without alpha apply their operation to it as well; Screen there writes 255; the other
// kernels for such a destination write 0, except the opacity kernels of Add and LinearBurn,
// which keep the destination's (so one kernel serves both destination modes). The KeepAlpha
// kernels keep the destination's.
void UnscaledSpanAdd(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAddKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAddOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanLinearBurn(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLinearBurnKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLinearBurnOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanMultiply(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanMultiplyKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanMultiplyOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanMultiplyOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanDodge(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanDodgeKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanDodgeOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanDodgeOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanDarken(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanDarkenKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanDarkenOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanDarkenOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanLighten(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLightenKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLightenOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanLightenOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanScreen(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanScreenKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanScreenOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanScreenOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// The vector forms (the MMX rules, written with SSE2) give the plain colours. Onto a
// destination without alpha, Multiply and Screen (with or without opacity) apply their
// operation to the alpha byte as well, the opacity forms to the adjusted source alpha;
// the others write what the plain forms write.
void UnscaledSpanAddMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAddKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAddOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanLinearBurnMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLinearBurnKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLinearBurnOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanMultiplyMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanMultiplyKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanMultiplyOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanMultiplyOpacityKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanDarkenMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanDarkenKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLightenMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanLightenKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanScreenMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanScreenKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanScreenOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanScreenOpacityKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// Kernel-family registration: the plain forms into the table, then the vector forms when
// the feature word has MMX.
void FillChannelBlendKernels(PixelKernelTable& table);
void OverrideChannelBlendKernels(PixelKernelTable& table, uint32_t cpuFlags);
