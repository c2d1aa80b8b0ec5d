/*
 * Fills four 256 × 256 lookup tables in one pass over source and destination values; they hold
 * zeros until InitBlendCurveTables has run.
 */
#include "imaging/blend_curve_tables.h"

#include <cmath>

uint8_t OverlayTable[256][256];
uint8_t SoftCurveTable[256][256];
uint8_t DodgeTable[256][256];
uint8_t BurnTable[256][256];

void InitBlendCurveTables() {
    for (int i = 0; i < 256; ++i) {
        const double e = i < 128 ? 2.0 * (1.0 - i / 255.0) : 128.0 / i;
        for (int k = 0; k < 256; ++k) {
            const int product = 2 * i * k / 255;
            OverlayTable[i][k] = static_cast<uint8_t>(k < 128 ? product : 2 * i + 2 * k - product - 255);
            SoftCurveTable[i][k] = static_cast<uint8_t>(255.0 * std::pow(k / 255.0, e));
            // The test also keeps the divisor above 0: i = 128, k = 64 gives 255 * 64 / 127 = 128.
            DodgeTable[i][k] = static_cast<uint8_t>(255 - i > k ? 255 * k / (255 - i) : 255);
            BurnTable[i][k] = static_cast<uint8_t>(i > 255 - k ? (255 * k - 65025) / i + 255 : 0);
        }
    }
}
