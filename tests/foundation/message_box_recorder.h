#pragma once
#include <string>
#include <vector>

#include "foundation/error_report.h"

// Records the message boxes shown while it lives, instead of writing them to standard error.
class MessageBoxRecorder {
public:
    struct Box {
        std::string text;
        std::string caption;
    };

    MessageBoxRecorder() {
        SetMessageBoxHandler([this](const std::string& text, const std::string& caption, MessageBoxKind) {
            boxes.push_back({text, caption});
            return true;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxHandler(nullptr); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<Box> boxes;
};
