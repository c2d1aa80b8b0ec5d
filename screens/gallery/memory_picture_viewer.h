#pragma once
#include "scenario/ig_sc_player.h"
#include "screens/gallery/cg_group.h"
#include "screens/gallery/tesh_memory_cg_win.h"

// Shows the seen pictures of the group one after another, full height, with the picture
// window closed meanwhile. A picture wider or narrower than the screen starts centred and
// scrolls sideways with the wheel and the arrow keys; any other key goes on to the next.
void RunPictureViewer(IGScPlayer& player, const CgGroup& group, TeshMemoryCgWin& window);
