#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/glib_object.h"
#include "imaging/geometry.h"
#include "runtime/frame_context.h"
#include "runtime/ig_window.h"

class LogFile;
namespace platform {
class Presenter;
class WindowSystem;
}  // namespace platform

// A display mode the accelerated presenter can go full screen in.
struct D3DModeInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;           // 15, 16 or 32
    std::vector<int32_t> refreshRates;  // Hz, in the order the system listed them
};

// What the device is made or reset with; a derived presenter may adjust them.
struct PresentParameters {
    int32_t width = 0;  // 0 in a window: the client area
    int32_t height = 0;
    int32_t bitsPerPixel = 0;  // 0 in a window: the desktop's
    int32_t refreshRate = 0;
    bool windowed = true;
};

// The display's accelerated presenter. Its device is the platform's GPU presenter, which
// keeps the frame in one streaming texture, uploads the changed part and draws it as one
// filtered quad into the letterbox. The display blits into the context GetDC hands out;
// Present then carries that frame to the screen. Every step is written to the device log.
class GD3D9 : public GLibObject {
public:
    enum State : int32_t { kNone = 0, kWindowed = 1, kFullScreen = 2 };

    GD3D9();
    GD3D9(LogFile& deviceLog, LogFile& systemLog);
    ~GD3D9() override;

    // True when a GPU presenter can be made for the window; lists the display modes.
    virtual bool Init(GLibWindowHandle window);
    virtual void Term();
    virtual std::vector<D3DModeInfo> GetModeList();
    // bits picks the back-buffer format, falling back to another supported one.
    virtual bool ToFullScreen(int32_t width, int32_t height, int32_t bits, int32_t refresh);
    // The depth is not used: a window runs at the desktop's.
    virtual bool ToWindow(int32_t width, int32_t height, int32_t depth);
    // The window was resized: a windowed device starts over at the last size.
    virtual void OnSize();
    // target: the letterbox in client coordinates; null for (0, 0, last width, last
    // height). A presenter that fails is dropped (logged as a present error): from then
    // on CheckDevice answers false.
    virtual bool Present(const void* reserved, const GRect* target);
    // Whether the device can be drawn to this frame.
    virtual bool CheckDevice();
    // What makes devices: the window system, once Init succeeded.
    virtual platform::WindowSystem* GetDirect3D() { return direct3D_; }
    virtual platform::Presenter* GetDevice() { return device_.get(); }
    // Null without a device. Handed back by ReleaseDC.
    virtual FrameContext* GetDC();
    virtual void ReleaseDC();
    virtual bool IsAvailable() { return true; }
    // Called before every device creation or reset.
    virtual void AdjustPresentParameters(PresentParameters& params);

    State GetState() const { return state_; }
    bool IsDCOut() const { return dcOut_; }

private:
    enum Format { kFormat15, kFormat16, kFormat32, kFormatCount };

    void EnumerateModes();
    void LogModes();
    // The first ToWindow or ToFullScreen makes the device, later ones reset it.
    bool MakeOrResetDevice(PresentParameters& params, const char* createError);

    LogFile& deviceLog_;
    LogFile& systemLog_;
    State state_ = kNone;
    bool support_[kFormatCount] = {};
    GLibWindowHandle window_ = nullptr;
    int32_t lastWidth_ = 0;
    int32_t lastHeight_ = 0;
    platform::WindowSystem* direct3D_ = nullptr;
    // The presenter Init made to learn that one can be made: it becomes the device.
    std::unique_ptr<platform::Presenter> spare_;
    std::unique_ptr<platform::Presenter> device_;
    FrameContext dc_;
    bool dcOut_ = false;
    std::vector<D3DModeInfo> modes_;
};
