#pragma once
#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/message_box_sink.h"

namespace platform {

// Every box on standard error, and as an SDL message box when there is a display.
class SdlMessageBoxSink final : public MessageBoxSink {
public:
    // The window boxes belong to at the moment of showing one; null while there is none.
    using OwnerFinder = std::function<SDL_Window*()>;

    explicit SdlMessageBoxSink(OwnerFinder findOwner) : findOwner_(std::move(findOwner)) {}

    bool Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons) override;

private:
    StderrMessageBoxSink standardError_;
    OwnerFinder findOwner_;
};

}  // namespace platform
