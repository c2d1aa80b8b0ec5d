/*
 * Posts player requests for the pressed inputs and moves the music's ducking on by one step per
 * call. New requests wait while one is running, but Duck still runs then, so a drop or return of
 * the music goes on meanwhile. Duck is a state machine whose state and elapsed time both live in
 * duckTimer_, while historyGuard_ measures the time since page forward was pressed.
 */
#include "director/director/glib_sc_director_manager_job.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "runtime/ig_input.h"
#include "scenario/build_mode.h"
#include "scenario/cdb_read.h"

namespace {

bool Pressed(IGInput* input, uint32_t action) { return (input->GetState(action) & kInputFirst) != 0; }

// Page back right after page forward is the wheel rolling on, not a wish for the history.
constexpr int32_t kHistoryGuardMs = 300;

}  // namespace

void GLibScDirector::ManagerJob::Process() {
    IGScPlayer* player = director_->GetPlayer();
    if (!player) return;
    if (!player->IsRequestRunning()) {
        if (const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput)) PostRequests(player, input.Get());
    }
    Duck(player);
}

void GLibScDirector::ManagerJob::PostRequests(IGScPlayer* player, IGInput* input) {
    IGCDBNode* system = player->GetSystemCDB();
    // The enable flag gates both starting a skip and stopping one by key.
    const bool skipEnabled = FindCDBLong(system, "avg/skip_to_menu/enable") != 0;
    // While a skip runs, the skip action posts no second request. The key that stops the skip
    // still reaches the table below and can post its own request in the same frame.
    if (FindCDBLong(system, "avg/skip_to_menu/state") != 0) {
        // Any key stops a running skip to the menu.
        if (input->AnyKeyPressed() && skipEnabled) (void)system->GetLongData("avg/skip_to_menu/state")->SetValue(0);  // infallible
    } else if (Pressed(input, kActionSkipToMenu) && skipEnabled) {
        (void)player->PostRequest("skip_to_menu", nullptr);  // best-effort
    }

    // At most one of these per frame, the first pressed in this order.
    struct Row {
        uint32_t action;
        const char* request;
    };
    static constexpr Row kRows[] = {
        {kActionRightClickMenu, "RCsys"}, {kActionSystemMenu, "system"}, {kActionWindowHide, "win_hide"},
        {kActionPageBack, "history"},     {kActionPageForward, nullptr}, {kActionHistory, "history"},
        {kActionAutoplay, "autoplay"},    {kActionMute, "mute"},
    };
    for (const Row& row : kRows) {
        if (!Pressed(input, row.action)) continue;
        // Page forward posts nothing and just restarts the guard. A page back 200 ms later is
        // dropped, one after 301 ms opens the history.
        if (row.action == kActionPageForward) {
            historyGuard_.Set(0, 0);
        } else if (row.action != kActionPageBack || historyGuard_.GetTime() > kHistoryGuardMs) {
            (void)player->PostRequest(row.request, nullptr);  // best-effort
        }
        // Reached for a dropped page back too, so lower rows and the test keys get no turn in that
        // frame.
        return;
    }
    if constexpr (kDevelopmentBuild) {
        if (Pressed(input, kKeySaveTest)) (void)player->PostRequest("savetest", nullptr);  // best-effort
        if (Pressed(input, kKeyLoadTest)) (void)player->PostRequest("loadtest", nullptr);  // best-effort
    }
}

void GLibScDirector::ManagerJob::Duck(IGScPlayer* player) {
    GLibScMusicMng* music = director_->GetMusicMng();
    if (!music) return;
    const std::string setting = FindCDBString(player->GetGlobalCDB(), "config/avg/music_over_voice");
    GLibScVoiceMng* voices = director_->GetVoiceMng();
    // With another setting this is false even while a voice plays, so music already lowered comes
    // back when the user changes the setting.
    const bool voicePlaying =
        (setting == "down" || setting == "down_more") && voices && voices->IsPlaying();
    // Time and state are read once before the switch, so a new state takes effect on the next
    // call.
    const int32_t t = duckTimer_.GetTime();
    switch (duckTimer_.GetState()) {
        case kIdle:
            if (voicePlaying) duckTimer_.Set(0, kLowering);
            break;
        // A voice that ends during the drop does not turn it round: the drop runs to its end and
        // kLowered then starts the return. Each ramp therefore starts from 0 or the full depth,
        // and the music does not jump.
        case kLowering:
            if (t < kDuckMs) {
                // The ramp is linear: at 350 of 700 ms the ducking is 500 of 1000.
                music->SetDucking(EaseInt(kEaseLinear, kDuckMs, t, 0, kDuckDepth));
            } else {
                duckTimer_.Set(0, kLowered);
                music->SetDucking(kDuckDepth);
            }
            break;
        case kLowered:
            music->SetDucking(kDuckDepth);
            if (!voicePlaying) duckTimer_.Set(0, kRestoring);
            break;
        // A voice that starts during the return has to wait for kIdle before the music drops
        // again.
        case kRestoring:
            if (t < kDuckMs) {
                music->SetDucking(EaseInt(kEaseLinear, kDuckMs, t, kDuckDepth, 0));
            } else {
                duckTimer_.Set(0, kIdle);
                music->SetDucking(0);
            }
            break;
    }
}
