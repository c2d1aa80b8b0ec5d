/*
 * Start writes a head that claims no samples, then a thread renders one period after another,
 * appends it and sleeps until the next is due. Stop ends the thread, writes the head again with
 * the real size and commits the file. The file belongs to the thread while it runs, so the head is
 * only written before it starts and after it is joined.
 */
#include "runtime/sound/file_audio_sink.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "runtime/sound/wave_builder.h"

namespace {

constexpr uint32_t kFrameBytes = platform::kAudioChannels * sizeof(int16_t);

}  // namespace

FileAudioSink::FileAudioSink(std::string path, uint32_t periodFrames)
    : path_(std::move(path)), periodFrames_(periodFrames ? periodFrames : 1024) {}

FileAudioSink::~FileAudioSink() { Stop(); }

bool FileAudioSink::WriteHead(uint32_t dataBytes) {
    const std::vector<uint8_t> head =
        WaveFileHead(WaveFormat::Pcm(platform::kAudioChannels, platform::kAudioRate, 16), dataBytes);
    return file_.Seek(0) && file_.Write(head.data(), head.size());
}

bool FileAudioSink::Start(Render render) {
    Stop();
    if (!file_.Begin(path_)) return false;
    if (!WriteHead(0)) {
        file_.Discard();
        return false;
    }
    render_ = std::move(render);
    stop_ = false;
    failed_ = false;
    frames_ = 0;
    thread_ = std::thread(&FileAudioSink::Run, this);
    return true;
}

void FileAudioSink::Run() {
    using Clock = std::chrono::steady_clock;
    std::vector<int16_t> period(size_t(periodFrames_) * platform::kAudioChannels);
    const auto periodTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(periodFrames_) / platform::kAudioRate));
    auto due = Clock::now();
    while (!stop_.load()) {
        // The buffer is reused: without this, a callback that fills only part of it would repeat
        // old samples.
        std::fill(period.begin(), period.end(), int16_t(0));
        render_(period.data(), periodFrames_);
        // Samples go out little-endian, as the file format wants, whatever the host order.
        const std::vector<uint8_t> bytes = PcmBytes(period);
        if (!file_.Write(bytes.data(), bytes.size())) {
            failed_ = true;
            return;
        }
        frames_ += periodFrames_;
        // Counted from the previous due time, not from now, so rendering and writing time does not
        // add up to drift.
        due += periodTime;
        std::this_thread::sleep_until(due);
    }
}

void FileAudioSink::Stop() {
    if (!file_.IsOpen()) return;
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    render_ = nullptr;
    // With two channels a frame is 4 bytes: 1024 frames make 4096. The limit below leaves room for
    // the 36 head bytes that the 32-bit RIFF size also counts.
    const uint64_t dataBytes = frames_.load() * kFrameBytes;
    // Commit refuses a file whose writes failed and removes it.
    const bool ok = !failed_.load() && dataBytes <= UINT32_MAX - 36 && WriteHead(static_cast<uint32_t>(dataBytes)) &&
                    file_.Commit();
    if (ok) return;
    failed_ = true;
    file_.Discard();
}
