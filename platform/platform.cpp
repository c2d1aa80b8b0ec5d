/*
 * Resolves the platform in use and builds its shared parts on first use. GetPlatform prefers the
 * pointer set by SetPlatform, so LocalNow follows a swap at its next call.
 */
#include "platform/platform.h"

#include "platform/audio_sdl_sink.h"

namespace platform {
namespace {

Platform* g_installed = nullptr;

}  // namespace

Platform::~Platform() = default;

std::unique_ptr<AudioSink> Platform::OpenAudioSink() { return std::make_unique<SdlAudioSink>(); }

Calendar& Platform::GetCalendar() {
    static SystemCalendar system;
    return system;
}

std::tm LocalNow() {
    const std::time_t now = GetPlatform().GetCalendar().Now();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

MessagePump& Platform::GetPump() {
    // The pump binds to the clock and window system returned at this first call; later calls don't
    // ask again.
    if (!pump_) pump_ = std::make_unique<MessagePump>(GetClock(), GetWindowSystem());
    return *pump_;
}

Platform& GetPlatform() {
    if (g_installed) return *g_installed;
    static const std::unique_ptr<Platform> sdl = CreateSdlPlatform();
    return *sdl;
}

Platform* SetPlatform(Platform* platform) {
    Platform* previous = g_installed;
    g_installed = platform;
    return previous;
}

}  // namespace platform
