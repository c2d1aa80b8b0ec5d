#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "runtime/ig_display.h"
#include "scenario/save_thumbnail.h"

class GLibApp;

// The frame the display showed last, as a save keeps it: the display's screen copy with
// its rows packed. Empty without a display or a frame.
SaveThumbnail CopyDisplayScreen(IGDisplay* display);
// The picture as an image of its own size, without alpha; empty for an empty picture or
// when no image can be made.
ref_ptr<IGBg> ThumbnailToBg(const SaveThumbnail& thumbnail);

// The game's screen image source, registered while the application runs: the frame that
// the application's display showed last.
class DisplayScreenImageSource final : public GLibUnknown<IGScreenImageSource> {
public:
    explicit DisplayScreenImageSource(GLibApp& app) : app_(app) {}
    SaveThumbnail Capture() override;

private:
    GLibApp& app_;
};
