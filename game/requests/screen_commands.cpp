/*
 * Answers the requests that open the configuration screen or the system menu, or ask about
 * leaving. Only the question can end the run; the others continue whatever the player did on
 * screen.
 */
#include "game/menus/system_menus.h"
#include "game/requests/game_requests.h"
#include "game/requests/request_question.h"
#include "game/requests/request_texts.h"
#include "screens/config/run_config_screen.h"

GLIB_SC_SEQ_RESULT ConfigCommand(const char*, const char*, IGScPlayer* player) {
    RunConfigScreen("", false, player);
    (void)player->ClearPendingRequest();  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT VolumeCommand(const char*, const char*, IGScPlayer* player) {
    // Differs from ConfigCommand only in the page name.
    RunConfigScreen("volume", false, player);
    (void)player->ClearPendingRequest();  // infallible
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT ReturnToTitleCommand(const char*, const char*, IGScPlayer* player) {
    // Any non-zero flag counts as a replay; it changes the wording, not the answer given for Yes.
    const bool replay = player->GetFlag("%memory%") != 0;
    return AskRequestQuestion(replay ? request_text::kEndReplayQuestion : request_text::kReturnQuestion)
               ? GLIB_SC_SEQ_EXIT
               : GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT RunSystemMenuCommand(const char*, const char*, IGScPlayer* player) {
    RunSystemMenu(player);
    return GLIB_SC_SEQ_CONTINUE;
}
