#include "platform/audio_sdl_sink.h"

#include <SDL.h>

#include "platform/alsa_errors.h"

namespace platform {

namespace {
// About 23 ms a period: short enough for quick starts, long enough not to starve.
constexpr uint16_t kPeriodFrames = 1024;
}  // namespace

SdlAudioSink::~SdlAudioSink() { Stop(); }

bool SdlAudioSink::Start(Render render) {
    Stop();
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    render_ = std::move(render);
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kAudioRate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<uint8_t>(kAudioChannels);
    want.samples = kPeriodFrames;
    want.callback = &SdlAudioSink::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        render_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioSink::Stop() {
    if (device_ == 0) return;
    // Closing waits for a running callback, so render is idle once this returns.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    render_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::Callback(void* self, uint8_t* stream, int length) {
    auto* sink = static_cast<SdlAudioSink*>(self);
    const uint32_t frames = static_cast<uint32_t>(length) / (kAudioChannels * sizeof(int16_t));
    sink->render_(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace platform
