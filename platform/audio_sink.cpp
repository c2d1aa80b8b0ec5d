#include "platform/audio_sink.h"

#include "platform/audio_sdl_sink.h"

namespace platform {

namespace {
AudioSinkFactory& InstalledFactory() {
    static AudioSinkFactory factory;
    return factory;
}
}  // namespace

AudioSink::~AudioSink() = default;

std::unique_ptr<AudioSink> OpenAudioSink() {
    if (InstalledFactory()) return InstalledFactory()();
    return std::make_unique<SdlAudioSink>();
}

void SetAudioSinkFactory(AudioSinkFactory factory) { InstalledFactory() = std::move(factory); }

}  // namespace platform
