#include "platform/audio_file_sink.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kFrameBytes = kAudioChannels * sizeof(int16_t);

void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

FileAudioSink::FileAudioSink(std::string path, uint32_t periodFrames)
    : path_(std::move(path)), tempPath_(path_ + ".tmp"), periodFrames_(periodFrames ? periodFrames : 1024) {}

FileAudioSink::~FileAudioSink() { Stop(); }

bool FileAudioSink::WriteHeader(uint32_t dataBytes) {
    uint8_t h[kHeaderBytes];
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, kAudioChannels);
    Put32(h + 24, kAudioRate);
    Put32(h + 28, kAudioRate * kFrameBytes);
    Put16(h + 32, kFrameBytes);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, kHeaderBytes, file_) == kHeaderBytes;
}

bool FileAudioSink::Start(Render render) {
    Stop();
    file_ = std::fopen(tempPath_.c_str(), "wb");
    if (!file_) return false;
    if (!WriteHeader(0)) {
        std::fclose(file_);
        file_ = nullptr;
        std::remove(tempPath_.c_str());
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
    std::vector<int16_t> period(size_t(periodFrames_) * kAudioChannels);
    const auto periodTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(periodFrames_) / kAudioRate));
    auto due = Clock::now();
    while (!stop_.load()) {
        std::fill(period.begin(), period.end(), int16_t(0));
        render_(period.data(), periodFrames_);
        // Samples go out little-endian, as the file format wants, whatever the host order.
        std::vector<uint8_t> bytes(period.size() * 2);
        for (size_t i = 0; i < period.size(); ++i) Put16(&bytes[i * 2], static_cast<uint16_t>(period[i]));
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
            failed_ = true;
            return;
        }
        frames_ += periodFrames_;
        due += periodTime;
        std::this_thread::sleep_until(due);
    }
}

void FileAudioSink::Stop() {
    if (!file_) return;
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    const uint64_t dataBytes = frames_.load() * kFrameBytes;
    bool ok = !failed_.load() && dataBytes <= UINT32_MAX - 36 && WriteHeader(static_cast<uint32_t>(dataBytes));
    ok = std::fflush(file_) == 0 && ok;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    render_ = nullptr;
    if (ok && std::rename(tempPath_.c_str(), path_.c_str()) == 0) return;
    failed_ = true;
    std::remove(tempPath_.c_str());
}

}  // namespace platform
