/*
 * Builds sounds by adding into one float buffer. Each instrument turns its start time into a first
 * frame, computes one value per frame and passes it to Buffer::Add, so notes overlap by summing
 * and may exceed 1. Room, FoldTail and Gain then work on the whole buffer, and ToPcm16 brings the
 * sum into 16-bit range at the end. Noise comes from seeded generators, one for each call.
 */
#include "tools/demo/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/demo/canvas.h"

namespace synth {

namespace {

constexpr float kPi = 3.14159265f;

// Phase counts cycles: 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
float Triangle(float phase) { return 4 * std::fabs(phase - std::floor(phase + 0.5f)) - 1; }

// sin(2π × cycles) from a table: notes call it for every frame.
float Sine(float cycles) {
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        // One entry more than the steps of a cycle, so that interpolating from step 4095 has a
        // right neighbour.
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[i] = std::sin(2 * kPi * float(i) / kSize);
        return t;
    }();
    // Only the fraction of a cycle matters: 2.25 becomes position 1024, a quarter of the table,
    // where the sine is 1.
    const float position = (cycles - std::floor(cycles)) * kSize;
    const int i = int(position);
    return table[i] + (table[i + 1] - table[i]) * (position - float(i));
}

}  // namespace

// The frame count is cut to a whole number before it is multiplied by the channels, so a frame is
// never split. A negative length gives an empty buffer.
Buffer::Buffer(uint32_t rate, uint16_t channels, float seconds)
    : rate(rate), channels(channels), samples(size_t(std::max(0.0f, seconds) * float(rate)) * channels, 0.0f) {}

void Buffer::Add(uint32_t frame, float value, float pan) {
    // Instruments rely on this check: a note that rings past the end is simply cut.
    if (frame >= Frames()) return;
    if (channels == 1) {
        samples[frame] += value;
        return;
    }
    if (pan != pan_) {
        // Pan -1 to 1 becomes an angle from 0 to a quarter turn, which keeps the summed power
        // constant. The centre gives about 1 on both sides, matching the initial gains, and hard
        // left gives 1.414 and 0.
        const float angle = (pan + 1) * kPi / 4;
        pan_ = pan;
        left_ = std::cos(angle) * 1.414f;
        right_ = std::sin(angle) * 1.414f;
    }
    samples[size_t(frame) * 2] += value * left_;
    samples[size_t(frame) * 2 + 1] += value * right_;
}

void Buffer::FoldTail(uint32_t from, uint32_t to) {
    // With from 1000, to 200 and 1300 frames, frames 1000 to 1299 are added to 200 to 499. The
    // second condition keeps writes below from, so a tail longer than from - to loses its rest.
    for (size_t i = size_t(from) * channels, j = size_t(to) * channels; i < samples.size() && j < size_t(from) * channels;
         ++i, ++j)
        samples[j] += samples[i];
    samples.resize(size_t(from) * channels);
}

void Buffer::Gain(float factor) {
    for (float& s : samples) s *= factor;
}

// MIDI note 69 is 440 Hz and 12 semitones double it, so note 81 is 880 Hz.
float NoteFrequency(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12); }

// The release scales whatever level the note has and reaches 0 at length + release, so callers
// must render that much past length. release must be above 0 once t passes length.
float Envelope(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0) return 0;
    float level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
    else level = sustain;
    if (t > length) level *= std::max(0.0f, 1 - (t - length) / release);
    return level;
}

void Pluck(Buffer& out, float start, float length, float frequency, float volume, float pan, uint32_t seed) {
    // The line holds one period in whole samples: 44100 / 440 = 100.2 becomes 100. At least 2
    // keeps the modulo valid.
    const uint32_t period = std::max(2u, uint32_t(float(out.rate) / frequency));
    std::vector<float> line(period);
    Random random(seed);
    for (float& v : line) v = random.Range(-1, 1);
    const uint32_t first = uint32_t(start * float(out.rate));
    const uint32_t count = uint32_t((length + 1.5f) * float(out.rate));
    float previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = i % period;
        const float value = line[at];
        // What is written here is read again one period later. Averaging with the previous sample
        // dulls high harmonics first, and 0.996 makes the whole string fade.
        line[at] = 0.5f * (value + previous) * 0.996f;
        previous = value;
        const float t = float(i) / float(out.rate);
        const float damp = t > length ? std::max(0.0f, 1 - (t - length) / 0.4f) : 1;
        out.Add(first + i, value * volume * damp, pan);
    }
}

void Pad(Buffer& out, float start, float length, float frequency, float volume, float pan) {
    const uint32_t first = uint32_t(start * float(out.rate));
    const uint32_t count = uint32_t((length + 1.2f) * float(out.rate));
    for (uint32_t i = 0; i < count; ++i) {
        const float t = float(i) / float(out.rate);
        const float level = Envelope(t, length, 0.6f, 0.5f, 0.8f, 1.2f);
        // The copies 0.4% above and below beat slowly against the main tone. The peaks sum to at
        // most 2.6, which the factor 0.35 brings to 0.91 of volume.
        const float v = Triangle(frequency * t) + Triangle(frequency * 1.004f * t) * 0.7f + Triangle(frequency * 0.996f * t) * 0.7f +
                        Sine(frequency * 2 * t) * 0.2f;
        out.Add(first + i, v * level * volume * 0.35f, pan);
    }
}

