/*
 * Converts between 16-bit samples and 4-bit IMA ADPCM codes by tracking a predictor and an index
 * into a table of step sizes. Encode picks a code and then runs Decode on it, so both directions
 * leave the channel in the same state. The block helper derives a frame count from a block's byte
 * size.
 */
#include "runtime/sound/ima_adpcm.h"

#include <algorithm>

namespace {

constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

}  // namespace

int16_t ImaAdpcmChannel::Decode(uint8_t code) {
    const int32_t step = kStepTable[index];
    // Each shift truncates on its own, so folding the sum into one multiplication would change the
    // output. Code 7 at index 0 has step 7 and gives 0 + 1 + 3 + 7 = 11.
    int32_t diff = step >> 3;
    if (code & 1) diff += step >> 2;
    if (code & 2) diff += step >> 1;
    if (code & 4) diff += step;
    predictor += (code & 8) ? -diff : diff;
    predictor = std::clamp(predictor, -32768, 32767);
    index = std::clamp(index + kIndexTable[code & 15], 0, 88);
    return static_cast<int16_t>(predictor);
}

uint8_t ImaAdpcmChannel::Encode(int16_t sample) {
    int32_t diff = sample - predictor;
    uint8_t code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    int32_t step = kStepTable[index];
    for (uint8_t bit = 4; bit > 0; bit >>= 1) {
        if (diff >= step) {
            code |= bit;
            diff -= step;
        }
        step >>= 1;
    }
    // The state follows the rounded result, not the exact sample, so the next difference includes
    // this code's error.
    Decode(code);
    return code;
}

uint32_t ImaSamplesPerBlock(uint32_t blockAlign, uint32_t channels) {
    if (channels == 0 || blockAlign <= 4 * channels || (blockAlign - 4 * channels) % (4 * channels) != 0) return 0;
    // Each byte holds two codes and the header adds one sample: 256 bytes of mono give 252 * 2 + 1
    // = 505.
    return (blockAlign - 4 * channels) * 2 / channels + 1;
}
