/*
 * Resamples one voice into a float accumulator, turns accumulators into 16-bit output, and
 * computes gains from volume and pan. MixVoice checks the voice, picks the loop compiled for its
 * bit depth and channel count, and afterwards clears the played frames if the voice asks for it.
 * The position is a frame index plus a 32-bit fraction stored in the voice, so playback continues
 * smoothly from one call to the next. No lock is taken here; the caller must hold the one that
 * guards the voice.
 */
#include "runtime/sound/mixer_voice.h"

#include <cmath>
#include <cstring>

#include "runtime/sound/wave_format.h"

namespace {

template <int Bits>
inline float SampleAt(const uint8_t* data, uint32_t index) {
    if constexpr (Bits == 16) {
        return static_cast<float>(static_cast<int16_t>(uint16_t(data[index * 2]) | uint16_t(data[index * 2 + 1]) << 8));
    } else {
        // Centres unsigned samples on zero and brings them to the 16-bit scale: 0 becomes -32768,
        // 128 becomes 0 and 255 becomes 32512.
        return static_cast<float>((int32_t(data[index]) - 128) * 256);
    }
}

template <int Bits, int Channels>
void MixShaped(MixerVoice& v, float* acc, uint32_t frames, uint32_t outputRate, uint64_t& passed) {
    // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives
    // 0x80000000, half a frame.
    const uint64_t step = (uint64_t(v.frequency) << 32) / outputRate;
    const uint8_t* data = v.data.data();
    const float gl = v.gainLeft;
    const float gr = v.gainRight;
    constexpr float kScale = 1.0f / 4294967296.0f;
    for (uint32_t i = 0; i < frames; ++i) {
        // The last frame blends into the first when looping and into itself otherwise, so no read
        // goes past the data.
        const uint32_t next = v.frame + 1 < v.frames ? v.frame + 1 : (v.looping ? 0 : v.frame);
        const float t = static_cast<float>(v.fraction) * kScale;
        float left;
        float right;
        if constexpr (Channels == 2) {
            const float l0 = SampleAt<Bits>(data, v.frame * 2);
            const float r0 = SampleAt<Bits>(data, v.frame * 2 + 1);
            left = l0 + (SampleAt<Bits>(data, next * 2) - l0) * t;
            right = r0 + (SampleAt<Bits>(data, next * 2 + 1) - r0) * t;
        } else {
            const float s0 = SampleAt<Bits>(data, v.frame);
            left = right = s0 + (SampleAt<Bits>(data, next) - s0) * t;
        }
        acc[i * 2] += left * gl;
        acc[i * 2 + 1] += right * gr;

        const uint64_t position = uint64_t(v.fraction) + step;
        // The cast keeps the fraction and the high half holds the whole frames: 0.75 + 0.5 leaves
        // 0.25 and advances by 1.
        v.fraction = static_cast<uint32_t>(position);
        const uint64_t advance = position >> 32;
        passed += advance;
        const uint64_t frame = v.frame + advance;
        if (frame < v.frames) {
            v.frame = static_cast<uint32_t>(frame);
        } else if (v.looping) {
            // One step may span a short buffer more than once, so a single subtraction would not
            // do: 7 in a buffer of 3 frames lands on 1.
            v.frame = static_cast<uint32_t>(frame % v.frames);
        } else {
            v.playing = false;
            v.frame = 0;
            v.fraction = 0;
            return;
        }
    }
}

// Clears `count` frames from `start` on, wrapping at the end of the buffer.
void ZeroFrames(MixerVoice& v, uint32_t start, uint64_t count) {
    if (count > v.frames) count = v.frames;
    // The range splits at the buffer's end: 25 frames from 90 in a buffer of 100 clear 10 there
    // and 15 at the beginning.
    const uint64_t first = count < v.frames - start ? count : v.frames - start;
    const uint8_t silence = SilenceByteFor(v.bits);
    std::memset(v.data.data() + size_t(start) * v.frameBytes, silence, size_t(first) * v.frameBytes);
    std::memset(v.data.data(), silence, size_t(count - first) * v.frameBytes);
}

}  // namespace

void MixVoice(MixerVoice& voice, float* acc, uint32_t frames, uint32_t outputRate) {
    if (!voice.playing || voice.frames == 0 || voice.frequency == 0 || outputRate == 0) return;
    if (voice.frame >= voice.frames) voice.frame = 0;
    // Saved first, because mixing moves the cursor.
    const uint32_t start = voice.frame;
    uint64_t passed = 0;
    if (voice.bits == 16) {
        if (voice.channels == 2) MixShaped<16, 2>(voice, acc, frames, outputRate, passed);
        else MixShaped<16, 1>(voice, acc, frames, outputRate, passed);
    } else {
        if (voice.channels == 2) MixShaped<8, 2>(voice, acc, frames, outputRate, passed);
        else MixShaped<8, 1>(voice, acc, frames, outputRate, passed);
    }
    if (voice.zeroPlayed) ZeroFrames(voice, start, passed);
}

void StoreMix(const float* acc, int16_t* out, uint32_t samples) {
    for (uint32_t i = 0; i < samples; ++i) {
        const float s = std::nearbyint(acc[i]);
        // Clamping comes before the cast, since converting an out-of-range float to an integer is
        // undefined.
        out[i] = static_cast<int16_t>(s > 32767.0f ? 32767.0f : (s < -32768.0f ? -32768.0f : s));
    }
}

float VolumeGain(int32_t volume) {
    if (volume <= -10000) return 0.0f;
    if (volume >= 0) return 1.0f;
    // Hundredths of a decibel to an amplitude factor: -2000 is -20 dB, which gives 0.1.
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

void PanGains(int32_t volume, int32_t pan, float& left, float& right) {
    const float gain = VolumeGain(volume);
    // Only the far side is reduced: pan 2000 at full volume gives left 0.1 and right 1.
    left = gain * (pan > 0 ? VolumeGain(-pan) : 1.0f);
    right = gain * (pan < 0 ? VolumeGain(pan) : 1.0f);
}
