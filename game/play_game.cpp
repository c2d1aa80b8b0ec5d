// Playing a game: placing the player, the passes of the story and what their exit codes
// lead to.
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "game/app_class.h"
#include "game/director/exit_to_gallery.h"
#include "ui/dialogs/show_message_box.h"
#include "screens/ending/ending_count.h"
#include "game/gallery_visit.h"
#include "game/game_pass.h"
#include "game/pending_load.h"
#include "ui/screen_fade.h"
#include "ui/text_presets.h"
#include "runtime/sound/ig_music_mng.h"
#include "screens/ending/play_ending.h"

namespace {

constexpr char kStartLabel[] = "t24_start_brovel";
constexpr char kLoadFailed[] =
    "\x83\x5A\x81\x5B\x83\x75\x83\x66\x81\x5B\x83\x5E\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82"
    "\xF1\x82\xC5\x82\xB5\x82\xBD";  // セーブデータを読み込めませんでした
constexpr char kNoWayBack[] =
    "\x89\xF1\x91\x7A\x82\xA9\x82\xE7\x95\xA8\x8C\xEA\x82\xC9\x96\xDF\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82"
    "\xB5\x82\xBD\x81\x42\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA\x82\xC9\x96\xDF\x82\xE8\x82\xDC\x82\xB7"
    "\x81\x42";  // 回想から物語に戻れませんでした。タイトル画面に戻ります。
constexpr int32_t kLoadFailedMs = 3000;
constexpr int32_t kNoticeKey = 300;
constexpr int32_t kMusicOutAtStartMs = 2000;
constexpr int32_t kMusicOutAfterMs = 1000;
constexpr int32_t kToTitleFadeMs = 1000;
constexpr int32_t kToGalleryFadeMs = 700;

void StopMusic(int32_t fadeOutMs) {
    if (const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng)) (void)music->Stop(fadeOutMs);  // best-effort
}

// A new game starts without a chapter title, at the top of the story and with the hero's
// default names.
void ResetNewGameState(IGScPlayer& player) {
    IGCDBNode* local = player.GetLocalCDB();
    if (!local) return;
    (void)local->GetStringData("/system/chaptor/title")->SetString("");  // infallible
    (void)local->GetLongData("/autosave/lastload_lineno")->SetValue(0);  // infallible
    (void)local->GetLongData("namemod/enable")->SetValue(0);  // infallible
}

// Puts the player on the saved state; false, after the load-failure notice, when it cannot
// be loaded. The saved page's continual effects start again when it is shown.
bool PlaceSavedGame(IGScPlayer& player, IGStream* saved) {
    (void)player.Restart(nullptr);  // infallible
    if (GFailed(player.LoadFromStream(saved))) {
        ShowMessageBox(kLoadFailed, 0, kLoadFailedMs, kNoticeKey, &player);
        (void)player.SaveGlobalData();  // logged
        return false;
    }
    IGCDBNode* page = player.GetPageNode();
    if (page && GFailed(page->GetOrCreateNode("effect/initial")->CopyFrom(page->GetOrCreateNode("effect/continual"))))
        GetSystemLog().Print("load: the saved page's continual effects could not be started again");
    return true;
}

}  // namespace

GResult AppClass::RunGameSession(IGStream* saved) {
    if (!player_) return kGFail;
    IGScPlayer& player = *player_;
    (void)RegisterTextPresets();  // infallible
    StopMusic(kMusicOutAtStartMs);
    if (saved) {
        if (!PlaceSavedGame(player, saved)) return kGFail;
    } else {
        // Without its first label the story has nothing to play; the player has logged why.
        if (GFailed(player.Restart(kStartLabel))) return kGFail;
        ResetNewGameState(player);
    }
    for (;;) {
        const GamePassResult pass = RunGamePass(player);
        if (pass.exitCode == kExitToGallery) {
            CrossFadeScreen(kToGalleryFadeMs);
            VisitGallery(player);
            if (pass.resume && pass.resume->GetSize() > 0)
                (void)player.SetPendingLoad(pass.resume.Get());  // infallible
            else
                ReportError("%s", kNoWayBack);
        } else if (pass.exitCode.empty() || pass.exitCode == "bad") {
            StopMusic(kMusicOutAfterMs);
            CrossFadeScreen(kToTitleFadeMs);
            (void)player.SetRequestsEnabled(true);  // infallible
        } else {
            const bool seenBefore = GetExitCount() > 0;
            CountEnding(player, pass.exitCode);
            PlayEnding(player, seenBefore);
            StopMusic(kMusicOutAfterMs);
            (void)player.SetRequestsEnabled(true);  // infallible
            break;
        }
        const ref_ptr<IGStream> next = TakePendingLoad(player);
        if (!next) break;
        if (!PlaceSavedGame(player, next.Get())) return kGFail;
    }
    (void)player.SaveGlobalData();  // logged
    return kGOk;
}
