#include "game/toolbar/avg_autoplay_win.h"

#include "game/toolbar/toolbar_pictures.h"
#include "scenario/ig_sc_player.h"

namespace {
constexpr int32_t kFirstPart = 17;
constexpr int32_t kButtonCount = 2;
constexpr int32_t kSlideDistance = 150;
}  // namespace

AvgAutoplayWin::AvgAutoplayWin(IGScPlayer* player, std::function<void()> endPageWait)
    : ToolbarSideWindow(kAutoplayWindowPicture, "%auto_win", "%auto_btn", kFirstPart, kButtonCount, kSlideDistance),
      player_(player),
      endPageWait_(std::move(endPageWait)) {}

void AvgAutoplayWin::OnButtons() {
    if (GetButton(kStop)->IsOn()) {
        if (player_) player_->PostRequest("autoplay_end", nullptr);
    } else if (GetButton(kNext)->IsOn()) {
        if (endPageWait_) endPageWait_();
    }
}
