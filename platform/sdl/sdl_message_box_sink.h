#pragma once
#include "platform/message_box_sink.h"

namespace platform {

// Every box on standard error, and as an SDL message box when there is a display.
class SdlMessageBoxSink final : public MessageBoxSink {
public:
    bool Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons) override;

private:
    StderrMessageBoxSink standardError_;
};

}  // namespace platform
