/*
 * Turns key presses and the history window's requests into one page number, and lets Process
 * redraw only when a frame has changed it. Numbers grow towards older pages, so "prev" adds and
 * "next" subtracts. A changed number updates the enable flags and goes to ShowEntry, which fills
 * the text window and may queue the voice. Closing is only flagged in closeRequested_, which the
 * job's user has to poll.
 */
#include "game/history/histoy_screen_job.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "foundation/cdb_data.h"
#include "ui/parts/app_services.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"
#include "scenario/player_keys.h"

namespace {

constexpr int32_t kVoiceJobKey = 0;

bool Pressed(IGInput& input, uint32_t action) { return (input.GetState(action) & kInputTrigger) != 0; }

// The first of the actions pressed in this frame, 0 for none.
uint32_t FirstPressed(IGInput& input, std::initializer_list<uint32_t> actions) {
    for (uint32_t action : actions)
        if (Pressed(input, action)) return action;
    return 0;
}

}  // namespace

HistoyScreenJob::HistoyScreenJob(IGScPlayer* player, IGCDBNode* history) : player_(player), history_(history) {
    // A negative count becomes 0. With no entry current_ is -1, with one it is 0, with five it is
    // 1.
    count_ = std::max(0, FindCDBLong(history, "info/num"));
    // The newest entry is the page still on the screen, so reading starts one page back.
    current_ = count_ < 2 ? count_ - 1 : 1;
    SetEnabled("voice", false);
    SetEnabled("next", false);
    SetEnabled("prev", current_ + 1 < count_);
    // Both the voice job and the window must exist before ShowEntry below, which uses them.
    voiceJob_ = ref_ptr<HistoryVoiceJob>(new HistoryVoiceJob(player));
    window_ = ref_ptr<AVG_TextWindow>(new AVG_TextWindow(player));
    window_->SetWaitCursorVisible(false);
    (void)AddChild(window_.Get(), kWindowKey);  // infallible
    ShowEntry(current_);
}

IGCDBNode* HistoyScreenJob::Entry(int32_t index) {
    if (!history_ || index < 0) return nullptr;
    return history_->GetNode(("history/" + std::to_string(index)).c_str());
}

IGCDBNode* HistoyScreenJob::GetCurrentEntry() { return Entry(current_); }

// Leaves current_ alone, so GetCurrentEntry and the keys still follow the old number if a caller
// passes another. A missing entry keeps the shown page and the "voice" flag as they are.
void HistoyScreenJob::ShowEntry(int32_t index) {
    IGCDBNode* entry = Entry(index);
    if (!entry) return;
    const std::string voice = FindCDBString(entry, "text/voice");
    window_->ClearText();
    window_->SetName(FindCDBString(entry, "text/name").c_str(), FindCDBString(entry, "text/true_name").c_str());
    window_->SetText(FindCDBString(entry, "text/text").c_str());
    // Without automatic replay a voice still playing goes on.
    if (FindCDBString(player_->GetGlobalCDB(), "config/history/voice_auto_replay") == "enable" && !voice.empty())
        ReplayVoice(entry);
    SetEnabled("voice", !voice.empty());
}

void HistoyScreenJob::ReplayVoice(IGCDBNode* entry) {
    voiceJob_->QueueVoices(FindCDBString(entry, "text/voice").c_str(), FindCDBString(entry, "text/true_name").c_str(),
                           FindCDBLong(entry, "page_setting/voice_setting/volume"));
}

void HistoyScreenJob::SetEnabled(const char* name, bool enabled) {
    (void)player_->GetLocalCDB()->GetLongData((std::string("/system/history/enable/") + name).c_str())->SetValue(enabled);  // infallible
}

// Only the value 1 counts as a request, and it is reset to 0 so that one click acts once.
bool HistoyScreenJob::TakeRequest(const char* name) {
    IGCDBDataLong* request = input_->GetLongData(name);
    if (request->GetValue() != 1) return false;
    (void)request->SetValue(0);  // infallible
    return true;
}

void HistoyScreenJob::OnAttach() { (void)AddChild(voiceJob_.Get(), kVoiceJobKey); }  // infallible

// Undoes OnAttach, so a later attach can add the voice job again.
void HistoyScreenJob::Terminate() {
    if (voiceJob_->HasParent()) (void)voiceJob_->Detach();  // infallible
}

void HistoyScreenJob::MoveByKeys(IGInput& input) {
    // A hold of exactly 1000 ms still moves one page; at 1200 ms page 5 goes to 3.
    const auto step = [&](uint32_t action) { return input.GetHoldTime(action) > kFastHoldMs ? 2 : 1; };
    if (const uint32_t newer = FirstPressed(input, {kActionDown, kActionRight})) {
        current_ = std::max(0, current_ - step(newer));
    } else if (Pressed(input, kPlayerScrollForward)) {
        // Forward past the page before the newest leaves the history: the newest page is
        // the one the story shows.
        if (current_ <= 1) {
            (void)input_->GetLongData("stop")->SetValue(0);  // infallible
            closeRequested_ = true;
        } else {
            current_ = std::max(0, current_ - step(kPlayerScrollForward));
        }
    }
    // Tested apart from the newer keys, so opposite keys in one frame cancel out: 5 - 1 + 1 stays
    // 5 and nothing is redrawn.
    if (const uint32_t older = FirstPressed(input, {kActionUp, kActionLeft, kPlayerScrollBack}))
        current_ = std::min(count_ - 1, current_ + step(older));
}

void HistoyScreenJob::Process() {
    if (!input_) input_ = ref_ptr<IGCDBNode>(player_->GetLocalCDB()->GetOrCreateNode("/system/history/input"));
    // Kept to compare after keys and requests together. A "prev" on the oldest page is still
    // consumed, but the clamp leaves the number unchanged.
    const int32_t old = current_;
    IGInput* input = AppInput();
    if (input) MoveByKeys(*input);
    if (TakeRequest("prev")) current_ = std::min(current_ + 1, count_ - 1);
    if (TakeRequest("next")) current_ = std::max(current_ - 1, 0);
    if (current_ != old) {
        // Each both ways: the history window must not offer a page that is not there.
        SetEnabled("next", current_ != 0);
        SetEnabled("prev", current_ + 1 < count_);
        ShowEntry(current_);
    }
    // Taken before the test below, so the request is cleared even when the cancel key closes the
    // view in the same frame.
    const bool stop = TakeRequest("stop");
    if (stop || (input && (input->GetState(kPlayerCancel) & kInputFirst))) closeRequested_ = true;
    // Comes after the moves, so it replays the page just reached.
    if (TakeRequest("play")) {
        if (IGCDBNode* entry = GetCurrentEntry()) ReplayVoice(entry);
    }
}
