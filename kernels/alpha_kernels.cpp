/*
 * Rewrites rows of packed 32-bit pixels in place. Kernels that touch only the alpha byte pass a
 * small rule to one shared loop, which keeps the colour bits; the premultiply, unpremultiply and
 * flatten kernels change colour and so run their own loops. A count of zero or less leaves the row
 * untouched.
 */
#include "kernels/alpha_kernels.h"

#include <algorithm>

#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"

using packed::AlphaOf;
using packed::kAlpha;
using packed::kColour;
using packed::Raise;

namespace {

// Rewrites each pixel's alpha as newAlpha(pixel, i); the colour stays.
template <class NewAlpha>
void RewriteAlpha(uint32_t* row, int32_t count, NewAlpha newAlpha) {
    for (int32_t i = 0; i < count; ++i) row[i] = (row[i] & kColour) | newAlpha(row[i], i) << 24;
}

}  // namespace

void ScaleAlphaSpan(uint32_t* row, int32_t count, uint32_t amount) {
    // Amount must lie in 0 to 255, since a larger one wraps the unsigned subtraction. Amount 0
    // still costs a level: 255 × 255 >> 8 is 254.
    RewriteAlpha(row, count, [amount](uint32_t p, int32_t) { return AlphaOf(p) * (255 - amount) >> 8; });
}

void AlphaFromColourKey(uint32_t* row, int32_t count, uint32_t key) {
    RewriteAlpha(row, count, [key](uint32_t p, int32_t) { return (p & kColour) == key ? 0u : 255u; });
}

void SetAlphaFromMask(uint32_t* row, const uint8_t* mask, int32_t count) {
    RewriteAlpha(row, count, [mask](uint32_t, int32_t i) { return uint32_t(mask[i]); });
}

void EraseAlphaByMask(uint32_t* row, const uint8_t* mask, int32_t count) {
    RewriteAlpha(row, count, [mask](uint32_t p, int32_t i) { return AlphaOf(p) * (255 - mask[i]) >> 8; });
}

void EraseAlphaByMaskOpacity(uint32_t* row, const uint8_t* mask, int32_t count, uint32_t opacity) {
    const uint32_t a = Raise(opacity);
    // Raise turns 255 into 256, so full mask and opacity leave the factor 65535 − 65280 = 255, and
    // 255 × 255 >> 16 is 0. Mask 0 takes alpha 255 to 254.
    RewriteAlpha(row, count, [&](uint32_t p, int32_t i) { return AlphaOf(p) * (65535 - a * mask[i]) >> 16; });
}

// Mask bytes above 64 count as 64, so the factor never turns negative.
void EraseAlphaByMask64(uint32_t* row, const uint8_t* mask, int32_t count) {
    RewriteAlpha(row, count,
                 [mask](uint32_t p, int32_t i) { return AlphaOf(p) * (64 - std::min<uint32_t>(mask[i], 64)) >> 6; });
}

void EraseAlphaByMask64Opacity(uint32_t* row, const uint8_t* mask, int32_t count, uint32_t opacity) {
    const uint32_t a = Raise(opacity);
    RewriteAlpha(row, count, [&](uint32_t p, int32_t i) {
        // Full opacity with mask 64 gives 256 × 64 = 16384, hence alpha 0; mask 0 leaves the alpha
        // exactly as it was.
        return AlphaOf(p) * (16384 - a * std::min<uint32_t>(mask[i], 64)) >> 14;
    });
}

void PremultiplySpan(uint32_t* row, int32_t count) {
    for (int32_t i = 0; i < count; ++i) row[i] = packed::ScaleColour(row[i], AlphaOf(row[i])) | (row[i] & kAlpha);
}

void UnpremultiplySpan(uint32_t* row, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = row[i];
        const uint8_t* divide = DivideTable[AlphaOf(p)];
        row[i] = (p & kAlpha) | uint32_t(divide[p >> 16 & 0xFF]) << 16 | uint32_t(divide[p >> 8 & 0xFF]) << 8 |
                 divide[p & 0xFF];
    }
}

void FlattenOntoColour(uint32_t* row, uint32_t colour, int32_t count) {
    // Even alpha 255 falls short of full replacement: 255 over 0 gives 255 × 255 >> 8 = 254.
    for (int32_t i = 0; i < count; ++i) row[i] = packed::LerpColour(colour, row[i], AlphaOf(row[i])) | kAlpha;
}
