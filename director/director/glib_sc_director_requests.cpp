/*
 * Handles requests made during the story, from hiding the windows to a test save and load. The
 * handlers share one signature and answer with a sequence result; WaitTurn leaves its page wait
 * when a dispatched request gives GLIB_SC_SEQ_EXIT. Auto-play and skip to menu only set state in
 * the player's system tree, while hiding the windows runs its own frame loop until a key is
 * pressed.
 */
#include <cmath>

#include "director/director/glib_sc_director.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/file_stream.h"
#include "foundation/scope_exit.h"
#include "runtime/frame_waits.h"
#include "runtime/ig_input.h"
#include "scenario/cdb_read.h"

namespace {

constexpr int32_t kWinHideFadeMs = 100;

// The cosine ease of the window-hide fade: 0 at the start, 1 at the end.
double HideProgress(int32_t t) {
    // Clamping both ends keeps a late frame from running the cosine past its half period, where
    // the fade would turn back.
    if (t < 0) return 0.0;
    if (t >= kWinHideFadeMs) return 1.0;
    // At 25 ms this gives (1 - 0.707) / 2, about 0.15, and at 50 ms 0.5.
    return (1.0 - std::cos(M_PI * t / kWinHideFadeMs)) / 2.0;
}

bool AnyKeyPressed() {
    const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
    return input && input->AnyKeyPressed();
}

}  // namespace

// Waits for held keys to be released before it waits for a new press; otherwise a key still down
// from the request would end the hiding at once. Does nothing unless both windows exist.
GLIB_SC_SEQ_RESULT GLibScDirector::OnWinHide(const char*, const char*, IGScPlayer* player) {
    GLibScTextWindow* text = textWindow_.Get();
    GLibScMenuWindow* menu = menuWindow_.Get();
    if (!text || !menu) return GLIB_SC_SEQ_CONTINUE;
    const auto setAlpha = [&](double shown) {
        text->SetAlpha(uint8_t(255 * shown));
        menu->SetAlpha(uint8_t(255 * shown));
    };
    const auto fade = [&](bool out) {
        GLibTimeCounter clock;
        clock.Set(0, 0);
        PumpFrame();
        clock.Set(0, 0);
        PumpFrame();
        for (;;) {
            const int32_t t = clock.GetTime();
            const double g = HideProgress(t);
            setAlpha(out ? 1.0 - g : g);
            // Tested after the alpha is set, so the last step lands on exactly 0 or 1 even when a
            // frame overshoots.
            if (t >= kWinHideFadeMs) break;
            PumpFrame();
        }
    };
    // Remembered so that a window already hidden before the request stays hidden afterwards.
    const bool textShown = text->IsVisible(), menuShown = menu->IsVisible();
    fade(true);
    text->SetVisible(false);
    menu->SetVisible(false);
    {
        // A quit while hidden must not leave the windows hidden and transparent.
        const ScopeExit show([&] {
            setAlpha(1.0);
            text->SetVisible(textShown);
            menu->SetVisible(menuShown);
        });
        while (AnyKeyPressed()) PumpFrame();
        while (!AnyKeyPressed()) PumpFrame();
    }
    // The scope exit has just made the windows opaque, and the fade pumps frames before it sets
    // its first alpha, so without this they would flash at full strength.
    setAlpha(0.0);
    fade(false);
    setAlpha(1.0);
    (void)player->ClearPendingRequest();  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScDirector::OnQuit(const char*, const char*, IGScPlayer*) { return GLIB_SC_SEQ_EXIT; }

GLIB_SC_SEQ_RESULT GLibScDirector::OnSkipToMenu(const char*, const char*, IGScPlayer* player) {
    IGCDBNode* system = player->GetSystemCDB();
    if (FindCDBLong(system, "avg/skip_to_menu/enable") != 0)
        (void)system->GetLongData("avg/skip_to_menu/state")->SetValue(1);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScDirector::OnAutoplayBegin(const char*, const char*, IGScPlayer* player) {
    IGCDBNode* system = player->GetSystemCDB();
    // WaitTurn compares this state with 1 right after dispatching, so an interactive page without
    // a wait time starts its countdown in the same turn.
    if (FindCDBLong(system, "avg/auto_play/enable") != 0) (void)system->GetLongData("avg/auto_play/state")->SetValue(1);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

// Does not ask for the enable setting, so auto-play can be stopped even while it is disabled.
GLIB_SC_SEQ_RESULT GLibScDirector::OnAutoplayEnd(const char*, const char*, IGScPlayer* player) {
    (void)player->GetSystemCDB()->GetLongData("avg/auto_play/state")->SetValue(0);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScDirector::OnAutoplay(const char* name, const char* param, IGScPlayer* player) {
    if (FindCDBLong(player->GetSystemCDB(), "avg/auto_play/state") != 0) return OnAutoplayEnd(name, param, player);
    return OnAutoplayBegin(name, param, player);
}

GLIB_SC_SEQ_RESULT GLibScDirector::OnHistory(const char*, const char*, IGScPlayer* player) {
    (void)player->MakeHistoryNode();  // best-effort
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScDirector::OnMute(const char*, const char*, IGScPlayer* player) {
    IGCDBDataLong* mute = player->GetGlobalCDB()->GetLongData("/config/volume/mute");
    (void)mute->SetValue(mute->GetValue() == 0 ? 1 : 0);  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScDirector::OnSaveTest(const char*, const char*, IGScPlayer* player) {
    // A failure here is only logged; the rotating save is attempted either way.
    if (GFailed(player->SaveToFile("savetest.dat", nullptr))) GetSystemLog().Print("The save test could not write savetest.dat.");
    (void)player->SaveRotating("history");  // logged
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT GLibScDirector::OnLoadTest(const char*, const char*, IGScPlayer* player) {
    ref_ptr<GLibFileStream> file(new GLibFileStream);
    if (!file->Open("savetest.dat", "rb")) return GLIB_SC_SEQ_CONTINUE;
    // The exit is returned only once the player has accepted the stream; a missing file or a
    // refused load lets the story go on.
    if (GFailed(player->SetPendingLoad(file.Get()))) {
        GetSystemLog().Print("The load test could not hand savetest.dat to the player.");
        return GLIB_SC_SEQ_CONTINUE;
    }
    return GLIB_SC_SEQ_EXIT;
}
