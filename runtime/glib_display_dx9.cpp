/*
 * Brings the frame drawn by the root job's tree to the window. The setters for mode, surface and
 * view just note what is wanted; Draw compares that with what is in use, rebuilds the draw target
 * or switches the mode, gathers the changed area and passes the image to Present. Present uses the
 * accelerated presenter while it works and a software one otherwise, and Blit fills the frame for
 * either. Init comes first, as its closing Draw makes the root job and enters the mode; Term
 * leaves full screen and lets the presenters go.
 */
#include "runtime/glib_display_dx9.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "imaging/ig_bg.h"
#include "platform/platform.h"
#include "platform/window_messages.h"
#include "runtime/display_geometry.h"
#include "runtime/ig_draw_target.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

}  // namespace

GLibDisplayDx9::GLibDisplayDx9() = default;

GLibDisplayDx9::~GLibDisplayDx9() = default;

GResult GLibDisplayDx9::Init(IGWindow* window, int32_t width, int32_t height, int32_t depth, uint32_t fullscreen,
                             int32_t surfaceWidth, int32_t surfaceHeight, int32_t surfaceDepth,
                             int32_t presenterMode) {
    if (window) {
        window_ = ref_ptr<IGWindow>(window);
        (void)window_->GetPos(&current_.x, &current_.y);  // optional
    } else if (GSucceeded(CreateInstance(kClassGLibWindow, window_)) && window_) {
        // A window of its own that cannot be made leaves the display without one.
        if (GFailed(window_->Create("", kOwnWindowStyle, 0, 0, width, height, nullptr))) window_.Release();
    }

    if (presenterMode == kPresenterAccelerated || presenterMode == kPresenterAcceleratedNoModeChange) {
        presenter_ = ref_ptr<GD3D9>(new GD3D9);
        // A presenter that does not start is no failure of Init: without it Present takes the
        // software path.
        if (!presenter_->Init(Handle())) presenter_.Release();
        noResolutionChange_ = presenterMode == kPresenterAcceleratedNoModeChange;
    }

    if (window_) {
        (void)window_->GetStyles(&savedExStyle_, &savedStyle_);  // optional
        // The accelerated presenter scales the frame, so the window may be resized.
        if (presenter_) {
            savedStyle_ |= win::WS_THICKFRAME;
            (void)window_->SetStyles(savedExStyle_, savedStyle_);  // best-effort
        }
        windowCallback_ = MakeCallBackProc_mr5(&GLibDisplayDx9::WindowCallback, this);
        (void)window_->AddCallback(windowCallback_);  // infallible
    }
    // The flag may be set only along with an accelerated presenter; DropPresenter keeps to the
    // same rule.
    if (!presenter_) noResolutionChange_ = false;
    if (GLibWindowHandle handle = Handle()) lastClient_ = handle->GetClientSize();

    requestedSurface_ = {surfaceWidth, surfaceHeight, surfaceDepth, 0, 0, surfaceWidth, surfaceHeight};
    requested_ = {width, height, depth, fullscreen, current_.x, current_.y};
    // The opposite of the request, so that the first Draw switches into the mode.
    current_.fullscreen = IsFull(fullscreen) ? 0 : 1;

    view_ = {0, 0, width, height};
    (void)Invalidate(nullptr);  // infallible
    // With update false this makes the surface, enters the mode and shows a first frame without
    // running a step of the jobs.
    return Draw(false);
}

GResult GLibDisplayDx9::Term() {
    if (IsFull(current_.fullscreen)) {
        ScreenMode windowed = current_;
        windowed.fullscreen = 0;
        if (window_) (void)window_->GetPos(&windowed.x, &windowed.y);  // optional
        modeChanging_ = true;
        (void)ChangeMode(windowed, current_);  // teardown
        modeChanging_ = false;
        // Noting the windowed mode makes a second Term skip the switch. requested_ is left alone,
        // so GetScreenMode still answers the last request.
        current_ = windowed;
    }
    presenter_.Release();
    // Renderers go before the window they draw into.
    software_.reset();
    return kGOk;
}

// Notes the request; the switch itself waits for the next Draw, so this may be called from a job
// or a message handler in the middle of a frame.
GResult GLibDisplayDx9::SetScreenMode(int32_t width, int32_t height, int32_t depth, uint32_t fullscreen) {
    requested_.width = width;
    requested_.height = height;
    requested_.depth = depth;
    requested_.fullscreen = fullscreen;
    // Only the low byte of fullscreen counts: 0x100 against 0 is no change.
    if (width != current_.width || height != current_.height || depth != current_.depth ||
        (fullscreen & 0xFF) != (current_.fullscreen & 0xFF))
        modeChanging_ = true;
    return kGOk;
}

