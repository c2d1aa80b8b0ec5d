#pragma once
#include <array>
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "platform/geometry.h"
#include "runtime/glib_job.h"
#include "runtime/ig_mouse.h"
#include "runtime/ig_window.h"

// The mouse service. Button and wheel messages collect between frames; Update turns them
// into this frame's states. The cursor is read in screen coordinates and answered in the
// program's view coordinates; a small job under the root hides it after a quiet spell.
class GLibMouse : public GLibUnknown<IGMouse> {
public:
    // Button flags of a frame.
    enum : uint32_t { kPressed = 0x1, kReleased = 0x2, kDoubleClicked = 0x4, kHeld = 0x8, kCaptureLost = 0x10 };
    static constexpr int32_t kMoveMs = 200;
    static constexpr int32_t kDefaultHideDelayMs = 5000;

    // Hides the cursor after the delay without movement, blinking for a moment first.
    class MouseMng : public GLibJob {
    public:
        static constexpr int32_t kBlinkMs = 600;
        static constexpr int32_t kBlinkSliceMs = 150;

        explicit MouseMng(GLibMouse* mouse) : mouse_(mouse) {}
        void OnAttach() override { idle_.Set(0, 0); }
        void Process() override;
        void SetDelay(int32_t ms);
        void Restart() { idle_.Set(0, 0); }
        void SetHideMode(int32_t mode) { hideMode_ = mode; }
        void Forget() { mouse_ = nullptr; }

    private:
        void Show(bool shown);

        GLibTimeCounter idle_;
        int32_t hideMode_ = 0;  // negative: hidden for good
        int32_t delay_ = kDefaultHideDelayMs;
        bool shown_ = true;
        GLibMouse* mouse_;
    };

    GLibMouse();
    ~GLibMouse() override;

    [[nodiscard]] GResult Init(IGWindow* window) override;
    bool SetCursorObject(void* handle) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool GetFlag2() override { return flag2_; }
    bool IsEnabled() override { return enabled_; }
    [[nodiscard]] GResult SetPos(int32_t x, int32_t y, bool smooth) override;
    void DisableButtons() override { buttonsDisabled_ = true; }
    uint32_t GetButton(int32_t button) override;
    int32_t GetWheel() override { return wheel_; }
    const GPoint* GetPos() override;
    bool IsMoved() override;
    void ForceMoved() override { forceMoved_ = true; }
    void SetAutoHideTime(int32_t ms) override;
    void ResetAutoHide() override;
    [[nodiscard]] GResult Update(bool active) override;
    void ClearScreenMapping() override { mapping_ = false; }
    void SetScreenMapping(const GRect& screen, const GRect& view) override;


private:
    struct Pending {
        uint32_t flags = 0;
        bool captured = false;
    };
    struct Frame {
        uint32_t flags = 0;
        bool held = false;
    };

    platform::LResult OnMessage(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                platform::LParam lParam, GLibWindowCallbackInfo& info);
    void ButtonDown(int32_t button, uint32_t flag);
    void LoseCapture();
    GLibWindowHandle Handle();
    platform::Point ReadCursor();

    bool enabled_ = true;
    bool flag2_ = false;
    std::array<Frame, 3> frame_{};
    int32_t wheel_ = 0;
    bool mapping_ = false;
    GRect screen_;
    GRect view_;
    GPoint answer_;
    platform::Point pos_;
    platform::Point previous_;
    platform::Point moveStart_;
    platform::Point moveSet_;
    platform::Point moveTarget_;
    bool forceMoved_ = false;
    bool moving_ = false;
    GLibTimeCounter moveTimer_;
    ref_ptr<MouseMng> hider_;
    ref_ptr<IGWindow> window_;
    ref_ptr<IGWindowCallback> callback_;
    void* cursorObject_ = nullptr;  // kept for SetCursorObject; nothing reads it
    std::array<Pending, 3> pending_{};
    int32_t wheelSum_ = 0;
    bool buttonsDisabled_ = false;
};
