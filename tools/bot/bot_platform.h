#pragma once
#include <memory>

#include "platform/audio_driven_sink.h"
#include "platform/platform.h"
#include "platform/testing/test_clock.h"
#include "platform/testing/test_window_system.h"

namespace platform {

// The platform a scripted run plays on: the game's clock moves only as frames wait, the
// window is a test window whose frames are captured, message boxes go to standard error,
// the sound device mixes into a sink that the run pulls in step with the clock and that
// discards what it gets; the fonts are the system's, so that the frames show real text.
// While it lives it is the installed platform and sound sink.
class BotPlatform final : public Platform {
public:
    BotPlatform();
    ~BotPlatform() override;

    Clock& GetClock() override { return clock; }
    WindowSystem& GetWindowSystem() override { return windows; }
    MessageBoxSink& GetMessageBoxSink() override { return boxes_; }
    FontSystem& GetFontSystem() override { return *fonts_; }

    // Mixes as much sound as the clock has moved on since the last call and drops it.
    void PullSound();

    TestClock clock;
    TestWindowSystem windows;

private:
    StderrMessageBoxSink boxes_;
    std::unique_ptr<FontSystem> fonts_;
    // The sound device owns the sink; null while there is none.
    DrivenAudioSink* sink_ = nullptr;
    uint64_t soundMs_ = 0;
    uint64_t framesPulled_ = 0;
    uint32_t lastMs_ = 0;
    Platform* previous_;
};

}  // namespace platform
