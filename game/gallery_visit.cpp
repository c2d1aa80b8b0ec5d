#include "game/gallery_visit.h"

#include "scenario/ig_sc_player.h"

void VisitGallery(IGScPlayer& player) {
    player.Restart(nullptr);
    // WAITING FOR the gallery screen (AVGMemoryScreen): built, given the first tab and run
    // here once it is in.
}
