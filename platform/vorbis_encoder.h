#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Encodes interleaved signed 16-bit PCM into an Ogg Vorbis stream (quality 0.4): the
// demo-data builder's synthesized music, and the tests' Vorbis samples. Empty on failure.
std::vector<uint8_t> EncodeVorbis(const int16_t* samples, uint32_t frames, uint16_t channels, uint32_t rate);

}  // namespace platform
