#include "runtime/glib_app.h"

#include <algorithm>
#include <utility>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/trailing_separator.h"
#include "imaging/ig_bg_mng.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"

namespace {

// "必要なモジュールのロードに失敗しました:%s (%d)": the module's path, its number
constexpr char kModuleFailed[] =
    "\x95\x4B\x97\x76\x82\xC8\x83\x82\x83\x57\x83\x85\x81\x5B\x83\x8B\x82\xCC\x83\x8D\x81\x5B\x83\x68\x82\xC9"
    "\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD:%s (%d)";
// "必要なインターフェイスの取得に失敗しました:ディスプレイ (2)"
constexpr char kNoDisplay[] =
    "\x95\x4B\x97\x76\x82\xC8\x83\x43\x83\x93\x83\x5E\x81\x5B\x83\x74\x83\x46\x83\x43\x83\x58\x82\xCC\x8E\xE6"
    "\x93\xBE\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD:\x83\x66\x83\x42\x83\x58\x83\x76\x83\x8C"
    "\x83\x43 (2)";
// "必要なインターフェイスの取得に失敗しました:フォントメーカー"
constexpr char kNoFontMaker[] =
    "\x95\x4B\x97\x76\x82\xC8\x83\x43\x83\x93\x83\x5E\x81\x5B\x83\x74\x83\x46\x83\x43\x83\x58\x82\xCC\x8E\xE6"
    "\x93\xBE\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD:\x83\x74\x83\x48\x83\x93\x83\x67\x83\x81"
    "\x81\x5B\x83\x4A\x81\x5B";
// "ウインドウの作成に失敗しました (%08x)"
constexpr char kNoWindow[] =
    "\x83\x45\x83\x43\x83\x93\x83\x68\x83\x45\x82\xCC\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC"
    "\x82\xB5\x82\xBD (%08x)";
// "ディスプレイの初期化に失敗しました (%08x)"
constexpr char kDisplayNotStarted[] =
    "\x83\x66\x83\x42\x83\x58\x83\x76\x83\x8C\x83\x43\x82\xCC\x8F\x89\x8A\xFA\x89\xBB\x82\xC9\x8E\xB8\x94\x73"
    "\x82\xB5\x82\xDC\x82\xB5\x82\xBD (%08x)";

// A device or font that does not come up leaves the program running without it; the
// system log is where the author learns why.
void LogFailedStart(GResult result, const char* what) {
    if (GFailed(result)) GetSystemLog().Print("app: the %s could not be started (%08x)", what, uint32_t(result));
}

}  // namespace

GLibApp::GLibApp() = default;

GLibApp::~GLibApp() = default;

GResult GLibApp::SetStartupInfo(const AppInfo* info, const ScreenSettings* settings) {
    if (info) info_ = *info;
    if (settings) screen_ = *settings;
    return kGOk;
}

void GLibApp::SetFramePeriods(uint32_t activeMs, uint32_t inactiveMs) {
    activePeriod_ = activeMs;
    inactivePeriod_ = inactiveMs;
}

void GLibApp::LoadModule(const char* name, int code) {
    const std::string path = info_.moduleFolder + name;
    if (GSucceeded(GetInterfaceMng()->LoadModule(path.c_str()))) return;
    // Without usable settings the modules were looked for in the game folder itself: the
    // player learns first what is wrong with the folder.
    if (!unusableSettings_.empty()) ShowMessageBox(unusableSettings_, info_.caption, MessageBoxKind::Ok);
    FatalError("app", kModuleFailed, path.c_str(), code);
}

GResult GLibApp::Init() {
    // The module folder may come with a backslash from an old settings file; the
    // interface manager reads either separator.
    EnsureTrailingSeparator(info_.moduleFolder);
    frameDueMs_ = platform::GetPlatform().GetClock().NowMs();

    LoadModule("loader.dll", 3);
    LoadModule("secure.dll", 7);

    IGInterfaceMng* mng = GetInterfaceMng();
    if (GSucceeded(CreateInstance(kClassGLibCounter, counter_))) {
        (void)counter_->Reset(0);  // infallible
        GLibIfSingleton<IGCounter>::SetInstance(kInstanceCounter, counter_.Get());
    }

    // Without its window or its display the program would run unseen: the run stops.
    if (const GResult window = CreateAppWindow(); GFailed(window)) return window;

    accelerators_.Clear();
    accelerators_.Add({static_cast<uint8_t>(win::FALT | win::FVIRTKEY), win::VK_RETURN, kToggle});

    if (GSucceeded(CreateInstance(kClassGLibBgMng, bgMng_)))
        (void)mng->RegisterInstance(kInstanceBgMng, bgMng_.Get());  // infallible

    if (const GResult display = CreateDisplay(); GFailed(display)) return display;
    CreateInputDevices();
    CreateSound();
    CreateFonts();

    activity_ = std::make_unique<GLibTimeCounter>();
    activity_->Set(1000, 0);
    return kGOk;
}

