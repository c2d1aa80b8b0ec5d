#pragma once
#include "platform/platform.h"
#include "platform/scripted/scripted_window_system.h"
#include "platform/scripted/stepped_clock.h"
#include "platform/testing/recording_message_box_sink.h"
#include "platform/testing/synthetic_font_system.h"

namespace platform {

// The platform with no SDL: a stepped clock, scripted events, recorded message boxes and
// synthetic fonts; sound goes to the sinks that audioSinks makes (to the SDL audio device,
// on the dummy driver, while it is empty); the calendar is the system's unless one is set.
// While it lives it is the installed platform; the one before comes back after it.
class TestPlatform final : public Platform {
public:
    explicit TestPlatform(uint32_t startMs = 0) : clock(startMs), windows(clock), previous_(SetPlatform(this)) {}
    ~TestPlatform() override { SetPlatform(previous_); }

    Clock& GetClock() override { return clock; }
    WindowSystem& GetWindowSystem() override { return windows; }
    MessageBoxSink& GetMessageBoxSink() override { return boxes; }
    FontSystem& GetFontSystem() override { return fonts; }
    Calendar& GetCalendar() override { return calendar ? *calendar : Platform::GetCalendar(); }
    std::unique_ptr<AudioSink> OpenAudioSink() override {
        return audioSinks ? audioSinks() : Platform::OpenAudioSink();
    }

    SteppedClock clock;
    ScriptedWindowSystem windows;
    RecordingMessageBoxSink boxes;
    SyntheticFontSystem fonts;
    AudioSinkFactory audioSinks;  // empty: the SDL audio device
    Calendar* calendar = nullptr;  // null: the system's

private:
    Platform* previous_;
};

}  // namespace platform
