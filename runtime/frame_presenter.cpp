/*
 * Shows the root job's draw target in the window, stretched over the whole client area. Without a
 * presenter, a target or its pixels, Present does nothing.
 */
#include "runtime/frame_presenter.h"

#include "imaging/ig_bg.h"
#include "platform/platform.h"
#include "runtime/glib_root_job.h"

FramePresenter::FramePresenter(GLibWindowHandle window)
    : window_(window), presenter_(window ? platform::GetPlatform().GetWindowSystem().CreatePresenter(*window, false) : nullptr) {}

void FramePresenter::Present(GLibRootJob& root) {
    IGDrawTarget* target = root.GetDrawTarget();
    IGBg* bg = target ? target->GetBg() : nullptr;
    if (!presenter_ || !bg || !bg->GetBits()) return;
    const GSize* size = bg->GetBufferSize();
    // The pitch is given as four bytes per pixel with no padding between rows.
    platform::FrameView frame{bg->GetBits(), size->width, size->height, size->width * 4};
    platform::Rect changed{0, 0, size->width, size->height};
    if (!first_) {
        IGMultiRects* dirty = root.GetDirtyRects();
        const GRect* all = dirty && dirty->GetCount() > 0 ? dirty->GetUnion() : nullptr;
        // No dirty area means the window already shows this picture.
        if (!all) return;
        changed = {all->left, all->top, all->right, all->bottom};
    }
    const platform::Size client = window_->GetClientSize();
    // Cleared only on success, so a failed first present is repeated with the whole frame.
    if (presenter_->Present(frame, changed, {0, 0, client.width, client.height})) first_ = false;
}
