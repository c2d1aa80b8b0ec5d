/*
 * Turns presses in the auto-play window into calls on the player. Stop is posted as a request,
 * while next acts directly on the director; without a player neither has an effect.
 */
#include "game/toolbar/avg_autoplay_win.h"

#include "director/director/glib_sc_director.h"
#include "game/toolbar/toolbar_pictures.h"
#include "scenario/ig_sc_player.h"

namespace {
constexpr int32_t kFirstPart = 17;
constexpr int32_t kButtonCount = 2;
constexpr int32_t kSlideDistance = 150;
}  // namespace

AvgAutoplayWin::AvgAutoplayWin(IGScPlayer* player)
    : ToolbarSideWindow(kAutoplayWindowPicture, "%auto_win", "%auto_btn", kFirstPart, kButtonCount, kSlideDistance),
      player_(player) {}

// Stop is tested first, so with both buttons on a single call stops auto-play and leaves the page
// wait alone.
void AvgAutoplayWin::OnButtons() {
    if (GetButton(kStop)->IsOn()) {
        if (player_) (void)player_->PostRequest("autoplay_end", nullptr);  // infallible
    } else if (GetButton(kNext)->IsOn()) {
        // The page advances at once, as if clicked.
        if (auto* director = dynamic_cast<GLibScDirector*>(player_ ? player_->GetDirector() : nullptr))
            director->EndPageWait();
    }
}
