#pragma once
#include "scenario/ig_sc_player.h"
#include "scenario/sc_seq_result.h"

// The game's request procedures: each runs with the request's name, its parameter and the
// player, and answers 1 to go on or 2 to end the run (the game loop then loads the pending
// save or returns to the title). Those that run a screen drop the requests posted behind
// it before they return.

// The save and load screen, to save; and to load: 2 once a save was chosen.
GLIB_SC_SEQ_RESULT SaveCommand(const char* name, const char* param, IGScPlayer* player);
GLIB_SC_SEQ_RESULT LoadCommand(const char* name, const char* param, IGScPlayer* player);
// The configuration screen on its first page, and on the volume page.
GLIB_SC_SEQ_RESULT ConfigCommand(const char* name, const char* param, IGScPlayer* player);
GLIB_SC_SEQ_RESULT VolumeCommand(const char* name, const char* param, IGScPlayer* player);
// Asks whether to return to the title, or during a replay from the gallery whether to end
// it: 2 for yes.
GLIB_SC_SEQ_RESULT ReturnToTitleCommand(const char* name, const char* param, IGScPlayer* player);
// The system menu at the pointer.
GLIB_SC_SEQ_RESULT RunSystemMenuCommand(const char* name, const char* param, IGScPlayer* player);
// Saves to the quick save file (asking first with the parameter "need_conf") and leaves a
// rotating copy; the notice and the quick-saved mark follow only a save that was written.
GLIB_SC_SEQ_RESULT QuickSaveCommand(const char* name, const char* param, IGScPlayer* player);
// When the quick save file opens and the player agrees, it becomes the pending load: 2.
GLIB_SC_SEQ_RESULT QuickLoadCommand(const char* name, const char* param, IGScPlayer* player);

// Registers the procedures above under their request names; the game director registers
// its own "system" before them.
void RegisterGameRequests(IGScPlayer* player);
