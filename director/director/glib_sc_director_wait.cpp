#include "director/director/glib_sc_director.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_input.h"
#include "scenario/cdb_read.h"
#include "scene/transitions/scene_fades.h"

namespace {

// Actions that end a waiting page when pressed: advance, page forward, message skip,
// skip to menu.
constexpr uint32_t kAdvanceActions[] = {0x10000010, 0x10000016, 0x10000012, 0x10000018};
// Asks the text window and the stands to finish what they show.
constexpr int32_t kSkipAll = 3;

bool AdvancePressed() {
    const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob);
    const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
    // A focused widget takes the keys for itself.
    if (!input || (root && root->GetFocus())) return false;
    for (uint32_t action : kAdvanceActions)
        if (input->GetState(action) & kInputFirst) return true;
    return false;
}

}  // namespace

GLIB_SC_SEQ_RESULT GLibScDirector::WaitPage(const std::string& text, TextWindowRaise& raise) {
    for (;;) {
        if (const GLIB_SC_SEQ_RESULT result = WaitTurn(text, raise)) return result;
    }
}

GLIB_SC_SEQ_RESULT GLibScDirector::WaitTurn(const std::string& text, TextWindowRaise& raise) {
    endWait_ = false;
    PumpFrame();
    const bool idle = !IsAnyLayerFading() && !IsSceneFading();
    const auto finishShowing = [&] {
        if (textWindow_) textWindow_->SkipCommand(kSkipAll);
        standMng_->FinishMoves(1);
    };
    if (waitMode_.fastSkip && player_->GetSkipLevel() >= 1) finishShowing();
    // A page without text passes once its pictures have settled.
    if (text.empty()) return idle ? GLIB_SC_SEQ_CONTINUE : GLIB_SC_SEQ_ERROR;
    if (textWindow_ && textWindow_->IsBusy()) {
        if (GetEffectiveSkipLevel() >= 1) finishShowing();
        return GLIB_SC_SEQ_ERROR;
    }
    // The page's thumbnail shows it as it stays: its text out, its transition, picture
    // fades and stand moves over. A request that comes first takes it earlier.
    if (idle && !standMng_->IsChanging()) (void)player_->CapturePendingThumbnail();  // infallible
    if (waitMode_.requestsDuringWait) {
        if (player_->GetPendingRequest()) {
            if (textWindow_) textWindow_->SetWaitCursorVisible(false);
            raise.Lower();
            waitMode_.autoWaitMs = 0;
        }
        const GLIB_SC_SEQ_RESULT request = player_->DispatchRequest();
        // Auto-play switched on during the page starts counting now.
        if (waitMode_.autoWaitMs == 0 && FindCDBLong(player_->GetSystemCDB(), "avg/auto_play/state") == 1) {
            pageTimer_.Set(0, 0);
            waitMode_.autoWaitMs =
                AutoPlayWaitTime(text.c_str(), FindCDBLong(player_->GetGlobalCDB(), "config/avg/autoplay_speed"));
        }
        if (request == GLIB_SC_SEQ_EXIT) return GLIB_SC_SEQ_EXIT;
        if (textWindow_) textWindow_->SetWaitCursorVisible(true);
        if (endWait_ || AdvancePressed()) return GLIB_SC_SEQ_CONTINUE;
    }
    if (GetEffectiveSkipLevel() >= (waitMode_.pageMode ? 3 : 2)) return GLIB_SC_SEQ_CONTINUE;
    if (endWait_) return GLIB_SC_SEQ_CONTINUE;
    if (waitMode_.autoWaitMs == 0) return GLIB_SC_SEQ_ERROR;
    const bool timeUp = uint32_t(pageTimer_.GetTime()) > uint32_t(waitMode_.autoWaitMs);
    if (voiceMng_->IsPlaying() || !idle || !timeUp) return GLIB_SC_SEQ_ERROR;
    return GLIB_SC_SEQ_CONTINUE;
}
