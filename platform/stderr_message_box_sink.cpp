/*
 * Prints a message box to stderr as "[caption] text" in UTF-8, ignores its buttons and answers
 * true.
 */
#include <cstdio>

#include "platform/message_box_sink.h"
#include "platform/text_encoding.h"

namespace platform {

bool StderrMessageBoxSink::Show(const std::string& text, const std::string& caption, MessageBoxButtons) {
    std::fprintf(stderr, "[%s] %s\n", Cp932ToUtf8Lossy(caption).c_str(), Cp932ToUtf8Lossy(text).c_str());
    std::fflush(stderr);
    return true;
}

}  // namespace platform
