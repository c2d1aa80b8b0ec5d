#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sound/wave_format.h"

// Writers of the sound files the engine reads: the demo-data builder's synthesized sounds
// and music, test samples, and the recording audio sink. Fields are written one by one, little-endian.

// A cue point with its label (a "loop" label marks where a looping sound restarts).
struct WaveCue {
    std::string label;
    uint32_t position = 0;  // sample frame
};

// A RIFF/WAVE file: "fmt ", an optional "fact", "data", and the cue points with a
// LIST "adtl" of their labels.
// The same file up to the data: everything before the data bytes, with the sizes of a
// file that holds dataBytes of them (and their pad byte).
std::vector<uint8_t> WaveFileHead(const WaveFormat& format, uint32_t dataBytes,
                                  std::optional<uint32_t> factSamples = std::nullopt,
                                  const std::vector<WaveCue>& cues = {});
std::vector<uint8_t> BuildWaveFile(const WaveFormat& format, const std::vector<uint8_t>& data,
                                   std::optional<uint32_t> factSamples = std::nullopt,
                                   const std::vector<WaveCue>& cues = {});

// 16-bit PCM samples (interleaved) as little-endian bytes.
std::vector<uint8_t> PcmBytes(const std::vector<int16_t>& samples);

// The IMA ADPCM format of that shape (blockAlign as ImaSamplesPerBlock accepts it).
WaveFormat ImaAdpcmFormat(uint16_t channels, uint32_t rate, uint16_t blockAlign);
// Encodes interleaved 16-bit frames into IMA ADPCM blocks; the last block is padded
// with silence, so the frame count belongs in a "fact" chunk.
std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign);

// Vorbis inside WAVE: the format that announces an Ogg Vorbis stream of that shape.
WaveFormat VorbisWaveFormat(uint16_t channels, uint32_t rate, uint32_t streamBytes, uint32_t frames);