GResult GLibApp::CreateAppWindow() {
    // Without the window class the display makes a window of its own.
    if (GFailed(CreateInstance(kClassGLibWindow, window_))) return kGOk;
    platform::WindowSystem& system = platform::GetPlatform().GetWindowSystem();
    const platform::Rect virt = system.GetVirtualScreen();
    const platform::Size primary = system.GetScreenSize();
    const int32_t cx = virt.Width() != 0 ? virt.Width() : primary.width;
    const int32_t cy = virt.Height() != 0 ? virt.Height() : primary.height;
    const int32_t w = info_.width, h = info_.height;
    // min over max: a window larger than the screen lands at the far edge.
    screen_.x = std::min(std::max(screen_.x, virt.left), virt.left + cx - w);
    screen_.y = std::min(std::max(screen_.y, virt.top), virt.top + cy - h);
    screen_.width = std::min(std::max(screen_.width, w / 100), w);
    screen_.height = std::min(std::max(screen_.height, h / 100), h);
    const GResult created =
        window_->Create(info_.caption.c_str(), kWindowStyle, screen_.x, screen_.y, w, h, info_.className.c_str());
    if (GFailed(created)) {
        ReportError(kNoWindow, uint32_t(created));
        return created;
    }
    windowCallback_ = MakeCallBackProc_mr5(&GLibApp::WindowProc, this);
    (void)window_->AddCallback(windowCallback_);  // infallible
    (void)GetInterfaceMng()->RegisterInstance(kInstanceWindow, window_.Get());  // infallible
    return kGOk;
}

GResult GLibApp::CreateDisplay() {
    if (GFailed(CreateInstance(kClassGLibDisplayDx9, display_)) || !display_)
        FatalError("app", "%s", kNoDisplay);
    // A failing accelerated presenter is no error: the display presents in software,
    // and the two settings keep their values.
    const int32_t mode = !info_.useD3d                         ? kPresenterSoftware
                         : info_.noResolutionChangeFullscreen ? kPresenterAcceleratedNoModeChange
                                                              : kPresenterAccelerated;
    const GResult ready = display_->Init(window_.Get(), info_.width, info_.height, screen_.depth, screen_.fullscreen,
                                         info_.width, info_.height, 32, mode);
    if (GFailed(ready)) {
        ReportError(kDisplayNotStarted, uint32_t(ready));
        return ready;
    }
    rootJob_ = ref_ptr<GLibRootJob>(display_->GetRootJob());
    IGInterfaceMng* mng = GetInterfaceMng();
    (void)mng->RegisterInstance(kInstanceDisplay, display_.Get());  // infallible
    (void)mng->RegisterInstance(kInstanceRootJob, rootJob_.Get());  // infallible
    return kGOk;
}

void GLibApp::CreateInputDevices() {
    IGInterfaceMng* mng = GetInterfaceMng();
    (void)CreateInstance(kClassGLibInput, input_);  // best-effort
    (void)CreateInstance(kClassGLibMouse, mouse_);  // best-effort
    if (input_) (void)mng->RegisterInstance(kInstanceInput, input_.Get());  // infallible
    if (mouse_) (void)mng->RegisterInstance(kInstanceMouse, mouse_.Get());  // infallible
    if (input_) LogFailedStart(input_->Init(window_.Get()), "keyboard input");
    if (mouse_) LogFailedStart(mouse_->Init(window_.Get()), "mouse");
    if (rootJob_) (void)rootJob_->SetInputDevices(mouse_.Get(), input_.Get());  // infallible
}

