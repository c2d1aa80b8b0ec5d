/*
 * Fills the lookup tables in one pass, so that pixel loops can index a table instead of dividing
 * or rounding per pixel. The arrays are plain globals that hold zeros until InitKernelTables has
 * run, so that call must finish before a kernel reads them. The builders defined here work from
 * constants and not from each other's tables, and running them again writes the same values.
 */
#include "imaging/kernel_lookup_tables.h"

#include "imaging/blend_curve_tables.h"
#include "imaging/pixel_kernel_table.h"

uint8_t StraightOverWeightTable[256][256];
uint8_t StraightOverAlphaTable[256][256];
uint8_t CoverageOverWeightTable[65][256];
uint8_t CoverageOverAlphaTable[65][256];
uint8_t DivideTable[256][256];
uint8_t LowestBitTable[4096];
uint8_t DecoderRunTables[4 * 1024];
uint8_t Dither5Table[16][256];
uint8_t Dither6Table[16][256];
uint8_t CubeDitherBlue[16][256];
uint8_t CubeDitherGreen[16][256];
uint8_t CubeDitherRed[16][256];
uint8_t Palette676[3][256];
uint32_t ReciprocalTable[256];
uint16_t ReciprocalTable15[256];

namespace {

// Weight of a source of opacity x (0-1) over a destination of alpha d, in single precision:
// x / (x + y − xy) computed as q / (q + 1 − x) with q = x / y.
uint8_t OverWeight(float x, int d) {
    // With a transparent destination the source alone decides the colour; returning here also
    // avoids dividing by y = 0.
    if (d == 0) return 255;
    const float y = static_cast<float>(d) / 255.0f;
    const float q = x / y;
    const float r = q / (q + 1.0f - x);
    const float w = 255.0f * r;
    // Truncated, not rounded: x = 128 / 255 over d = 128 gives q = 1, r ≈ 0.6675 and w ≈ 170.2,
    // stored as 170.
    return static_cast<uint8_t>(w >= 255.0f ? 255 : static_cast<int>(w));
}

// The division truncates the transparent share, so alpha rounds up: a = d = 128 gives 255 − 16129
// / 255 = 255 − 63 = 192.
uint8_t OverAlpha(int a, int d) { return static_cast<uint8_t>(255 - (255 - a) * (255 - d) / 255); }

void InitOverTables() {
    for (int d = 0; d < 256; ++d) {
        for (int s = 0; s < 256; ++s) {
            StraightOverWeightTable[s][d] = OverWeight(static_cast<float>(s) / 255.0f, d);
            StraightOverAlphaTable[s][d] = OverAlpha(s, d);
        }
    }
    for (int c = 0; c <= 64; ++c) {
        // 4 × 64 would overflow a byte, so coverages 63 and 64 both count as alpha 255; the weight
        // still uses c / 64 exactly.
        const int a = c <= 62 ? 4 * c : 255;
        for (int d = 0; d < 256; ++d) {
            CoverageOverWeightTable[c][d] = OverWeight(static_cast<float>(c) * 0.015625f, d);
            CoverageOverAlphaTable[c][d] = OverAlpha(a, d);
        }
    }
}

void InitDivideTable() {
    for (int d = 0; d < 256; ++d) {
        for (int n = 0; n < 256; ++n) {
            // For d = 100, n = 50 gives 127, while n = 200 gives 510 and is clamped to 255.
            const int q = d == 0 ? 0 : 255 * n / d;
            DivideTable[d][n] = static_cast<uint8_t>(q > 255 ? 255 : q);
        }
    }
}

// Level of value v among `levels` steps, rounded up when its fraction exceeds the threshold.
int DitherLevel(int v, int levels, double threshold) {
    const double scaled = levels * (v / 255.0);
    const int level = static_cast<int>(scaled);
    // The comparison is strict so that v = 255, whose fraction is 0, stays at `levels` even for
    // threshold 0. With 31 levels v = 100 scales to about 12.16: threshold 2 / 16 gives 13, 3 / 16
    // gives 12.
    return scaled - level > threshold ? level + 1 : level;
}

void InitDitherTables() {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int position = r * 4 + c;
            const double t1 = DitherEntry(r, c) / 16.0;
            const double t2 = DitherEntryPaired(r, c) / 16.0;
            const double t3 = DitherEntryColumnPaired(r, c) / 16.0;
            for (int v = 0; v < 256; ++v) {
                Dither5Table[position][v] = static_cast<uint8_t>(DitherLevel(v, 31, t1));
                Dither6Table[position][v] = static_cast<uint8_t>(DitherLevel(v, 63, t2));
                // The strides are already multiplied in, so adding the three cube entries yields
                // the palette index, at most 210 + 36 + 5 = 251.
                CubeDitherBlue[position][v] = static_cast<uint8_t>(DitherLevel(v, 5, t1) * 42);
                CubeDitherRed[position][v] = static_cast<uint8_t>(DitherLevel(v, 5, t2));
                CubeDitherGreen[position][v] = static_cast<uint8_t>(DitherLevel(v, 6, t3) * 6);
            }
        }
    }
    for (int i = 0; i < 256; ++i) Palette676[0][i] = Palette676[1][i] = Palette676[2][i] = 0;
    for (int b = 0; b <= 5; ++b) {
        for (int g = 0; g <= 6; ++g) {
            for (int r = 0; r <= 5; ++r) {
                const int index = (b * 7 + g) * 6 + r;
                Palette676[0][index] = static_cast<uint8_t>(255 * b / 5);
                Palette676[1][index] = static_cast<uint8_t>(255 * g / 6);
                Palette676[2][index] = static_cast<uint8_t>(51 * r);
            }
        }
    }
    ReciprocalTable[0] = 65536;
    ReciprocalTable15[0] = 32767;
    for (int i = 1; i < 256; ++i) {
        ReciprocalTable[i] = 65536u / i;
        // Only i = 1 and i = 2 reach the clamp (65536 and 32768); i = 3 gives 21845.
        ReciprocalTable15[i] = static_cast<uint16_t>(65536 / i > 32767 ? 32767 : 65536 / i);
    }
}

void InitLowestBitTable() {
    LowestBitTable[0] = 0;
    // __builtin_ctz is undefined for 0, hence the separate entry above; i = 12 has two trailing
    // zeros and stores 3.
    for (int i = 1; i < 4096; ++i) LowestBitTable[i] = static_cast<uint8_t>(__builtin_ctz(i) + 1);
}

// Entry [r][v] is how often value v repeats in table r. Each row must sum to 1024, because the
// fill loop has no bound of its own.
constexpr int kDecoderRuns[4][9] = {
    {3, 7, 15, 27, 63, 108, 223, 448, 130},
    {3, 5, 13, 24, 51, 95, 192, 384, 257},
    {2, 5, 12, 21, 39, 86, 155, 320, 384},
    {2, 3, 9, 18, 33, 61, 129, 258, 511},
};

void InitDecoderRunTables() {
    for (int r = 0; r < 4; ++r) {
        int j = 0;
        for (int v = 0; v <= 8; ++v)
            for (int n = 0; n < kDecoderRuns[r][v]; ++n) DecoderRunTables[4 * j++ + r] = static_cast<uint8_t>(v);
    }
}

}  // namespace

void InitKernelTables() {
    InitOverTables();
    InitDivideTable();
    InitDitherTables();
    InitLowestBitTable();
    InitDecoderRunTables();
    InitBlendCurveTables();
}
