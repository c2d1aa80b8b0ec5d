#pragma once
#include <cstdint>
#include <vector>

// One secondary buffer as the mixer sees it: plain data, no engine object. The engine's
// side (GLibSoundBuffer) and the audio thread share it; every field is guarded by the
// mixer's mutex.
struct MixerVoice {
    std::vector<uint8_t> data;
    uint16_t channels = 0;  // 1 or 2
    uint16_t bits = 0;      // 8 (unsigned) or 16 (signed, little-endian)
    uint32_t frameBytes = 0;
    uint32_t frames = 0;     // whole frames in data
    uint32_t frequency = 0;  // frames per second it plays at
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    bool playing = false;
    bool looping = false;
    bool zeroPlayed = false;
    uint32_t frame = 0;     // the play cursor, in frames
    uint32_t fraction = 0;  // how far playback is past that frame, in 1/2^32 frames
};

// Mixes `frames` output frames of the voice at outputRate into acc (interleaved stereo,
// 16-bit full scale), resampling with linear interpolation, and moves its cursor. A voice
// that is not looping stops at its end; a zero-played voice has the frames it passed
// cleared. Pure: it touches nothing but its arguments.
void MixVoice(MixerVoice& voice, float* acc, uint32_t frames, uint32_t outputRate);

// Turns an accumulator into 16-bit samples, rounding and clamping.
void StoreMix(const float* acc, int16_t* out, uint32_t samples);

// The gains of a volume (hundredths of a decibel, -10000 silent) and a pan (-10000 full
// left to 10000 full right: the far side is attenuated by the pan's size).
float VolumeGain(int32_t volume);
void PanGains(int32_t volume, int32_t pan, float& left, float& right);
