#pragma once
#include <cstdint>

// The IMA ADPCM step: one 4-bit code moves a channel's predictor and step index. Shared
// by the decoder and the encoder so that both follow the same rounding.
struct ImaAdpcmChannel {
    int32_t predictor = 0;
    int32_t index = 0;

    // Decodes one code and answers the new sample.
    int16_t Decode(uint8_t code);
    // The code that best approaches the sample; the state moves as the decoder's will.
    uint8_t Encode(int16_t sample);
};

// Sample frames in one block of the given alignment and channel count; 0 when the block
// cannot hold a header for each channel and a whole group of codes.
uint32_t ImaSamplesPerBlock(uint32_t blockAlign, uint32_t channels);
