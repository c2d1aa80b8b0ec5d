#pragma once
#include <memory>

#include "platform/audio_driven_sink.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_window_system.h"
#include "platform/scripted/stepped_calendar.h"
#include "platform/scripted/stepped_clock.h"

namespace platform {

// The platform a scripted run plays on: the game's clock moves only as frames wait, the
// window is a scripted window whose frames are captured, message boxes go to standard error,
// the sound device mixes into a sink that the run pulls in step with the clock and that
// discards what it gets; the fonts are the system's, so that the frames show real text.
// The calendar starts at 2026-01-01 12:00:00 local time and moves with the clock, so that
// saves carry the same dates and names every run.
// While it lives it is the installed platform.
class BotPlatform final : public Platform {
public:
    BotPlatform();
    ~BotPlatform() override;

    Clock& GetClock() override { return clock; }
    WindowSystem& GetWindowSystem() override { return windows; }
    MessageBoxSink& GetMessageBoxSink() override { return boxes_; }
    FontSystem& GetFontSystem() override { return *fonts_; }
    Calendar& GetCalendar() override { return calendar; }
    // The sink that PullSound drives.
    std::unique_ptr<AudioSink> OpenAudioSink() override;

    // Mixes as much sound as the clock has moved on since the last call and drops it.
    void PullSound();

    SteppedClock clock;
    ScriptedWindowSystem windows;
    SteppedCalendar calendar;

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