void GLibApp::CreateSound() {
    IGInterfaceMng* mng = GetInterfaceMng();
    (void)CreateInstance(kClassGLibPcmDevice, pcmDevice_);  // best-effort
    (void)CreateInstance(kClassGLibMusicMng, musicMng_);  // best-effort
    (void)CreateInstance(kClassGLibSeMng, seMng_);  // best-effort
    // Without a device the program stays silent: the managers exist but do nothing. A
    // device, or a manager, that does not start counts as missing.
    if (!pcmDevice_) return;
    if (const GResult ready = pcmDevice_->Init(window_.Get()); GFailed(ready)) {
        LogFailedStart(ready, "sound device");
        return;
    }
    (void)mng->RegisterInstance(kInstancePcmDevice, pcmDevice_.Get());  // infallible
    if (musicMng_) {
        const GResult ready = musicMng_->Init(pcmDevice_.Get());
        LogFailedStart(ready, "music");
        if (GSucceeded(ready)) (void)mng->RegisterInstance(kInstanceMusicMng, musicMng_.Get());  // infallible
    }
    if (seMng_) {
        const GResult ready = seMng_->Init(pcmDevice_.Get());
        LogFailedStart(ready, "sound effects");
        if (GSucceeded(ready)) (void)mng->RegisterInstance(kInstanceSeMng, seMng_.Get());  // infallible
    }
}

void GLibApp::CreateFonts() {
    // A font maker that exists but cannot be made (its glyph cache failed) stops the
    // start-up here rather than failing every glyph later.
    if (CreateInstance(kClassGLibFontMaker, fontMaker_) == kGNoObject)
        FatalError("app", "%s", kNoFontMaker);
    if (!fontMaker_) return;
    IGInterfaceMng* mng = GetInterfaceMng();
    (void)mng->RegisterInstance(kInstanceFontMaker, fontMaker_.Get());  // infallible
    (void)mng->RegisterInstance(kInstanceFontMakerForText, fontMaker_.Get());  // infallible

    // White text with a one-pixel outline of black at half alpha.
    FontStyle style;
    style.mode = FontStyle::kBody | FontStyle::kBodyGradient | FontStyle::kEdge | FontStyle::kEdgeGradient;
    style.body = {{255, 255, 255, 255}, {255, 255, 255, 255}};
    style.edgeSize = 1;
    style.edge = {{0, 0, 0, 0x7F}, {0, 0, 0, 0x7F}};
    constexpr int32_t kScale = 4;
    for (const auto& [id, size] : {std::pair{&kFontIdDefaultBody, 16}, std::pair{&kFontIdDefaultRuby, 10}}) {
        ref_ptr<IGFont> font = NewFont();
        if (!font) continue;
        // A font without its face is registered all the same: it draws nothing, and every
        // text finds the font it asks for.
        LogFailedStart(font->Create(size, kDefaultFontFace, kScale), "default font");
        LogFailedStart(fontMaker_->RegisterFont(id, font.Get(), &style), "default font");
    }
}

GResult GLibApp::Exit() {
    // Taken once more: the window manager may have told the frame's size only after the
    // window's last move, and a position saved without the frame would move the window
    // by the frame on every run.
    if (window_) KeepWindowPosition(window_->GetHwnd());
    if (display_) {
        // The mode in use is what SaveConfig writes.
        int32_t depth = 0;
        uint8_t fullscreen = 0;
        if (GSucceeded(display_->GetScreenMode(nullptr, nullptr, &depth, &fullscreen))) {
            screen_.depth = depth;
            screen_.fullscreen = fullscreen;
        }
        (void)display_->Term();  // teardown
        if (GLibRootJob* root = display_->GetRootJob()) (void)root->DetachAllChildren();  // teardown
    } else if (rootJob_) {
        (void)rootJob_->DetachAllChildren();  // teardown
    }
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng) return kGOk;
    for (const GLibGUID* id : {&kInstanceDisplay, &kInstanceRootJob, &kInstanceWindow, &kInstanceBgMng, &kInstanceMouse,
                               &kInstanceInput, &kInstancePcmDevice, &kInstanceMusicMng, &kInstanceSeMng,
                               &kInstanceCounter, &kInstanceFontMaker, &kInstanceFontMakerForText})
        (void)mng->RegisterInstance(*id, nullptr);  // teardown
    return kGOk;
}

bool GLibApp::HasWindowHandle() { return window_ && window_->GetHwnd(); }

bool GLibApp::IsActive() {
    if (!HasWindowHandle() || !activity_) return false;
    return window_->GetHwnd() == platform::GetPlatform().GetPump().GetForegroundWindow() &&
           activity_->GetTime() > kActivityDelayMs;
}

bool GLibApp::IsFullscreen() {
    uint8_t fullscreen = 0;
    if (display_) (void)display_->GetScreenMode(nullptr, nullptr, nullptr, &fullscreen);  // optional
    return fullscreen != 0;
}
