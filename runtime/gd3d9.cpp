/*
 * Manages the GPU presenter's life: Init proves that one can be made and lists the modes, ToWindow
 * or ToFullScreen turns it into the device, and GetDC and Present then draw through it. The state,
 * the device and the last requested size belong together: OnSize and Present reuse that size, and
 * losing the device sets the state back to kNone. Init has to succeed before a device can be made.
 */
#include "runtime/gd3d9.h"

#include <algorithm>
#include <string>

#include "foundation/error_report.h"
#include "foundation/status.h"
#include "platform/platform.h"

namespace {

// "・Direct3D9の初期化...完了"
constexpr char kInitDone[] = "\x81\x45" "Direct3D9\x82\xCC\x8F\x89\x8A\xFA\x89\xBB...\x8A\xAE\x97\xB9";
// "・Direct3D9の初期化...失敗(2)"
constexpr char kInitFailed[] = "\x81\x45" "Direct3D9\x82\xCC\x8F\x89\x8A\xFA\x89\xBB...\x8E\xB8\x94\x73(2)";
// "・Direct3D9の画面列挙"
constexpr char kModeListing[] = "\x81\x45" "Direct3D9\x82\xCC\x89\xE6\x96\xCA\x97\xF1\x8B\x93";
// "・Windowモードへ変更"
constexpr char kToWindow[] = "\x81\x45Window\x83\x82\x81\x5B\x83\x68\x82\xD6\x95\xCF\x8D\x58";
// "・Windowモードへ変更完了"
constexpr char kToWindowDone[] = "\x81\x45Window\x83\x82\x81\x5B\x83\x68\x82\xD6\x95\xCF\x8D\x58\x8A\xAE\x97\xB9";
// "×デバイス作成失敗(0)(%08X)"
constexpr char kWindowCreateFailed[] =
    "\x81\x7E\x83\x66\x83\x6F\x83\x43\x83\x58\x8D\xEC\x90\xAC\x8E\xB8\x94\x73(0)(%08X)";
// "○バックバッファ作成完了)[%d,%d]"
constexpr char kBackBufferDone[] =
    "\x81\x9B\x83\x6F\x83\x62\x83\x4E\x83\x6F\x83\x62\x83\x74\x83\x40\x8D\xEC\x90\xAC\x8A\xAE\x97\xB9)[%d,%d]";
// "・フルスクリーンモードへ変更(%d,%d %dbpp %dHz)"
constexpr char kToFullScreen[] =
    "\x81\x45\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x82\x81\x5B\x83\x68\x82\xD6\x95\xCF"
    "\x8D\x58(%d,%d %dbpp %dHz)";
// "・フルスクリーンモードへ変更完了"
constexpr char kToFullScreenDone[] =
    "\x81\x45\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x82\x81\x5B\x83\x68\x82\xD6\x95\xCF"
    "\x8D\x58\x8A\xAE\x97\xB9";
// "×デバイス作成失敗(%08X)"
constexpr char kFullCreateFailed[] = "\x81\x7E\x83\x66\x83\x6F\x83\x43\x83\x58\x8D\xEC\x90\xAC\x8E\xB8\x94\x73(%08X)";

// A requested depth and the depths to try in its place, in order.
struct FormatBits {
    int32_t bits;
    int32_t fallbacks[2];
};

}  // namespace

GD3D9::GD3D9() : GD3D9(GetDeviceLog(), GetSystemLog()) {}

GD3D9::GD3D9(LogFile& deviceLog, LogFile& systemLog) : deviceLog_(deviceLog), systemLog_(systemLog) {}

// Within a destructor this runs GD3D9's own Term, not an override in a derived class.
GD3D9::~GD3D9() { Term(); }

bool GD3D9::Init(GLibWindowHandle window) {
    window_ = window;
    // Drops the presenters of an earlier Init before a new one is made. window_ is not touched by
    // Term, so it may be set first.
    Term();
    state_ = kNone;
    platform::WindowSystem& system = platform::GetPlatform().GetWindowSystem();
    if (window) spare_ = system.CreatePresenter(*window, true);
    if (!spare_) {
        deviceLog_.Print("%s", kInitFailed);
        return false;
    }
    // Set only once a presenter exists; after a failed Init it stays null, and MakeOrResetDevice
    // has nothing to make a device from.
    direct3D_ = &system;
    deviceLog_.Print("%s", kInitDone);
    deviceLog_.Print("%s", kModeListing);
    EnumerateModes();
    LogModes();
    return true;
}

// The mode list and the format support stay, so GetModeList still answers with the last listing.
void GD3D9::Term() {
    ReleaseDC();
    device_.reset();
    spare_.reset();
    direct3D_ = nullptr;
    state_ = kNone;
}

void GD3D9::EnumerateModes() {
    std::fill(std::begin(support_), std::end(support_), false);
    modes_.clear();
    if (!direct3D_) return;
    const std::vector<platform::DisplayMode> listed = direct3D_->GetDisplayModes();
    const int32_t formatBits[kFormatCount] = {15, 16, 32};
    for (int format = 0; format < kFormatCount; ++format) {
        for (const platform::DisplayMode& mode : listed) {
            // Modes of any other depth are left out of the list.
            if (mode.bitsPerPixel != formatBits[format]) continue;
            support_[format] = true;
            // One entry per size and depth: 640 × 480 at 32 bits listed with 60 and 75 Hz becomes
            // a single mode with both rates.
            auto same = std::find_if(modes_.begin(), modes_.end(), [&](const D3DModeInfo& m) {
                return m.width == mode.width && m.height == mode.height && m.bitsPerPixel == mode.bitsPerPixel;
            });
            if (same != modes_.end()) same->refreshRates.push_back(mode.refreshRate);
            else modes_.push_back({mode.width, mode.height, mode.bitsPerPixel, {mode.refreshRate}});
        }
    }
    // By depth, then by pixel count, so 1024 × 768 (786432) comes before 1280 × 720 (921600).
    // Equal counts keep the system's order, and the 64-bit product cannot overflow.
    std::stable_sort(modes_.begin(), modes_.end(), [](const D3DModeInfo& a, const D3DModeInfo& b) {
        if (a.bitsPerPixel != b.bitsPerPixel) return a.bitsPerPixel < b.bitsPerPixel;
        return int64_t(a.width) * a.height < int64_t(b.width) * b.height;
    });
}

