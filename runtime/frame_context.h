#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "platform/presenter.h"

// What the display's blit draws into, in place of a device context: the frame a
// presenter shows (the display's image itself, or a staging image for views that move or
// scale it) and the part of it changed since the presenter last took it, so that each
// present uploads that part once.
class FrameContext {
public:
    // The frame is the image itself, of which changed is new.
    void UseImage(IGBg* image, const GRect& changed);
    // The staging image of that size (made when missing or of another size) becomes the
    // frame; the caller draws into it and marks what it drew. Null when it cannot be made.
    IGBg* UseStaging(const GSize& size);
    void MarkChanged(const GRect& rect);
    // The next present uploads the whole frame: the presenter's copy is stale.
    void MarkAllChanged() { allChanged_ = true; }

    bool HasFrame() const { return frame_.Get() != nullptr; }
    // What the next present uploads.
    GRect GetChanged() const;
    // Hands the frame and its changed part to the presenter; what changed is forgotten
    // once the presenter took it. False without a frame or when the presenter failed.
    bool PresentTo(platform::Presenter& presenter, const GRect& destination);

private:
    void SetFrame(IGBg* frame);

    ref_ptr<IGBg> frame_;
    ref_ptr<IGBg> staging_;
    GRect changed_;
    bool allChanged_ = true;
};
