#include "foundation/error_report.h"
#include "platform/text_encoding.h"

LogFile::~LogFile() { Restart(); }

void LogFile::Restart() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void LogFile::Print(const char* format, ...) {
    if (!enabled) return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatToStringV(format, args);
    va_end(args);
    if (!file_) {
        // "wb": the first line of a run starts the file anew.
        file_ = std::fopen(fileName_.c_str(), "wb");
        if (!file_) return;
    }
    // The engine's texts are Shift-JIS; a log is read by a person on this system.
    const std::string utf8 = platform::Cp932ToUtf8Lossy(text);
    std::fwrite(utf8.data(), 1, utf8.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    if (echo) DebugOutput(text);
}
