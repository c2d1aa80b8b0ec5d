/*
 * Builds 768-byte tables, 256 entries for each colour channel, and runs pixel rows through them in
 * place. BuildLevelsTable has to fill the tables before either apply function reads them. The last
 * two functions install all three in the kernel table.
 */
#include "kernels/levels_kernels.h"

#include <cfloat>
#include <cmath>

#include "imaging/cpu_features.h"
#include "imaging/kernel_lookup_tables.h"

namespace {

uint8_t Level(const LevelsChannel& channel, int u) {
    // NaN fails this comparison too, and the floor keeps the exponent below finite.
    const float gamma = channel.gamma > FLT_MIN ? channel.gamma : FLT_MIN;
    // With low 0, high 255 and gamma 2, u = 64 gives 0.501, then v = 128.25 and level 128.
    const double curve = std::pow(u / 255.0, 1.0 / double(gamma));
    const double v = (double(channel.high) - double(channel.low)) * curve + 0.5 + double(channel.low);
    // Clamped before the conversion, which would be undefined out of range; truncation of a
    // value inside 0-255 is what truncating first and clamping after gives.
    return uint8_t(v <= 0.0 ? 0.0 : (v >= 255.0 ? 255.0 : v));
}

inline uint32_t Channel(uint32_t p, int c) { return (p >> (8 * c)) & 0xFF; }

}  // namespace

void BuildLevelsTable(uint8_t* tables, const LevelsRecord& record) {
    // Blue first, matching the byte order in which the pixels are looked up.
    const LevelsChannel* channels[3] = {&record.blue, &record.green, &record.red};
    for (int c = 0; c < 3; ++c)
        for (int u = 0; u < 256; ++u) tables[256 * c + u] = Level(*channels[c], u);
}

void ApplyLevelsTable(uint32_t* pixels, int32_t count, const uint8_t* tables) {
    // Pixels with alpha 0 keep their colour bytes untouched.
    for (int32_t i = 0; i < count; ++i)
        if ((pixels[i] >> 24) != 0) MapLevelsColour(pixels + i, tables);
}

void ApplyLevelsTablePremultiplied(uint32_t* pixels, int32_t count, const uint8_t* tables) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t e = p >> 24;
        if (e == 255) {
            MapLevelsColour(pixels + i, tables);
            continue;
        }
        uint32_t out = p & 0xFF000000u;
        if (p != 0) {
            const uint32_t f = e + (e >> 7);
            const uint32_t h = ReciprocalTable15[e];
            for (int c = 0; c < 3; ++c) {
                const uint8_t* table = tables + 256 * c;
                const uint32_t x = Channel(p, c);
                uint32_t v;
                // With e = 128, x = 130 and a last entry of 200, f is 129 and v = 2 + 100 = 102.
                if (x > e) {
                    v = x - e + (f * table[255] >> 8);
                } else {
                    const uint32_t index = x * h >> 8;
                    // The cap keeps the read inside this channel's 256 entries.
                    v = f * table[index < 255 ? index : 255] >> 8;
                }
                // v never exceeds x or e, whichever is larger, so it cannot spill into the next
                // byte.
                out |= v << (8 * c);
            }
        }
        pixels[i] = out;
    }
}

void FillLevelsKernels(PixelKernelTable& table) {
    table.formats.levels = {BuildLevelsTable, ApplyLevelsTable, ApplyLevelsTablePremultiplied};
}

// Has to run after the fill step, which would otherwise put the plain kernel back.
void OverrideLevelsKernels(PixelKernelTable& table, uint32_t cpuFlags) {
    if (cpuFlags & kCpuMmx) table.formats.levels.applyLevelsTablePremultiplied = ApplyLevelsTablePremultipliedMmx;
}
