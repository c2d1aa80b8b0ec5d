#pragma once
#include <vector>

#include "platform/audio_sink.h"

namespace platform {

// A sink with no thread: the test pulls frames when it wants the mixer to advance.
class DrivenAudioSink final : public AudioSink {
public:
    bool Start(Render render) override;
    void Stop() override { render_ = nullptr; }

    bool IsStarted() const { return static_cast<bool>(render_); }
    // Renders frames (silence while stopped) and hands them back, interleaved stereo.
    std::vector<int16_t> Pull(uint32_t frames);

private:
    Render render_;
};

}  // namespace platform
