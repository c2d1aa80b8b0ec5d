#include <memory>

#include "platform/platform.h"
#include "platform/sdl/sdl_message_box_sink.h"
#include "platform/sdl/sdl_window_system.h"

namespace platform {
namespace {

class SdlPlatform final : public Platform {
public:
    // Boxes belong to the game's window once there is one; asking never starts video.
    SdlPlatform() : boxes_([this] { return windows_ ? windows_->GetBoxOwner() : nullptr; }) {}

    Clock& GetClock() override { return clock_; }
    WindowSystem& GetWindowSystem() override {
        // Video starts only when something needs a window, events or the screens.
        if (!windows_) windows_ = std::make_unique<SdlWindowSystem>();
        return *windows_;
    }
    MessageBoxSink& GetMessageBoxSink() override { return boxes_; }
    FontSystem& GetFontSystem() override {
        if (!fonts_) fonts_ = CreateFreetypeFontSystem();
        return *fonts_;
    }

private:
    SystemClock clock_;
    SdlMessageBoxSink boxes_;
    std::unique_ptr<SdlWindowSystem> windows_;
    std::unique_ptr<FontSystem> fonts_;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace platform
