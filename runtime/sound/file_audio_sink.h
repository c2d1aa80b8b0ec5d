#pragma once
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/audio_sink.h"

namespace platform {

// A sink that records what a device would play into a 16-bit stereo WAVE file, pulling
// one period at a time on its own thread at the real rate. The file is written under a
// temporary name beside the target and renamed over it when the sink stops.
class FileAudioSink final : public AudioSink {
public:
    explicit FileAudioSink(std::string path, uint32_t periodFrames = 1024);
    ~FileAudioSink() override;

    bool Start(Render render) override;
    void Stop() override;

    // Frames written so far (readable from any thread).
    uint64_t GetFramesWritten() const { return frames_.load(); }
    // False when a write or the final rename failed.
    bool Succeeded() const { return !failed_.load(); }

private:
    void Run();
    bool WriteHeader(uint32_t dataBytes);

    std::string path_;
    std::string tempPath_;
    uint32_t periodFrames_;
    Render render_;
    std::FILE* file_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<uint64_t> frames_{0};
};

}  // namespace platform