void GD3D9::LogModes() {
    int number = 1;
    for (const D3DModeInfo& mode : modes_) {
        std::string line = FormatToString("  [%3d]%4d*%4d  %2dbpp  ", number++, mode.width, mode.height, mode.bitsPerPixel);
        for (int32_t rate : mode.refreshRates) line += FormatToString("%3dhz ", rate);
        deviceLog_.Print("%s", line.c_str());
    }
}

std::vector<D3DModeInfo> GD3D9::GetModeList() { return modes_; }

void GD3D9::AdjustPresentParameters(PresentParameters&) {}

bool GD3D9::MakeOrResetDevice(PresentParameters& params, const char* createError) {
    AdjustPresentParameters(params);
    if (device_) {
        // The platform presenter follows the window by itself and cannot fail to reset:
        // a reset only means that the next present uploads the whole frame.
        dc_.MarkAllChanged();
        return true;
    }
    // The spare is used up by the first device. After Present has dropped a device, the next one
    // is created afresh from the window system.
    if (spare_) device_ = std::move(spare_);
    else if (direct3D_ && window_) device_ = direct3D_->CreatePresenter(*window_, true);
    if (!device_) {
        // createError is used as the format string; both messages passed here take the one status
        // code.
        deviceLog_.Print(createError, static_cast<unsigned>(kGFail));
        return false;
    }
    dc_.MarkAllChanged();
    return true;
}

bool GD3D9::ToWindow(int32_t width, int32_t height, int32_t) {
    // Recorded before the device is made, because OnSize and Present read the size from here.
    lastWidth_ = width;
    lastHeight_ = height;
    deviceLog_.Print("%s", kToWindow);
    PresentParameters params;
    if (!MakeOrResetDevice(params, kWindowCreateFailed)) return false;
    // The streaming texture takes the frame's size.
    deviceLog_.Print(kBackBufferDone, width, height);
    deviceLog_.Print("%s", kToWindowDone);
    state_ = kWindowed;
    return true;
}

bool GD3D9::ToFullScreen(int32_t width, int32_t height, int32_t bits, int32_t refresh) {
    lastWidth_ = width;
    lastHeight_ = height;
    deviceLog_.Print(kToFullScreen, width, height, bits, refresh);
    // Depth 24 is accepted as a request although no mode is listed under it.
    static constexpr FormatBits kFormats[] = {{15, {16, 32}}, {16, {15, 32}}, {24, {15, 16}}, {32, {15, 16}}};
    // Anything other than 15 or 16 is judged by the 32-bit modes, so a request for 24 goes ahead
    // as 24 when those exist.
    const auto supported = [this](int32_t b) {
        return b == 15 ? support_[kFormat15] : b == 16 ? support_[kFormat16] : support_[kFormat32];
    };
    const FormatBits* format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                            [bits](const FormatBits& f) { return f.bits == bits; });
    // An unknown depth such as 8 ends here with the device and state untouched, though the last
    // size is already overwritten.
    if (format == std::end(kFormats)) return false;
    if (!supported(bits)) {
        // Only to a fallback that exists: two unsupported formats would call each other.
        for (int32_t fallback : format->fallbacks) {
            // With only 16-bit modes listed, a request for 32 skips 15 and starts over with 16,
            // which is supported, so the call goes no deeper.
            if (supported(fallback)) return ToFullScreen(width, height, fallback, refresh);
        }
        return false;
    }
    PresentParameters params{width, height, bits, refresh, false};
    if (!MakeOrResetDevice(params, kFullCreateFailed)) return false;
    state_ = kFullScreen;
    deviceLog_.Print("%s", kToFullScreenDone);
    return true;
}

void GD3D9::OnSize() {
    // The device exists in this state, so this only marks the whole frame for upload and logs the
    // change.
    if (state_ == kWindowed) ToWindow(lastWidth_, lastHeight_, 32);
}

bool GD3D9::CheckDevice() { return device_ != nullptr; }

// The context is a member and stays owned here; the flag only records that it was handed out.
FrameContext* GD3D9::GetDC() {
    if (!device_) return nullptr;
    dcOut_ = true;
    return &dc_;
}

void GD3D9::ReleaseDC() { dcOut_ = false; }

bool GD3D9::Present(const void*, const GRect* target) {
    if (!device_ || !dc_.HasFrame()) return false;
    const GRect whole{0, 0, lastWidth_, lastHeight_};
    if (dc_.PresentTo(*device_, target ? *target : whole)) return true;
    // The process carries on: the display falls back to the software path.
    systemLog_.Print("PresentError(%08X)", static_cast<unsigned>(kGFail));
    // From here GetDC gives null and Present fails until ToWindow or ToFullScreen makes a new
    // device.
    device_.reset();
    state_ = kNone;
    return false;
}
