// The sheet editor's link, run from the title.
#include "foundation/cdb_data.h"
#include "game/app_class.h"
#include "game/game_run_parts.h"
#include "game/hero_name/run_name_entry.h"

namespace {

// The rows the editor sends play with the hero's name as the player has it now: the
// story's default names are emptied (and, unless a name is asked, the one last entered
// too), and the player's names are what the pages read.
void EmptyHeroNames(IGScPlayer& player, bool lastEnteredToo) {
    IGCDBNode* local = player.GetLocalCDB();
    (void)local->GetStringData("namemod/default/first")->SetString("");  // infallible
    (void)local->GetStringData("namemod/default/last")->SetString("");  // infallible
    if (!lastEnteredToo) return;
    IGCDBNode* global = player.GetGlobalCDB();
    (void)global->GetStringData("namemod/last_enter/first")->SetString("");  // infallible
    (void)global->GetStringData("namemod/last_enter/last")->SetString("");  // infallible
}

void ShareHeroNames(IGScPlayer& player) {
    (void)player.GetSystemCDB()->GetOrCreateNode("namemod")->CopyFrom(player.GetLocalCDB()->GetOrCreateNode("namemod"));  // infallible
}

}  // namespace

void AppClass::RunDebugLink(uint8_t flag) {
    if (!player_) return;
    IGScPlayer& player = *player_;
    const bool askName = flag != 0;
    bool named = false;
    for (;;) {
        GameRunParts parts(player);
        if (!askName) {
            EmptyHeroNames(player, true);
            ShareHeroNames(player);
        } else if (!named) {
            EmptyHeroNames(player, false);
            // The story's own "$name_entry"; asked here, before any row runs, where the
            // director has no player to hand the command to yet.
            RunNameEntry(&player);
            ShareHeroNames(player);
            named = true;
        }
        // Leaving the link starts it again; a link that cannot be opened has been
        // reported, and trying again would only repeat the report.
        const GResult linked = player.ExecDebugData(parts.GetDirector());
        parts.Stop();
        if (GFailed(linked)) return;
    }
}
