#include "game/pending_load.h"

ref_ptr<IGStream> TakePendingLoad(IGScPlayer& player) {
    ref_ptr<IGStream> pending;
    if (!player.HasPendingLoad()) return pending;
    player.GetPendingLoad(pending);
    player.ClearPendingLoad();
    return pending;
}
