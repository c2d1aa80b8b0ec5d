#pragma once
#include <cstdint>
#include <vector>

// Format tags of the WAVE files the decoder reads.
inline constexpr uint16_t kWaveFormatPcm = 0x0001;
inline constexpr uint16_t kWaveFormatImaAdpcm = 0x0011;
// Vorbis inside WAVE (see sound_codec_registry.h): the data chunk holds an Ogg Vorbis stream.
inline constexpr uint16_t kWaveFormatVorbis = 0x674F;

// The byte that fills silence in samples of that size: 8-bit samples are unsigned, so their
// silence is the middle of the range, not 0.
constexpr uint8_t SilenceByteFor(uint16_t bitsPerSample) { return bitsPerSample == 8 ? 0x80 : 0; }

// The fields of a WAVE "fmt " chunk, and the codec's extra bytes after the extra-size
// field (for IMA ADPCM the 16-bit samples per block).
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra;

    // A PCM format with the block alignment and byte rate that follow from the rest.
    static WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
        WaveFormat f;
        f.formatTag = kWaveFormatPcm;
        f.channels = channels;
        f.samplesPerSec = rate;
        f.bitsPerSample = bits;
        f.blockAlign = static_cast<uint16_t>(channels * (bits / 8));
        f.avgBytesPerSec = rate * f.blockAlign;
        return f;
    }
};
