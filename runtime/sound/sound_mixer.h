#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/sound/mixer_voice.h"

// The software mixer behind every sound buffer: it sums the playing voices into
// 16-bit stereo at its output rate. Render is what the audio sink's thread calls; it
// reads and writes only the voices it was handed, under the mutex the engine's side
// takes for every change, and never touches an engine object.
class SoundMixer {
public:
    explicit SoundMixer(uint32_t outputRate);
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    void AddVoice(std::shared_ptr<MixerVoice> voice);
    void RemoveVoice(const MixerVoice* voice);
    // Fills frames of interleaved stereo.
    void Render(int16_t* out, uint32_t frames);

    uint32_t GetOutputRate() const { return outputRate_; }
    std::mutex& GetMutex() { return mutex_; }

private:
    // Frames mixed in one pass, so the accumulator lives on the stack of the audio thread.
    static constexpr uint32_t kPassFrames = 1024;

    const uint32_t outputRate_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<MixerVoice>> voices_;
};
