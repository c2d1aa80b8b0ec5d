#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/demo/synth.h"

// The WAVE forms the player decodes.
enum class WaveKind { kPcm, kImaAdpcm, kVorbis };

// The buffer as a WAVE file of that form; with loopFrame, a "loop" cue marks where a
// looping sound starts again. Empty when the encoder fails.
std::vector<uint8_t> EncodeWave(const synth::Buffer& buffer, WaveKind kind, std::optional<uint32_t> loopFrame = std::nullopt);
