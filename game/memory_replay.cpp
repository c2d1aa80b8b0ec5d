#include "game/memory_replay.h"

#include "director/director/glib_sc_director.h"
#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"

void MemoryReplay::Run(const std::string& label) {
    (void)player_.Restart(nullptr);  // infallible
    (void)player_.GetSystemCDB()->GetLongData(kMemoryReplayMark)->SetValue(1);  // infallible
    // Memory mode sets "%memory%" while the scene runs, so that its "$event_return" ends
    // the run and the "return" request asks whether to end the replay.
    if (GFailed(player_.RunFromLabel(parts_.GetDirector(), label.c_str(), true)))
        GetSystemLog().Print("gallery: the scene at \"%s\" could not be replayed", SjisToUtf8(label).value_or("?").c_str());
    (void)player_.GetSystemCDB()->GetLongData(kMemoryReplayMark)->SetValue(0);  // infallible
    (void)parts_.GetToolBar()->Detach();  // infallible
}

void MemoryReplay::Stop() { (void)parts_.GetDirector()->Stop(); }  // infallible
