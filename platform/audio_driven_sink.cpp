/*
 * Start only stores the callback; Pull runs it on the caller's own thread, over samples zeroed
 * beforehand.
 */
#include "platform/audio_driven_sink.h"

namespace platform {

bool DrivenAudioSink::Start(Render render) {
    render_ = std::move(render);
    return true;
}

std::vector<int16_t> DrivenAudioSink::Pull(uint32_t frames) {
    std::vector<int16_t> out(size_t(frames) * kAudioChannels, 0);
    if (render_) render_(out.data(), frames);
    return out;
}

}  // namespace platform
