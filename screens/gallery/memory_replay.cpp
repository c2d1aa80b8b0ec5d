#include "screens/gallery/memory_replay.h"

#include "foundation/error_report.h"

MemoryReplay::~MemoryReplay() = default;

// REPLAY CALL POINT: the game director (AvgDirector) and the toolbar (AvgToolBar) are
// made, started and run here; until they are part of the game the replay reports that it
// cannot run and the gallery carries on as after a scene that returned at once.
void MemoryReplay::Run(const std::string& label) {
    GetSystemLog().Print("gallery: no game director to replay %s", label.c_str());
    player_.Restart(nullptr);
}

void MemoryReplay::Stop() {}
