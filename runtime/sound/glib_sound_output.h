#pragma once
#include <memory>

#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"
#include "platform/audio_sink.h"
#include "runtime/sound/glib_sound_buffer.h"
#include "runtime/sound/sound_buffer_desc.h"

class SoundMixer;

// The sound output: the mixer and the buffers made on it, and (once the primary output
// runs) the sink that plays the mix, 16-bit stereo at 44,100 Hz.
class GLibSoundOutput : public GLibUnknown<IUnknown> {
public:
    GLibSoundOutput();
    ~GLibSoundOutput() override;
    GLibSoundOutput(const GLibSoundOutput&) = delete;
    GLibSoundOutput& operator=(const GLibSoundOutput&) = delete;

    // Opens the audio sink (the platform's OpenAudioSink) and starts mixing into it. False
    // when there is no output.
    bool StartPrimary();
    void StopPrimary();
    bool HasPrimary() const { return sink_ != nullptr; }

    // A new secondary buffer; kGSoundBadFormat for a format the mixer cannot play
    // (PCM, 1 or 2 channels of 8 or 16 bits, 100 to 200,000 Hz).
    [[nodiscard]] GResult CreateSoundBuffer(const SoundBufferDesc& desc, ref_ptr<GLibSoundBuffer>& out);

    SoundMixer& GetMixer() { return *mixer_; }

private:
    std::shared_ptr<SoundMixer> mixer_;
    std::unique_ptr<platform::AudioSink> sink_;
};
