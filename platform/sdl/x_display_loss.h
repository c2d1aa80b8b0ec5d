#pragma once

namespace platform {

// Xlib ends the process through exit() when the X server goes away, and its default error
// handler does the same, printing the raw failed request, when a window that another client
// destroyed is used. Either way the static teardown that follows would ask the server about
// what is gone (and wait forever for a dead one), so the loss is noted here, said in one
// line, and the teardown leaves video alone. Watching only applies while SDL runs on X11;
// elsewhere it does nothing.
void WatchForDisplayLoss();
bool DisplayWasLost();

}  // namespace platform
