#include "foundation/error_report.h"

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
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
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    if (echo) DebugOutput(text);
}