void Bell(Buffer& out, float start, float length, float frequency, float volume, float pan) {
    const uint32_t first = uint32_t(start * float(out.rate));
    const uint32_t count = uint32_t((length + 2.5f) * float(out.rate));
    for (uint32_t i = 0; i < count; ++i) {
        const float t = float(i) / float(out.rate);
        const float decay = std::exp(-t * 2.2f);
        // The modulation fades faster than the loudness, so the strike starts bright and ends near
        // a plain sine.
        const float modulator = Sine(frequency * 3.5f * t) * 2.0f * std::exp(-t * 4);
        // The modulator is in radians while Sine takes cycles, hence the division. The ramp over
        // the first 2.5 ms avoids a click.
        out.Add(first + i, Sine(frequency * t + modulator / (2 * kPi)) * decay * volume * std::min(1.0f, t * 400), pan);
    }
}

void Bass(Buffer& out, float start, float length, float frequency, float volume) {
    const uint32_t first = uint32_t(start * float(out.rate));
    const uint32_t count = uint32_t((length + 0.3f) * float(out.rate));
    for (uint32_t i = 0; i < count; ++i) {
        const float t = float(i) / float(out.rate);
        const float level = Envelope(t, length, 0.01f, 0.2f, 0.6f, 0.25f);
        const float v = Sine(frequency * t) + 0.3f * Sine(2 * frequency * t);
        out.Add(first + i, v * level * volume);
    }
}

void Hat(Buffer& out, float start, float volume, float pan, uint32_t seed) {
    Random random(seed);
    const uint32_t first = uint32_t(start * float(out.rate));
    const uint32_t count = uint32_t(0.08f * float(out.rate));
    float previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const float noise = random.Range(-1, 1);
        const float high = noise - previous;  // a crude highpass
        previous = noise;
        out.Add(first + i, high * volume * std::exp(-float(i) / float(out.rate) * 60), pan);
    }
}

// shape receives the seconds since the sound's start. smoothing is the share of the way each
// sample moves towards new noise: 1 passes the noise unchanged, smaller values make it duller and
// quieter.
void ShapedNoise(Buffer& out, float start, float length, float volume, float smoothing, float (*shape)(float t),
                 uint32_t seed) {
    Random random(seed);
    const uint32_t first = uint32_t(start * float(out.rate));
    const uint32_t count = uint32_t(length * float(out.rate));
    float left = 0, right = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const float t = float(i) / float(out.rate);
        left += (random.Range(-1, 1) - left) * smoothing;
        right += (random.Range(-1, 1) - right) * smoothing;
        const float level = shape(t) * volume;
        if (out.channels == 1) {
            out.Add(first + i, left * level);
        } else {
            out.Add(first + i, left * level, -0.6f);
            out.Add(first + i, right * level, 0.6f);
        }
    }
}

// The buffer keeps its length, so echoes last only as far as the caller left room for them. Size
// and rate must give a delay of at least one sample.
void Room(Buffer& buffer, float mix, float size) {
    static constexpr float kDelays[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    for (uint16_t channel = 0; channel < buffer.channels; ++channel) {
        // Echoes are gathered apart and mixed in after all four lines have run, so each line hears
        // only the dry sound.
        std::vector<float> wet(buffer.Frames(), 0.0f);
        for (int k = 0; k < 4; ++k) {
            // The channel offset makes the sides differ: at 44100 Hz and size 1 the first delay is
            // 1309 frames left and 1346 right.
            const uint32_t delay = uint32_t(kDelays[k] * size * float(buffer.rate)) + channel * 37;
            std::vector<float> line(delay, 0.0f);
            for (uint32_t i = 0; i < buffer.Frames(); ++i) {
                // Read before it is overwritten, this slot holds what was stored delay frames ago.
                // The feedback of 0.72 is below 1, so echoes die away.
                const float echoed = line[i % delay];
                line[i % delay] = buffer.samples[size_t(i) * buffer.channels + channel] + echoed * 0.72f;
                wet[i] += echoed * 0.25f;
            }
        }
        for (uint32_t i = 0; i < buffer.Frames(); ++i) buffer.samples[size_t(i) * buffer.channels + channel] += wet[i] * mix;
    }
}

std::vector<int16_t> ToPcm16(const Buffer& buffer) {
    std::vector<int16_t> pcm(buffer.samples.size());
    // tanh stays within -1 to 1, so the result always fits 16 bits: 0.1 gives about 2990, 1 about
    // 22850.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(std::tanh(buffer.samples[i]) * 30000.0f);
    return pcm;
}

}  // namespace synth