GResult GLibDisplayDx9::SetSurfaceSize(int32_t width, int32_t height, int32_t depth) {
    requestedSurface_.width = width;
    requestedSurface_.height = height;
    requestedSurface_.depth = depth;
    return kGOk;
}

GResult GLibDisplayDx9::SetViewRect(const GRect* rect) {
    // The requested surface, not the active one: after SetSurfaceSize a null rectangle already
    // covers the new size, before any Draw has made it.
    view_ = rect ? *rect : GRect{0, 0, requestedSurface_.width, requestedSurface_.height};
    return kGOk;
}

GResult GLibDisplayDx9::GetViewRect(GRect* rect) {
    if (rect) *rect = view_;
    return kGOk;
}

// Answers the request, which may be ahead of the mode in use until the next Draw. GetSurfaceSize
// does the opposite and answers the size in use.
GResult GLibDisplayDx9::GetScreenMode(int32_t* width, int32_t* height, int32_t* depth, uint8_t* fullscreen) {
    if (width) *width = requested_.width;
    if (height) *height = requested_.height;
    if (depth) *depth = requested_.depth;
    if (fullscreen) *fullscreen = static_cast<uint8_t>(requested_.fullscreen & 0xFF);
    return kGOk;
}

GResult GLibDisplayDx9::GetSurfaceSize(int32_t* width, int32_t* height, int32_t* depth) {
    if (width) *width = activeSurface_.width;
    if (height) *height = activeSurface_.height;
    if (depth) *depth = activeSurface_.depth;
    return kGOk;
}

GResult GLibDisplayDx9::Invalidate(const GRect* rect) {
    if (!rect) {
        invalid_ = true;
        allInvalid_ = true;
        return kGOk;
    }
    // The whole image is due already, so no part can add to it.
    if (allInvalid_) return kGOk;
    // Empty rectangles add nothing to the area.
    if (!invalid_ || invalidRect_.IsEmpty()) invalidRect_ = *rect;
    else if (!rect->IsEmpty()) invalidRect_ = MergeRect(invalidRect_, *rect);
    // Set for an empty rectangle as well: the next Draw then presents, with no new area to copy.
    invalid_ = true;
    return kGOk;
}

IGDrawTarget* GLibDisplayDx9::GetActiveDrawTarget() { return rootJob_ ? rootJob_->GetActiveDrawTarget() : nullptr; }

// Copies the draw target's image as the jobs left it, before the view and the letterbox are
// applied.
GResult GLibDisplayDx9::CopyScreen(IGBg* destination) {
    IGDrawTarget* target = GetActiveDrawTarget();
    IGBg* image = target ? target->GetBg() : nullptr;
    if (!image || !destination) return kGFail;
    return destination->CopyFrom(image);
}

void GLibDisplayDx9::MakeSurface() {
    if (!rootJob_) (void)CreateInstance(kClassGLibRootJob, rootJob_);  // best-effort
    // The root job outlives a change of size; just its draw target is set up anew. A failure is
    // logged and not returned, and as Draw has already taken the size over, it is not tried again
    // on every frame.
    if (rootJob_ && GFailed(rootJob_->InitDrawTarget({activeSurface_.width, activeSurface_.height})))
        GetDeviceLog().Print("SurfaceError(%d,%d)", activeSurface_.width, activeSurface_.height);
    // Without the sprite subsystem's factory the display has no fader.
    if (GSucceeded(CreateInstance(kClassGLibSceneFader, sceneFader_)) && sceneFader_) sceneFader_->SetDisplay(this);
}

GRect GLibDisplayDx9::GetLetterbox() {
    const GLibWindowHandle handle = Handle();
    // Without a window the mode's own size stands in for the client area.
    const GSize client = handle ? handle->GetClientSize() : GSize{current_.width, current_.height};
    return LetterboxRect(client, {current_.width, current_.height});
}

