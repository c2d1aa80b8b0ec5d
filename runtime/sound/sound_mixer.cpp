/*
 * Mixes a list of shared voices into 16-bit stereo, in passes small enough for an accumulator on
 * the stack. One mutex is held for a whole render, so once a removal returns, no render is still
 * using that voice.
 */
#include "runtime/sound/sound_mixer.h"

#include <algorithm>

SoundMixer::SoundMixer(uint32_t outputRate) : outputRate_(outputRate) {}

void SoundMixer::AddVoice(std::shared_ptr<MixerVoice> voice) {
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(voice));
}

void SoundMixer::RemoveVoice(const MixerVoice* voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const std::shared_ptr<MixerVoice>& v) { return v.get() == voice; });
}

void SoundMixer::Render(int16_t* out, uint32_t frames) {
    float acc[kPassFrames * 2];
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        const uint32_t pass = std::min(frames, kPassFrames);
        // Voices add to the accumulator, so each pass must start from silence.
        std::fill(acc, acc + pass * 2, 0.0f);
        for (const std::shared_ptr<MixerVoice>& voice : voices_) MixVoice(*voice, acc, pass, outputRate_);
        StoreMix(acc, out, pass * 2);
        out += pass * 2;
        frames -= pass;
    }
}
