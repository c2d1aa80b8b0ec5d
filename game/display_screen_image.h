#pragma once
#include "runtime/ig_display.h"
#include "scenario/save_thumbnail.h"

// The frame the display showed last, as a save keeps it: the display's screen copy with
// its rows packed. Empty without a display or a frame.
SaveThumbnail CopyDisplayScreen(IGDisplay* display);
