#pragma once
#include <cstdint>

// 6-bit coverage (0-64) made from 8-bit masks. Scales are in units of 1/262144.
// ScaleMaskTo64: each output byte floor(scale × m / 262144), or 64 once scale × m reaches
// 16777216. AddScaledMask64: each coverage byte raised by floor(scale × m / 262144), capped at 64.
void ScaleMaskTo64(uint8_t* coverage, const uint8_t* mask, int32_t count, uint32_t scale);
void AddScaledMask64(uint8_t* coverage, const uint8_t* mask, int32_t count, uint32_t scale);

// Blurs an 8-bit mask (srcWidth × srcRows) by a cone of the radius into a 6-bit coverage mask
// 2 × radius larger each way at dst, scaled by strength / 256 and capped at 64: every offset
// within the octagonal distance radius adds the mask with weight radius − distance + 1,
// normalised over all weights. The destination is cleared first (dstRows × dstPitch bytes).
// False, with nothing written, when the destination cannot hold the result or a pitch is
// shorter than its row; a negative radius only clears.
bool BuildSoftMask64(uint8_t* dst, int32_t dstPitch, int32_t dstWidth, int32_t dstRows, const uint8_t* src,
                     int32_t srcPitch, int32_t srcWidth, int32_t srcRows, int32_t radius, uint32_t strength);
