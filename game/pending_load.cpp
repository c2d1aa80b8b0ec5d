/*
 * Hands a pending load over once; if fetching it fails, returns null without clearing it.
 */
#include "game/pending_load.h"

ref_ptr<IGStream> TakePendingLoad(IGScPlayer& player) {
    ref_ptr<IGStream> pending;
    if (!player.HasPendingLoad() || GFailed(player.GetPendingLoad(pending))) return {};
    (void)player.ClearPendingLoad();  // infallible
    return pending;
}
