/*
 * Turns script commands into window events and screen shots, called back after each frame step.
 * Input commands go through Push, which queues a timed event and resets quietSteps_; AfterStep
 * then holds the next command until the queue has been empty for enough steps. Waits use
 * waitUntil_ instead, and shots need neither, so they can follow one another within one step. Once
 * closing_ is set, no further command runs.
 */
#include "tools/bot/bot_driver.h"

#include <cstdio>

#include "ui/display_screen_image.h"
#include "runtime/glib_input.h"
#include "tools/bot/frame_png.h"

namespace {

using Kind = BotCommand::Kind;
using Event = platform::InputEvent;

// A quick tap: long enough to span frames, far below the key repeat delay.
constexpr uint32_t kTapMs = 50;
// Input counts only once the window has been active a while; one slow frame more, so
// that the first command is never lost.
constexpr uint32_t kSettleMs = GLibInput::kLiveDelayMs + GLibApp::kInactivePeriodMs;
// Events are taken by one step and seen by the poll of the next.
constexpr int kStepsToSeeInput = 2;

// The signed difference stays right when the 32-bit clock wraps: now 5 and due 0xFFFFFFFB differ
// by 10, so due has passed. It holds for distances below 2^31 ms, about 24 days.
bool Reached(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }

}  // namespace

BotDriver::BotDriver(platform::BotPlatform& platform, std::vector<BotCommand> commands, std::string outFolder)
    : platform_(platform), commands_(std::move(commands)), outFolder_(std::move(outFolder)) {}

void BotDriver::OnWindowMade() {
    Event focus;
    focus.kind = Event::Kind::kFocusGained;
    Push(focus);
}

// next_ moves on before a command runs, so a shot that failed counts as run and is reported
// through GetError instead.
int BotDriver::GetFirstLineNotRun() const { return next_ < commands_.size() ? commands_[next_].line : 0; }

bool BotDriver::HasStarted(GLibApp& app) {
    if (started_) return true;
    const uint32_t now = platform_.clock.NowMs();
    if (!app.IsActive()) {
        // Losing the focus before the start restarts the settling time. Once started_ is set, the
        // focus is no longer looked at.
        activeSince_.reset();
        return false;
    }
    if (!activeSince_) activeSince_ = now;
    started_ = Reached(now, *activeSince_ + kSettleMs);
    return started_;
}

void BotDriver::AfterStep(GLibApp& app) {
    // Pulled on every step, also before the script starts and while it waits, so the sound keeps
    // up with the clock.
    platform_.PullSound();
    // The step that empties the queue counts as the first quiet one, the next as the second. A
    // tap's release stays pending for 50 ms, so it holds the script as well.
    if (platform_.windows.GetPendingCount() > 0) quietSteps_ = 0;
    else if (quietSteps_ < kStepsToSeeInput) ++quietSteps_;
    if (!HasStarted(app)) return;
    while (quietSteps_ >= kStepsToSeeInput && Reached(platform_.clock.NowMs(), waitUntil_) && !closing_) {
        // The script is used up without a close of its own; an empty script gets here at once.
        if (next_ == commands_.size()) {
            PressCloseBox();
            return;
        }
        Run(commands_[next_++], app);
    }
}

void BotDriver::Run(const BotCommand& command, GLibApp& app) {
    switch (command.kind) {
    case Kind::kWait: waitUntil_ = platform_.clock.NowMs() + uint32_t(command.x); break;
    case Kind::kKey:
        PushKey(command.vk, true);
        PushKey(command.vk, false, kTapMs);
        break;
    // No release is queued: the key stays down until the script releases it.
    case Kind::kHold: PushKey(command.vk, true); break;
    case Kind::kRelease: PushKey(command.vk, false); break;
    case Kind::kClick: PushButton(command, Event::kLeft); break;
    case Kind::kRightClick: PushButton(command, Event::kRight); break;
    case Kind::kMove: PointAt(command.x, command.y); break;
    case Kind::kWheel: {
        Event wheel;
        wheel.kind = Event::Kind::kWheel;
        wheel.wheel = command.x;
        Push(wheel);
        break;
    }
    case Kind::kType: {
        Event text;
        text.kind = Event::Kind::kText;
        text.text = command.text;
        Push(text);
        break;
    }
    case Kind::kShot: Shot(command, app); break;
    case Kind::kClose: PressCloseBox(); break;
    }
}

void BotDriver::Push(Event event, uint32_t delayMs) {
    const auto& windows = platform_.windows.GetWindows();
    // Events go to the first window there is at this moment, or carry null when there is none.
    event.window = windows.empty() ? nullptr : windows.front();
    platform_.windows.PushAt(platform_.clock.NowMs() + delayMs, event);
    quietSteps_ = 0;
}

void BotDriver::PushKey(uint8_t vk, bool down, uint32_t delayMs) {
    Event key;
    key.kind = down ? Event::Kind::kKeyDown : Event::Kind::kKeyUp;
    key.vk = vk;
    Push(key, delayMs);
}

void BotDriver::PointAt(int32_t x, int32_t y) {
    const auto& windows = platform_.windows.GetWindows();
    // The cursor is kept in screen coordinates, while the event carries client ones. It moves at
    // once, ahead of the queued event.
    platform_.windows.cursor = windows.empty() ? platform::Point{x, y} : windows.front()->ClientToScreen({x, y});
    Event move;
    move.kind = Event::Kind::kMouseMove;
    move.x = x;
    move.y = y;
    Push(move);
}

void BotDriver::PushButton(const BotCommand& command, uint8_t button) {
    // The pointer is moved first, so the press finds the cursor at its own position.
    PointAt(command.x, command.y);
    Event press;
    press.kind = Event::Kind::kMouseDown;
    press.button = button;
    press.x = command.x;
    press.y = command.y;
    Push(press);
    // The same event is used again, so the release has the button and position of the press.
    press.kind = Event::Kind::kMouseUp;
    Push(press, kTapMs);
}

void BotDriver::Shot(const BotCommand& command, GLibApp& app) {
    const SaveThumbnail frame = CopyDisplayScreen(app.GetDisplay());
    const std::string path = outFolder_ + "/" + command.text + ".png";
    std::string why;
    if (!WriteFramePng(frame, path, why)) {
        // Starts with the script's line number, so the reason can be traced to its command.
        error_ = std::to_string(command.line) + ": cannot write " + path + ": " + why;
        PressCloseBox();
        return;
    }
    std::printf("shot %s %016llx\n", command.text.c_str(), static_cast<unsigned long long>(FrameChecksum(frame)));
    // Flushed per shot, so the line is out even if the run ends abruptly later.
    std::fflush(stdout);
}

void BotDriver::PressCloseBox() {
    Event close;
    close.kind = Event::Kind::kCloseRequested;
    Push(close);
    closing_ = true;
}
