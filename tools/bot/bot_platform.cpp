#include "tools/bot/bot_platform.h"

#include <ctime>
#include <utility>

namespace platform {
namespace {

// The device's sink, which tells the platform when it goes.
class PulledSink final : public AudioSink {
public:
    explicit PulledSink(DrivenAudioSink*& slot) : slot_(slot) { slot_ = &sink_; }
    ~PulledSink() override {
        if (slot_ == &sink_) slot_ = nullptr;
    }
    bool Start(Render render) override { return sink_.Start(std::move(render)); }
    void Stop() override { sink_.Stop(); }

private:
    DrivenAudioSink sink_;
    DrivenAudioSink*& slot_;
};

// The moment every run starts at, in local time.
std::time_t RunStart() {
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_hour = 12;
    start.tm_isdst = -1;
    return std::mktime(&start);
}

}  // namespace

BotPlatform::BotPlatform()
    : windows(clock), calendar(clock, RunStart()), fonts_(CreateFreetypeFontSystem()), lastMs_(clock.NowMs()), previous_(SetPlatform(this)) {
    // A shot is taken from the display's own screen, so the presented frames need no copy.
    windows.keepFrames = false;
}

BotPlatform::~BotPlatform() { SetPlatform(previous_); }

std::unique_ptr<AudioSink> BotPlatform::OpenAudioSink() { return std::make_unique<PulledSink>(sink_); }

void BotPlatform::PullSound() {
    const uint32_t now = clock.NowMs();
    soundMs_ += now - lastMs_;
    lastMs_ = now;
    // Counted from the start, so that no fraction of a frame is lost between pulls.
    const uint64_t due = soundMs_ * kAudioRate / 1000;
    if (sink_ && sink_->IsStarted() && due > framesPulled_) sink_->Pull(static_cast<uint32_t>(due - framesPulled_));
    framesPulled_ = due;
}

}  // namespace platform
