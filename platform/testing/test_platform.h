#pragma once
#include "platform/platform.h"
#include "platform/testing/recording_message_box_sink.h"
#include "platform/testing/synthetic_font_system.h"
#include "platform/testing/test_clock.h"
#include "platform/testing/test_window_system.h"

namespace platform {

// The platform with no SDL: a test clock, scripted events, recorded message boxes and
// synthetic fonts.
// While it lives it is the installed platform; the one before comes back after it.
class TestPlatform final : public Platform {
public:
    explicit TestPlatform(uint32_t startMs = 0) : clock(startMs), windows(clock), previous_(SetPlatform(this)) {}
    ~TestPlatform() override { SetPlatform(previous_); }

    Clock& GetClock() override { return clock; }
    WindowSystem& GetWindowSystem() override { return windows; }
    MessageBoxSink& GetMessageBoxSink() override { return boxes; }
    FontSystem& GetFontSystem() override { return fonts; }

    TestClock clock;
    TestWindowSystem windows;
    RecordingMessageBoxSink boxes;
    SyntheticFontSystem fonts;

private:
    Platform* previous_;
};

}  // namespace platform
