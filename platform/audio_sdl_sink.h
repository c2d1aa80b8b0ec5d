#pragma once
#include "platform/audio_sink.h"

namespace platform {

// The SDL audio device: SDL's audio thread calls the render function for each period.
class SdlAudioSink final : public AudioSink {
public:
    SdlAudioSink() = default;
    ~SdlAudioSink() override;

    bool Start(Render render) override;
    void Stop() override;

private:
    static void Callback(void* self, uint8_t* stream, int length);

    Render render_;
    uint32_t device_ = 0;
};

}  // namespace platform
