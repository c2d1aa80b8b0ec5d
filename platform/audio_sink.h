#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// What every sink plays: interleaved stereo 16-bit samples at 44,100 frames a second.
inline constexpr uint32_t kAudioRate = 44100;
inline constexpr uint32_t kAudioChannels = 2;

// The end of the sound path: something that pulls mixed frames and plays, records or
// keeps them. The render function runs on the sink's own thread (the SDL form's audio
// thread); it must touch nothing but the data the mixer was handed.
class AudioSink {
public:
    using Render = std::function<void(int16_t* out, uint32_t frames)>;

    AudioSink() = default;
    AudioSink(const AudioSink&) = delete;
    AudioSink& operator=(const AudioSink&) = delete;
    virtual ~AudioSink();

    // Starts pulling from render; false when the output cannot be opened.
    virtual bool Start(Render render) = 0;
    // Stops pulling: once it returns, render is not running and is not called again.
    virtual void Stop() = 0;
};

using AudioSinkFactory = std::function<std::unique_ptr<AudioSink>()>;

}  // namespace platform
