#pragma once
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// The rectangle of entry 0 of a named layer of a window's layout picture. The pictures
// are game data: a missing picture or layer gives the empty rectangle and an error line on
// the debugger output, so the window still builds, only out of place.
GRect LayoutLayerRect(IGBg* picture, const char* pictureName, const char* layer);
