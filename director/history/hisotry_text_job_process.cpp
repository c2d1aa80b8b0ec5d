/*
 * Runs one frame of the history screen: reading entries, scrolling to the current one, then taking
 * input. The whole exchange goes through two indices: input changes current_, and the next frame
 * sees that it differs from shown_ and aims a new scroll. position_ is the content y that lies at
 * the middle of the text area; texts and highlight are placed relative to it. Entry indices grow
 * towards older pages, which lie higher up.
 */
#include <algorithm>
#include <cstdlib>

#include "director/history/hisotry_text_job.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "foundation/error_report.h"
#include "runtime/ig_input.h"
#include "runtime/ig_mouse.h"
#include "scenario/cdb_read.h"
#include "scenario/player_keys.h"

namespace {

constexpr int32_t kFarJumpPitches = 5;
constexpr int32_t kFarJumpWithoutPitch = 200;
constexpr uint32_t kFastHoldMs = 1000;
constexpr uint32_t kMouseLeft = 1;

bool IsEnabled(IGScPlayer* player, const char* item) {
    return FindCDBString(player->GetGlobalCDB(), item) == "enable";
}

}  // namespace

void HisotryTextJob::Process() {
    // Built without a text area: nothing to show or drive.
    if (!slider_) return;
    LoadEntries();
    const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
    if (loadedCount_ > 0) {
        if (current_ != shown_) Aim();
        Scroll();
        const HistoryEntry& entry = entries_[size_t(current_)];
        highlightButton_->SetPos(float(textArea_.left), float(CentreY() + entry.y - position_));
        // Recorded before the input is read, so a move made in this frame leaves the two indices
        // different: the settle time reads 0 at once and the next frame aims.
        shown_ = current_;
        MoveCurrent(input.Get());
    }
    if (input) {
        done_ = done_ || (input->GetState(kPlayerCancel) & kInputFirst) || (input->GetState(kActionLeft) & kInputTrigger) ||
                (input->GetState(kActionRight) & kInputTrigger);
    }
    if (exit_ && exit_->IsOn()) done_ = true;
    if (play_ && play_->IsOn() && loadedCount_ > 0 && !entries_[size_t(current_)].voice.empty()) ReplayVoice();
}

// Restarts the scroll from wherever the last one had got to, so a move made in mid-scroll
// continues without a jump. The target is the middle of the entry: y -60 and height 40 give -40.
void HisotryTextJob::Aim() {
    scroll_.Set(0, 0);
    scrollStart_ = position_;
    const HistoryEntry& entry = entries_[size_t(current_)];
    scrollTarget_ = entry.y + entry.height / 2;
    // A far jump only animates its last pixels.
    const int32_t far = pitch_ != 0 ? kFarJumpPitches * pitch_ : kFarJumpWithoutPitch;
    // With a pitch of 40 the limit is 200: a jump from 0 to -1000 starts at -970 and animates 30
    // pixels.
    if (std::abs(scrollTarget_ - scrollStart_) > far)
        scrollStart_ = scrollTarget_ < scrollStart_ ? scrollTarget_ + kFarJumpTail : scrollTarget_ - kFarJumpTail;
    // Needs the final start and target, as these bound the band whose entries get sprites.
    UpdateVisibleEntries();
    highlight_->SetSize(textArea_.Width(), entry.height);
}

// State 0 of the timer means moving, state 1 at rest. The arrival work below therefore runs once
// per aim, not on each frame at rest.
void HisotryTextJob::Scroll() {
    if (scroll_.GetState() != 0) return;
    const int32_t t = scroll_.GetTime();
    if (t >= kScrollMs) {
        position_ = scrollStart_ = scrollTarget_;
        scroll_.SetState(1);
        const bool hasVoice = !entries_[size_t(current_)].voice.empty();
        if (hasVoice && IsEnabled(player_, "config/history/voice_auto_replay")) ReplayVoice();
        (void)play_->Enable(hasVoice);  // infallible
    } else {
        position_ = EaseInt(kEaseQuadOut, kScrollMs, t, scrollStart_, scrollTarget_);
    }
    PlaceEntries();
    // Restarted on each moving frame, the arriving one included, so the time counts from the
    // arrival.
    settle_.Set(0, 0);
}

