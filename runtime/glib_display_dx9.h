#pragma once
#include <cstdint>
#include <memory>

#include "foundation/ref_ptr.h"
#include "platform/presenter.h"
#include "runtime/frame_context.h"
#include "runtime/gd3d9.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_display.h"
#include "runtime/ig_scene_fader.h"
#include "runtime/ig_window.h"

// The display service. Each frame the root job redraws what changed into its image, and
// the changed part goes to the window through the accelerated presenter or, without one
// (or once it failed), the platform's software presenter. Full screen is always a
// borderless window over the desktop at the desktop's resolution, the frame letterboxed
// into it, so that no crash can leave the screen at another resolution.
class GLibDisplayDx9 : public GLibUnknown<IGDisplay> {
public:
    struct ScreenMode {
        int32_t width = 0;
        int32_t height = 0;
        int32_t depth = 0;
        uint32_t fullscreen = 0;  // only the low byte counts: see IsFull
        int32_t x = 0;            // window's top-left corner while windowed
        int32_t y = 0;
        bool operator==(const ScreenMode&) const = default;
    };
    // Full screen: a mode word whose low byte is not 0.
    static bool IsFull(uint32_t fullscreen) { return (fullscreen & 0xFF) != 0; }
    struct SurfaceRecord {
        int32_t width = 0;
        int32_t height = 0;
        int32_t depth = 0;
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        bool operator==(const SurfaceRecord&) const = default;
    };

    static constexpr uint32_t kOwnWindowStyle = 0x12CB0000;

    GLibDisplayDx9();
    ~GLibDisplayDx9() override;

    [[nodiscard]] GResult Init(IGWindow* window, int32_t width, int32_t height, int32_t depth, uint32_t fullscreen,
                 int32_t surfaceWidth, int32_t surfaceHeight, int32_t surfaceDepth, int32_t presenterMode) override;
    [[nodiscard]] GResult Term() override;
    [[nodiscard]] GResult SetScreenMode(int32_t width, int32_t height, int32_t depth, uint32_t fullscreen) override;
    [[nodiscard]] GResult SetSurfaceSize(int32_t width, int32_t height, int32_t depth) override;
    [[nodiscard]] GResult SetViewRect(const GRect* rect) override;
    [[nodiscard]] GResult GetViewRect(GRect* rect) override;
    [[nodiscard]] GResult GetScreenMode(int32_t* width, int32_t* height, int32_t* depth, uint8_t* fullscreen) override;
    [[nodiscard]] GResult GetSurfaceSize(int32_t* width, int32_t* height, int32_t* depth) override;
    [[nodiscard]] GResult Invalidate(const GRect* rect) override;
    IGWindow* GetWindow() override { return window_.Get(); }
    [[nodiscard]] GResult CopyScreen(IGBg* destination) override;
    [[nodiscard]] GResult Draw(bool update) override;
    GLibRootJob* GetRootJob() override { return rootJob_.Get(); }
    IGDrawTarget* GetActiveDrawTarget() override;
    IGSceneFader* GetSceneFader() override { return sceneFader_.Get(); }

    const ScreenMode& GetCurrentMode() const { return current_; }
    // The accelerated presenter; null on the software path.
    GD3D9* GetPresenter() { return presenter_.Get(); }
    bool IsModeChanging() const { return modeChanging_; }
    // How many mode switches Draw carried out.
    int32_t GetModeChangeCount() const { return modeChanges_; }

private:
    // The deferred switch from current to requested (glib_display_mode.cpp).
    [[nodiscard]] GResult ChangeMode(const ScreenMode& next, const ScreenMode& current);
    [[nodiscard]] GResult EnterFullScreen(const ScreenMode& next);
    void LeaveFullScreen(const ScreenMode& next);
    [[nodiscard]] GResult PlaceWindow(const ScreenMode& next);
    // Dispatches the queued window messages, as the switch did between its steps.
    void Pump();

    // Window messages (glib_display_window_proc.cpp).
    platform::LResult WindowCallback(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                     platform::LParam lParam, GLibWindowCallbackInfo& info);
    void KeepAspectAfterResize(GLibWindowHandle window, platform::WParam kind, platform::LParam lParam);

    void MakeSurface();
    GRect GetLetterbox();
    void Present(IGBg* image, const GRect& copy, const GRect& letterbox);
    // Draws the copy rectangle of the image, as the view shows it, into the context.
    void Blit(FrameContext& dc, IGBg* image, const GRect& copy);
    // The accelerated presenter cannot draw: the software path takes over for good, as a
    // window carries one renderer only.
    void DropPresenter();
    GLibWindowHandle Handle() { return window_ ? window_->GetHwnd() : nullptr; }

    ScreenMode current_;
    ScreenMode requested_;
    bool modeChanging_ = false;
    SurfaceRecord activeSurface_;
    SurfaceRecord requestedSurface_;
    GRect previousView_;
    GRect view_;
    ref_ptr<IGWindowCallback> windowCallback_;
    ref_ptr<GLibRootJob> rootJob_;
    ref_ptr<IGSceneFader> sceneFader_;
    bool invalid_ = false;
    bool allInvalid_ = false;
    GRect invalidRect_;
    ref_ptr<IGWindow> window_;
    uint32_t savedExStyle_ = 0;
    uint32_t savedStyle_ = 0;
    ref_ptr<GD3D9> presenter_;
    bool noResolutionChange_ = false;
    // The software path: its presenter is made when first needed.
    std::unique_ptr<platform::Presenter> software_;
    FrameContext softwareDc_;
    // The client size the last WM_SIZE left, to tell which edge a resize moved.
    GSize lastClient_;
    int32_t modeChanges_ = 0;
    // The application lost its activation to another program and has not had it back.
    bool playerLeft_ = false;
};
