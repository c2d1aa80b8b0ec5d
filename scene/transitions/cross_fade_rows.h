#pragma once
#include <cstdint>

// The cross fade's rows: every byte of each pixel becomes
//     to + 2 × floor((from − to) × k / 65536), held at 0 from below,
// the high half of a 16-bit signed product (k is at most 0x7F80, so the result stays
// within 2 of from at the largest k and equals to at k = 0). Four pixels a step, the
// rest one at a time through the same lanes.

// One weight for the whole row: the AVX2 form (eight pixels a step) where the kernel set-up
// found AVX2, the SSE2 form otherwise; both give the same bytes.
void CrossFadeRowEven(uint32_t* out, const uint32_t* from, const uint32_t* to, int32_t count, int16_t k);
void CrossFadeRowEvenSse2(uint32_t* out, const uint32_t* from, const uint32_t* to, int32_t count, int16_t k);
void CrossFadeRowEvenAvx2(uint32_t* out, const uint32_t* from, const uint32_t* to, int32_t count, int16_t k);
// Each pixel's weight looked up by its rule byte.
void CrossFadeRowRule(uint32_t* out, const uint32_t* from, const uint32_t* to, const uint8_t* rule,
                      const int16_t* ramp, int32_t count);
