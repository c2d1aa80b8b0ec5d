#include "game/memory_replay.h"

#include "director/director/glib_sc_director.h"
#include "foundation/cdb_data.h"

void MemoryReplay::Run(const std::string& label) {
    player_.Restart(nullptr);
    player_.GetSystemCDB()->GetLongData(kMemoryReplayMark)->SetValue(1);
    // Memory mode sets "%memory%" while the scene runs, so that its "$event_return" ends
    // the run and the "return" request asks whether to end the replay.
    player_.RunFromLabel(parts_.GetDirector(), label.c_str(), true);
    player_.GetSystemCDB()->GetLongData(kMemoryReplayMark)->SetValue(0);
    parts_.GetToolBar()->Detach();
    // The scene's flags and page are not the game's: the player starts clean again.
    player_.Restart(nullptr);
}

void MemoryReplay::Stop() { parts_.GetDirector()->Stop(); }
