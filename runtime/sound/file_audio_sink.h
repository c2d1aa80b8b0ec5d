#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "platform/atomic_file_writer.h"
#include "platform/audio_sink.h"

// A sink that records what a device would play into a 16-bit stereo WAVE file, pulling
// one period at a time on its own thread at the real rate. The file is written atomically:
// it appears, complete, when the sink stops.
class FileAudioSink final : public platform::AudioSink {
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
    // The file's head for that many bytes of samples, written at the start of the file.
    bool WriteHead(uint32_t dataBytes);

    std::string path_;
    uint32_t periodFrames_;
    Render render_;
    platform::AtomicFileWriter file_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<uint64_t> frames_{0};
};
