/*
 * Links the window's buttons to the history screen through shared data items, with no direct call
 * between the two. A press sets one input item to 1; in the other direction, each animation step
 * reads the enable values and switches three of the buttons.
 */
#include "game/toolbar/avg_history_win.h"

#include "game/toolbar/toolbar_pictures.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"

namespace {
constexpr int32_t kFirstPart = 13;
constexpr int32_t kButtonCount = 4;
constexpr int32_t kSlideDistance = 280;
// Indexed by the Button values, so both orders must stay the same: button 2, kPlay, writes the
// "play" item.
constexpr const char* kInputs[kButtonCount] = {"/system/history/input/prev", "/system/history/input/stop",
                                               "/system/history/input/play", "/system/history/input/next"};
}  // namespace

AvgHistoryWin::AvgHistoryWin(IGScPlayer* player)
    : ToolbarSideWindow(kHistoryWindowPicture, "%his_win", "%his_btn", kFirstPart, kButtonCount, kSlideDistance),
      player_(player) {}

void AvgHistoryWin::OnButtons() {
    IGCDBNode* local = player_ ? player_->GetLocalCDB() : nullptr;
    if (!local) return;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        // The lowest-numbered button that is on wins, and one call passes on a single press.
        if (!GetButton(size_t(i))->IsOn()) continue;
        (void)local->GetLongData(kInputs[i])->SetValue(1);  // infallible
        return;
    }
}

void AvgHistoryWin::Animate(int32_t elapsedMs) {
    ToolbarSideWindow::Animate(elapsedMs);
    IGCDBNode* local = player_ ? player_->GetLocalCDB() : nullptr;
    // Fetched once and then kept, so later steps read through the same node.
    if (!enable_ && local) enable_ = local->GetOrCreateNode("/system/history/enable");
    if (!enable_) return;
    // Missing values read 0: nothing to go to until the history screen says so.
    (void)GetButton(kPlay)->Enable(FindCDBLong(enable_.Get(), "voice") == 1);  // infallible
    (void)GetButton(kPrev)->Enable(FindCDBLong(enable_.Get(), "prev") == 1);  // infallible
    (void)GetButton(kNext)->Enable(FindCDBLong(enable_.Get(), "next") == 1);  // infallible
}
