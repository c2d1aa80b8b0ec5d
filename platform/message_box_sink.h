#pragma once
#include <string>

namespace platform {

enum class MessageBoxButtons { kOk, kOkCancel };

// Where message boxes go. Texts are Shift-JIS; the sink converts them at the edge.
class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    // True for OK, false for Cancel.
    virtual bool Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons) = 0;
};

// With no display: the caption and text on standard error, answered with OK.
class StderrMessageBoxSink final : public MessageBoxSink {
public:
    bool Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons) override;
};

}  // namespace platform
