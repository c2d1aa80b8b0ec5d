#include <cmath>
#include <optional>
#include <string>

#include "tools/demo/demo_parts.h"
#include "tools/demo/sound_file.h"

namespace {

using synth::Buffer;

constexpr float kPi = 3.14159265f;
constexpr uint32_t kRate = 22050;

// A short soft blip: a button gains the focus.
Buffer Select() {
    Buffer b(kRate, 1, 0.08f);
    for (uint32_t i = 0; i < b.Frames(); ++i) {
        const float t = float(i) / kRate;
        b.Add(i, std::sin(2 * kPi * 1760 * t) * std::exp(-t * 70) * 0.35f);
    }
    return b;
}

// Two rising notes: a button is pressed.
Buffer Confirm() {
    Buffer b(kRate, 1, 0.5f);
    synth::Bell(b, 0, 0.1f, synth::NoteFrequency(88), 0.3f, 0);
    synth::Bell(b, 0.07f, 0.2f, synth::NoteFrequency(95), 0.3f, 0);
    return b;
}

// The two-tone chime of a shop door.
Buffer Chime() {
    Buffer b(kRate, 1, 2.2f);
    synth::Bell(b, 0, 0.5f, synth::NoteFrequency(79), 0.45f, 0);
    synth::Bell(b, 0.45f, 0.8f, synth::NoteFrequency(75), 0.45f, 0);
    return b;
}

// Waves on the shore: a swell every four seconds, looping after a short rise.
Buffer Waves() {
    Buffer b(kRate, 2, 9.0f);
    synth::ShapedNoise(b, 0, 9.0f, 0.9f, 0.05f, [](float t) {
        const float swell = 0.5f + 0.5f * std::sin(2 * kPi * (t - 1) / 4);
        return std::min(1.0f, t) * (0.25f + 0.75f * swell * swell);
    }, 11);
    return b;
}

Buffer Wind() {
    Buffer b(kRate, 2, 8.0f);
    synth::ShapedNoise(b, 0, 8.0f, 0.8f, 0.02f, [](float t) {
        return std::min(1.0f, t * 2) * (0.5f + 0.3f * std::sin(t * 1.3f) + 0.2f * std::sin(t * 3.7f));
    }, 12);
    return b;
}

Buffer Door() {
    Buffer b(kRate, 1, 0.9f);
    for (int knock = 0; knock < 3; ++knock) {
        const float start = 0.12f + float(knock) * 0.22f;
        for (uint32_t i = 0; i < uint32_t(0.12f * kRate); ++i) {
            const float t = float(i) / kRate;
            b.Add(uint32_t(start * kRate) + i, (std::sin(2 * kPi * 140 * t) + 0.4f * std::sin(2 * kPi * 310 * t)) *
                                                   std::exp(-t * 45) * 0.7f);
        }
    }
    return b;
}

// The bell of a buoy out at sea.
Buffer BuoyBell() {
    Buffer b(kRate, 1, 4.0f);
    synth::Bell(b, 0, 1.0f, synth::NoteFrequency(69), 0.5f, 0);
    synth::Bell(b, 1.6f, 1.0f, synth::NoteFrequency(69), 0.35f, 0);
    synth::Room(b, 0.4f, 2.0f);
    return b;
}

// A small cat's call: a pitch that rises and falls through an open vowel.
Buffer Meow() {
    Buffer b(kRate, 1, 0.7f);
    float phase = 0;
    for (uint32_t i = 0; i < b.Frames(); ++i) {
        const float t = float(i) / kRate;
        const float pitch = 600 + 500 * std::sin(kPi * std::min(t / 0.55f, 1.0f));
        phase += pitch / kRate;
        const float tone = std::sin(2 * kPi * phase) + 0.5f * std::sin(4 * kPi * phase) + 0.25f * std::sin(6 * kPi * phase);
        b.Add(i, tone * synth::Envelope(t, 0.5f, 0.04f, 0.1f, 0.8f, 0.15f) * 0.3f);
    }
    return b;
}

Buffer Thunder() {
    Buffer b(kRate, 2, 5.0f);
    synth::ShapedNoise(b, 0, 5.0f, 1.2f, 0.01f, [](float t) {
        return std::exp(-t * 0.9f) * (t < 0.05f ? t / 0.05f : 1) * (1 + 0.6f * std::sin(t * 9));
    }, 13);
    return b;
}

Buffer Steps() {
    Buffer b(kRate, 1, 2.4f);
    for (int step = 0; step < 5; ++step) {
        Buffer one(kRate, 1, 0.2f);
        synth::ShapedNoise(one, 0, 0.2f, 0.8f, 0.15f, [](float t) { return std::exp(-t * 30); }, 20 + uint32_t(step));
        for (uint32_t i = 0; i < one.Frames(); ++i) b.Add(uint32_t((0.1f + float(step) * 0.45f) * kRate) + i, one.samples[i]);
    }
    return b;
}

struct Effect {
    const char* name;
    Buffer (*make)();
    WaveKind kind;
    float loopAt;  // seconds; below 0: no loop cue
};

// Fixed names: the interface sounds and the volume page's sample; the rest are the
// story's ("se/" + the file of its effect lines).
const Effect kEffects[] = {
    {"se_select01.wav", &Select, WaveKind::kPcm, -1},
    {"se_confirm01.wav", &Confirm, WaveKind::kPcm, -1},
    {"chime_entrance.wav", &Chime, WaveKind::kImaAdpcm, -1},
    {"waves.wav", &Waves, WaveKind::kImaAdpcm, 1.0f},
    {"wind.wav", &Wind, WaveKind::kVorbis, 0.5f},
    {"door.wav", &Door, WaveKind::kPcm, -1},
    {"bell.wav", &BuoyBell, WaveKind::kVorbis, -1},
    {"meow.wav", &Meow, WaveKind::kPcm, -1},
    {"thunder.wav", &Thunder, WaveKind::kVorbis, -1},
    {"steps.wav", &Steps, WaveKind::kImaAdpcm, -1},
};

}  // namespace

void AddSoundEffects(DemoKit& kit) {
    for (const Effect& effect : kEffects) {
        const Buffer buffer = effect.make();
        std::optional<uint32_t> loop;
        if (effect.loopAt >= 0) loop = uint32_t(effect.loopAt * float(buffer.rate));
        std::vector<uint8_t> bytes = EncodeWave(buffer, effect.kind, loop);
        if (bytes.empty()) kit.Fail(std::string(effect.name) + ": the sound cannot be encoded");
        kit.Content().AddEntry(kSeArchive, effect.name, std::move(bytes));
    }
}
