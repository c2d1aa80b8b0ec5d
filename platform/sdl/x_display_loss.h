#pragma once

namespace platform {

// Xlib ends the process through exit() when the X server goes away. The static teardown
// that follows would ask the dead server to close the video subsystem and wait for its
// answer forever, so the loss is noted here and the teardown leaves video alone.
// Watching only applies while SDL runs on X11; elsewhere it does nothing.
void WatchForDisplayLoss();
bool DisplayWasLost();

}  // namespace platform
