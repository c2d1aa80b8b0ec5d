/*
 * Resets the player, then builds and runs the gallery over it, returning only once the gallery is
 * left.
 */
#include "game/gallery_visit.h"

#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"
#include "screens/gallery/avg_memory_screen.h"

void VisitGallery(IGScPlayer& player) {
    (void)player.Restart(nullptr);  // infallible
    ref_ptr<AVGMemoryScreen> gallery(new AVGMemoryScreen(player));
    gallery->Build(AVGMemoryScreen::kPictures);
    gallery->Run();
}
