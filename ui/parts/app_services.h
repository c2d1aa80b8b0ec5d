#pragma once
#include "runtime/glib_root_job.h"
#include "runtime/ig_input.h"
#include "runtime/ig_mouse.h"

// The running application's services that the game's dialogs and menus reach without a
// sprite of their own in the tree; null while there is no application.
GLibRootJob* AppRootJob();
IGInput* AppInput();
IGMouse* AppMouse();

// The input action went down in this frame.
bool WentDown(IGInput* input, uint32_t action);
