#pragma once
#include <memory>

#include "foundation/ig_counter.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "platform/accelerator_table.h"
#include "runtime/app_info.h"
#include "runtime/glib_app_base.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_display.h"
#include "runtime/ig_font_maker.h"
#include "runtime/ig_input.h"
#include "runtime/ig_mouse.h"
#include "runtime/ig_window.h"
#include "runtime/sound/ig_music_mng.h"
#include "runtime/sound/ig_pcm_device.h"
#include "runtime/sound/ig_se_mng.h"

class IGBgMng;

// The application with its devices: it creates the engine's services in their fixed
// order, opens the window, paces the frame step and answers the window's messages.
class GLibApp : public GLibAppBase {
public:
    static constexpr uint32_t kActivePeriodMs = 5;
    static constexpr uint32_t kInactivePeriodMs = 20;
    static constexpr int32_t kActivityDelayMs = 200;
    static constexpr uint32_t kWindowStyle = 0x12CB0000;
    // Screen-mode commands of the window menu and the accelerator.
    enum Command : uint16_t { kFull16 = 10000, kFull32 = 10002, kWindowed = 10003, kToggle = 10004 };

    GLibApp();
    ~GLibApp() override;

    bool IsActive() override;
    void Step() override;
    [[nodiscard]] GResult Init() override;
    [[nodiscard]] GResult Exit() override;

    // Each message taken by the frame step's pump comes here first.
    virtual void PreTranslateMessage(const platform::Message& message);
    virtual platform::LResult WindowProc(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                         platform::LParam lParam, GLibWindowCallbackInfo& info);

    // Either may be null.
    [[nodiscard]] GResult SetStartupInfo(const AppInfo* info, const ScreenSettings* settings);
    // Settings that cannot serve (no "[system]" section) are noted, to be named before the
    // fatal error of a module that could then not be found.
    [[nodiscard]] GResult LoadConfig(const char* path);
    // A failure when the settings file could not be written.
    [[nodiscard]] GResult SaveConfig(const char* path);

    // Set from the player's configuration ("system/cpu_share").
    void SetFramePeriods(uint32_t activeMs, uint32_t inactiveMs);
    uint32_t GetActivePeriod() const { return activePeriod_; }
    uint32_t GetInactivePeriod() const { return inactivePeriod_; }

    const AppInfo& GetAppInfo() const { return info_; }
    const ScreenSettings& GetScreenSettings() const { return screen_; }
    // Null before Init.
    IGDisplay* GetDisplay() { return display_.Get(); }
    IGWindow* GetWindow() { return window_.Get(); }
    GLibRootJob* GetRootJob() { return rootJob_.Get(); }
    IGInput* GetInput() { return input_.Get(); }
    IGMouse* GetMouse() { return mouse_.Get(); }
    IGCounter* GetCounter() { return counter_.Get(); }
    IGFontMaker* GetFontMaker() { return fontMaker_.Get(); }

private:
    void LoadModule(const char* name, int code);
    [[nodiscard]] GResult CreateAppWindow();
    [[nodiscard]] GResult CreateDisplay();
    void CreateInputDevices();
    void CreateSound();
    void CreateFonts();
    bool HasWindowHandle();
    // The display's requested mode; windowed without a display.
    bool IsFullscreen();
    void OnCommand(uint16_t command);
    // The frame's top-left corner as the position to save, while windowed.
    void KeepWindowPosition(GLibWindowHandle window);
    void WaitForFrame();
    void ArmFrame(bool active);

    // First, so that it goes last: the jobs' stopwatches read it to the end.
    ref_ptr<IGCounter> counter_;
    ref_ptr<IGDisplay> display_;
    ref_ptr<GLibRootJob> rootJob_;
    ref_ptr<IGWindow> window_;
    ref_ptr<IGBgMng> bgMng_;
    ref_ptr<IGInput> input_;
    ref_ptr<IGMouse> mouse_;
    ref_ptr<IGPcmDevice> pcmDevice_;
    ref_ptr<IGMusicMng> musicMng_;
    ref_ptr<IGSeMng> seMng_;
    ref_ptr<IGFontMaker> fontMaker_;
    uint32_t activePeriod_ = kActivePeriodMs;
    uint32_t inactivePeriod_ = kInactivePeriodMs;
    platform::AcceleratorTable accelerators_;
    AppInfo info_;
    ScreenSettings screen_;
    std::string unusableSettings_;  // why the settings file cannot serve, in one line; "" when it can
    std::unique_ptr<GLibTimeCounter> activity_;
    ref_ptr<IGWindowCallback> windowCallback_;
    // The frame event: due at this clock time; it starts signalled.
    uint32_t frameDueMs_ = 0;
};
