#pragma once
#include <cstdint>

// The partial row copies of BltCopy. Each reads every source pixel before writing over it,
// also when the two rows overlap inside one image.
void UnscaledSpanCopyKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);  // colour of s, alpha of d
void UnscaledSpanCopyAlpha(uint32_t* dst, const uint32_t* src, int32_t count);      // colour of d, alpha of s
