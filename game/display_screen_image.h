#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "runtime/ig_display.h"
#include "scenario/save_thumbnail.h"

// The frame the display showed last, as a save keeps it: the display's screen copy with
// its rows packed. Empty without a display or a frame.
SaveThumbnail CopyDisplayScreen(IGDisplay* display);
// The picture as an image of its own size, without alpha; empty for an empty picture or
// when no image can be made.
ref_ptr<IGBg> ThumbnailToBg(const SaveThumbnail& thumbnail);
