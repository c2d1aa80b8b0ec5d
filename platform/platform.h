#pragma once
#include <memory>

#include "platform/audio_sink.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/font_system.h"
#include "platform/message_box_sink.h"
#include "platform/message_pump.h"
#include "platform/window_system.h"

namespace platform {

// The facilities the engine runs on, in one place: the program runs on the SDL form,
// tests install the test form (platform/testing/test_platform.h).
class Platform {
public:
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform();

    virtual Clock& GetClock() = 0;
    virtual WindowSystem& GetWindowSystem() = 0;
    virtual MessageBoxSink& GetMessageBoxSink() = 0;
    virtual FontSystem& GetFontSystem() = 0;
    // The wall date and time: the system's unless the platform keeps its own.
    virtual Calendar& GetCalendar();
    // A new sink for the sound device: the SDL audio device unless the platform plays
    // elsewhere (a sink that a test or a scripted run drives, a file).
    virtual std::unique_ptr<AudioSink> OpenAudioSink();
    // The main thread's message pump over this clock and window system, made on first use.
    MessagePump& GetPump();

private:
    std::unique_ptr<MessagePump> pump_;
};

// The installed platform; the SDL platform, made on first use, when none is installed.
Platform& GetPlatform();
// Installs a platform the caller keeps alive; null goes back to the SDL platform.
// Answers the one installed before (null for the SDL platform).
Platform* SetPlatform(Platform* platform);
// The installed platform's calendar now, as local date and time.
std::tm LocalNow();

// The real one: monotonic clock, SDL windows and events (video starts on first use),
// SDL message boxes (each also on standard error), FreeType fonts.
std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace platform