void HisotryTextJob::PlaceEntries() {
    for (HistoryEntry& entry : entries_) {
        if (!entry.loaded || !entry.sprite) continue;
        const int32_t height = entry.sprite->GetSize().height;
        // Lines up the middle of the sprite with the middle of the entry. With the centre at 300,
        // y -60, height 40, position -40 and a sprite 30 high, the top comes to 300 - 60 + 20 + 40
        // - 15 = 285.
        entry.sprite->SetPos(float(textArea_.left), float(CentreY() + entry.y + entry.height / 2 - position_ - height / 2));
        entry.sprite->SetClipRect(&textArea_);
    }
}

// A slider change takes precedence over the keys, and the up button over the down button and a
// click. Needs at least one loaded entry, or last would be -1.
void HisotryTextJob::MoveCurrent(IGInput* input) {
    const int32_t before = current_;
    const int32_t last = loadedCount_ - 1;
    if (slider_->GetState() & kSliderChanged) {
        // The slider's range covers entries that may not be read yet.
        current_ = std::clamp(int32_t(slider_->GetValueY()), 0, last);
    } else if (input) {
        // Down leads to newer pages, hence to smaller indices.
        current_ = std::max(current_ - StepsFor(input, kActionDown, kPlayerScrollForward), 0);
        current_ = std::min(current_ + StepsFor(input, kActionUp, kPlayerScrollBack), last);
    }
    if (up_->IsOn()) {
        current_ = std::min(current_ + 1, last);
    } else if (down_->IsOn()) {
        current_ = std::max(current_ - 1, 0);
    } else if (input && (input->GetState(kMouseLeft) & kInputFirst)) {
        const int32_t clicked = EntryUnderMouse();
        if (clicked >= 0) current_ = clicked;
    }
    // Keeps the slider in step with moves made by other means, and pulls it back when its value
    // was clamped: with 12 entries loaded, a value of 40 becomes 11.
    if (current_ != before) slider_->SetValueY(float(current_));
}

int32_t HisotryTextJob::StepsFor(IGInput* input, uint32_t action, uint32_t gameAction) {
    // The first of the two actions that triggered decides, so both together still count as one
    // move.
    for (const uint32_t a : {action, gameAction}) {
        if (input->GetState(a) & kInputTrigger) return input->GetHoldTime(a) > kFastHoldMs ? 2 : 1;
    }
    return 0;
}

int32_t HisotryTextJob::EntryUnderMouse() {
    const ref_ptr<IGMouse> mouse = FindInstance<IGMouse>(kInstanceMouse);
    if (!mouse) return -1;
    const GPoint pointer = *mouse->GetPos();
    // Sprites can reach past the text area, where they are clipped; a click out there must pick
    // nothing.
    if (!textArea_.Contains(pointer)) return -1;
    for (int32_t i = 0; i < loadedCount_; ++i) {
        GLibTextSprite* sprite = entries_[size_t(i)].sprite.Get();
        if (sprite && sprite->HitTest(pointer)) return i;
    }
    return -1;
}

void HisotryTextJob::ReplayVoice() {
    const HistoryEntry& entry = entries_[size_t(current_)];
    voiceMng_->Stop(0);
    voiceMng_->LoadVoices(entry.voice.c_str(), entry.name.c_str(), entry.volume);
    // A voice file gone since the page was read only costs that voice.
    if (voiceMng_->GetVoiceCount() < GLibScVoiceMng::SplitAtSigns(entry.voice.c_str()).size())
        GetSystemLog().Print("history screen: a voice of entry %d cannot be opened: %s", int(current_), entry.voice.c_str());
    voiceMng_->Play();
}
