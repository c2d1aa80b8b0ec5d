#include "game/requests/game_requests.h"
#include "screens/save/avg_save_load_screen.h"

GLIB_SC_SEQ_RESULT SaveCommand(const char*, const char*, IGScPlayer* player) {
    AVGSaveLoadScreen(player).Run(AVGSaveLoadScreen::kSave);
    (void)player->ClearPendingRequest();  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT LoadCommand(const char*, const char*, IGScPlayer* player) {
    // The screen answers false once a save was chosen: it is the pending load, and the run
    // ends for it.
    const bool stayed = AVGSaveLoadScreen(player).Run(AVGSaveLoadScreen::kLoad);
    (void)player->ClearPendingRequest();  // infallible
    return stayed ? GLIB_SC_SEQ_CONTINUE : GLIB_SC_SEQ_EXIT;
}
