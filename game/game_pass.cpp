#include "game/game_pass.h"

#include "foundation/error_report.h"
#include "scenario/ig_sc_player.h"

GamePassResult RunGamePass(IGScPlayer& /*player*/) {
    // WAITING FOR the game director (AvgDirector) and the toolbar (AvgToolBar): until
    // they are built the story cannot be shown, so the pass ends at once as a return to
    // the title would.
    ReportError("The game cannot be played in this build yet: its director is missing.");
    return {};
}
