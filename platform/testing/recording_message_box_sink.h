#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/message_box_sink.h"

namespace platform {

// Keeps every box shown and answers from a script (OK once the script runs out).
class RecordingMessageBoxSink final : public MessageBoxSink {
public:
    struct Shown {
        std::string text;
        std::string caption;
        MessageBoxButtons buttons;
    };

    bool Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons) override {
        shown_.push_back({text, caption, buttons});
        if (answers_.empty()) return true;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    void QueueAnswer(bool ok) { answers_.push_back(ok); }
    const std::vector<Shown>& GetShown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
    std::deque<bool> answers_;
};

}  // namespace platform
