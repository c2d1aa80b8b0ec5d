#pragma once
#include <cstdint>
#include <vector>

// Sound synthesis for the demo: float sample buffers, a few instruments, an echo room,
// and conversion to the 16-bit samples the sound file writers take.
namespace synth {

struct Buffer {
    uint32_t rate = 44100;
    uint16_t channels = 2;
    std::vector<float> samples;  // interleaved

    Buffer(uint32_t rate, uint16_t channels, float seconds);
    uint32_t Frames() const { return uint32_t(samples.size() / channels); }
    // Adds a mono value at a frame, spread over the channels by pan (-1 left, 1 right).
    void Add(uint32_t frame, float value, float pan = 0);
    // Adds the frames from `from` on to the frames from `to` on and cuts the buffer at
    // `from`: the tail of a loop (echoes, ringing notes) continues at its start.
    void FoldTail(uint32_t from, uint32_t to);
    void Gain(float factor);

private:
    // The gains of the pan last asked for: notes add thousands of frames at one pan.
    float pan_ = 0;
    float left_ = 1;
    float right_ = 1;
};

float NoteFrequency(float midi);
// Attack, decay to the sustain level, release after length (all in seconds).
float Envelope(float t, float length, float attack, float decay, float sustain, float release);

// A plucked string (Karplus-Strong).
void Pluck(Buffer& out, float start, float length, float frequency, float volume, float pan, uint32_t seed);
// A soft pad: detuned triangles with a slow swell.
void Pad(Buffer& out, float start, float length, float frequency, float volume, float pan);
// A bell: two-operator frequency modulation with a long decay.
void Bell(Buffer& out, float start, float length, float frequency, float volume, float pan);
// A round bass tone.
void Bass(Buffer& out, float start, float length, float frequency, float volume);
// A short filtered noise hit (hi-hat, brush).
void Hat(Buffer& out, float start, float volume, float pan, uint32_t seed);
// Noise through a lowpass whose level follows the shape (sea, wind, rain).
void ShapedNoise(Buffer& out, float start, float length, float volume, float smoothing, float (*shape)(float t),
                 uint32_t seed);
// A small room: a few feedback echoes per channel.
void Room(Buffer& buffer, float mix, float size);

// Interleaved 16-bit samples, gently limited.
std::vector<int16_t> ToPcm16(const Buffer& buffer);

}  // namespace synth
