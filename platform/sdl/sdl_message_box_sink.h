#pragma once
#include "platform/message_box_sink.h"

namespace platform {

// SDL message boxes, or standard error when there is no display to show them on.
class SdlMessageBoxSink final : public MessageBoxSink {
public:
    bool Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons) override;

private:
    StderrMessageBoxSink fallback_;
};

}  // namespace platform
