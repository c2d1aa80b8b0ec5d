/*
 * Tracks which image is shown and which part of it the presenter has not yet taken. UseImage or
 * UseStaging chooses the frame, MarkChanged gathers the drawn area, and PresentTo hands both over
 * and clears the marks. Switching to another image marks all of it.
 */
#include "runtime/frame_context.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/display_geometry.h"

void FrameContext::SetFrame(IGBg* frame) {
    // Another picture than the presenter holds: all of it is new to the presenter.
    if (frame_.Get() != frame) {
        frame_ = ref_ptr<IGBg>(frame);
        allChanged_ = true;
    }
}

void FrameContext::UseImage(IGBg* image, const GRect& changed) {
    SetFrame(image);
    MarkChanged(changed);
}

IGBg* FrameContext::UseStaging(const GSize& size) {
    const GRect* held = staging_ ? staging_->GetRect() : nullptr;
    // The held image's right and bottom serve as its width and height.
    if (!held || held->right != size.width || held->bottom != size.height) {
        // Released before the new one is made, so after a failure staging_ is empty and the next
        // call tries again.
        staging_.Release();
        ref_ptr<IGBg> image;
        if (GFailed(CreateInstance(kClassGLibBg, image)) || !image) return nullptr;
        if (GFailed(image->Create(size.width, size.height, 0, 1)) || !image->GetBits()) return nullptr;
        staging_ = image;
    }
    SetFrame(staging_.Get());
    return staging_.Get();
}

void FrameContext::MarkChanged(const GRect& rect) {
    // Empty rectangles mark nothing.
    if (changed_.IsEmpty()) changed_ = rect;
    else if (!rect.IsEmpty()) changed_ = MergeRect(changed_, rect);
}

GRect FrameContext::GetChanged() const {
    if (!frame_) return {};
    const GRect whole = *frame_->GetRect();
    return allChanged_ ? whole : IntersectRect(changed_, whole);
}

bool FrameContext::PresentTo(platform::Presenter& presenter, const GRect& destination) {
    if (!frame_ || !frame_->GetBits()) return false;
    const GRect& whole = *frame_->GetRect();
    const platform::FrameView view{frame_->GetBits(), whole.right, whole.bottom, frame_->GetPitch()};
    // A failed present keeps the marks, so the next one uploads the same area again.
    if (!presenter.Present(view, GetChanged(), destination)) return false;
    changed_ = {};
    allChanged_ = false;
    return true;
}