GResult GLibDisplayDx9::Draw(bool update) {
    if (!(requestedSurface_ == activeSurface_)) {
        // Taken over before MakeSurface, which reads the new size from activeSurface_.
        activeSurface_ = requestedSurface_;
        MakeSurface();
    }
    // Runs before the mode is compared: a mode that a job asks for in this step is entered in this
    // same Draw, while a new surface size waits for the next one.
    if (update && rootJob_) (void)rootJob_->UpdateFrame();  // best-effort

    if (requested_.width != current_.width || requested_.height != current_.height ||
        requested_.depth != current_.depth || (requested_.fullscreen & 0xFF) != (current_.fullscreen & 0xFF)) {
        modeChanging_ = true;
        // A request made while the switch pumps messages waits for the next Draw.
        const ScreenMode next = requested_;
        // A refused switch (logged) counts as made all the same, or every frame would retry it.
        (void)ChangeMode(next, current_);  // best-effort
        current_ = next;
        ++modeChanges_;
    }
    // Also a request taken back before this Draw: the flag must not keep blocking WM_MOVE.
    modeChanging_ = false;

    if (!(view_ == previousView_)) {
        previousView_ = view_;
        (void)Invalidate(nullptr);  // infallible
    }
    // The same rectangle on both paths: in full screen the client is larger than the mode.
    const GRect letterbox = GetLetterbox();
    if (update && rootJob_) (void)rootJob_->SetScreenMapping(letterbox, view_);  // infallible
    // A view of another size than the mode, say 400x300 in 800x600, is presented on every Draw,
    // even when nothing has changed.
    const bool scaling = view_.Width() != current_.width || view_.Height() != current_.height;

    IGDrawTarget* target = GetActiveDrawTarget();
    // Returning here leaves the invalid area standing, to be shown once there is a target.
    if (!target) return kGOk;
    IGBg* image = target->GetBg();
    // rootJob_ needs no check: without it there would have been no target above.
    if (IGMultiRects* dirty = rootJob_->GetDirtyRects()) {
        if (const GRect* changed = dirty->GetUnion()) (void)Invalidate(changed);  // infallible
    }
    if (!image || !(invalid_ || allInvalid_ || scaling)) return kGOk;
    const GRect copy = allInvalid_ ? *image->GetRect() : invalidRect_;
    // Cleared before Present, not after: a failed present invalidates the whole frame again, and
    // clearing later would lose that.
    invalid_ = false;
    allInvalid_ = false;
    invalidRect_ = {};
    Present(image, copy, letterbox);
    return kGOk;
}

// The change to software lasts, since Init is where the accelerated presenter is made.
void GLibDisplayDx9::DropPresenter() {
    presenter_.Release();
    noResolutionChange_ = false;
}

void GLibDisplayDx9::Present(IGBg* image, const GRect& copy, const GRect& letterbox) {
    // A device found lost here costs no frame: the same call goes on to the software path below.
    if (presenter_ && !presenter_->CheckDevice()) DropPresenter();
    if (presenter_) {
        if (FrameContext* dc = presenter_->GetDC()) {
            Blit(*dc, image, copy);
            presenter_->ReleaseDC();
        }
        if (!presenter_->Present(nullptr, &letterbox)) {
            (void)Invalidate(nullptr);  // infallible
            // The frame just tried is not shown again at once; the invalidated whole goes out with
            // the next Draw, in software if the presenter was dropped.
            if (!presenter_->CheckDevice()) DropPresenter();
        }
        return;
    }
    if (!software_) {
        // Made on first need, so a display whose accelerated presenter holds never creates one. A
        // failed attempt is repeated at the next Present.
        if (GLibWindowHandle handle = Handle())
            software_ = platform::GetPlatform().GetWindowSystem().CreatePresenter(*handle, false);
        if (!software_) return;
    }
    Blit(softwareDc_, image, copy);
    if (!softwareDc_.PresentTo(*software_, letterbox)) (void)Invalidate(nullptr);  // infallible
}

void GLibDisplayDx9::Blit(FrameContext& dc, IGBg* image, const GRect& copy) {
    const GSize mode{current_.width, current_.height};
    const GSize surface{activeSurface_.width, activeSurface_.height};
    // The view shows the image as it is: the image itself is the frame.
    if (view_ == GRect{0, 0, mode.width, mode.height} && surface == mode) {
        dc.UseImage(image, copy);
        return;
    }
    const BlitPlan plan = PlanBlit(view_, mode, surface, copy);
    // The staging image has the size of the mode, so the plan's destination and strips are in mode
    // coordinates.
    IGBg* staging = dc.UseStaging(mode);
    if (!staging) return;
    // A white plan ends here: neither the image nor the black strips are drawn.
    if (plan.white) {
        (void)staging->FillRect(kWhite, 255, &plan.destination, nullptr, kBgBltNormal);  // best-effort
        dc.MarkChanged(plan.destination);
        return;
    }
    if (!plan.destination.IsEmpty()) {
        const GSize size{plan.destination.Width(), plan.destination.Height()};
        // A size is passed only for stretching: a 400x300 source for an 800x600 destination gets
        // one, an equal-sized pair gets null and is copied one to one.
        const bool scaled = size.width != plan.source.Width() || size.height != plan.source.Height();
        (void)staging->Blt(image, plan.destination.left, plan.destination.top, 255, &plan.source,
                           scaled ? &size : nullptr, nullptr, kBgBltNormal);  // best-effort
        dc.MarkChanged(plan.destination);
    }
    // Outside the check above, so the strips are painted even when no part of the image is
    // visible.
    for (const GRect& strip : plan.blackStrips) {
        (void)staging->FillRect(kBlack, 255, &strip, nullptr, kBgBltNormal);  // best-effort
        dc.MarkChanged(strip);
    }
}
