/*
 * Formats messages and carries them to the user or the developer. Error reports go through
 * ShowMessageBox, which prefers an installed handler and otherwise falls back to the platform's
 * standard-error sink; debug text goes through DebugOutput. The printf-style entry points share
 * FormatToStringV. An ErrorSink can silence ReportError and DebugPrint, but FatalError consults no
 * sink and does not return.
 */
#include "foundation/error_report.h"

#include <cstdlib>

#include "platform/message_box_sink.h"
#include "platform/text_encoding.h"

namespace {

// "システムエラー" (a system error occurred)
constexpr char kFatalCaption[] = "\x83\x56\x83\x58\x83\x65\x83\x80\x83\x47\x83\x89\x81\x5b";
// "システムを終了します" (the system is about to close)
constexpr char kFatalNotice[] = "\x83\x56\x83\x58\x83\x65\x83\x80\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb7";

// Kept as a local static so that it is constructed on first use, even when another file's static
// initializer installs a handler or shows a box.
MessageBoxHandler& BoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

FatalExitHandler& ExitHandler() {
    static FatalExitHandler handler;
    return handler;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { BoxHandler() = std::move(handler); }

bool ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) {
    if (BoxHandler()) return BoxHandler()(text, caption, kind);
    return platform::StderrMessageBoxSink().Show(
        text, caption, kind == MessageBoxKind::Ok ? platform::MessageBoxButtons::kOk : platform::MessageBoxButtons::kOkCancel);
}

void SetFatalExitHandler(FatalExitHandler handler) { ExitHandler() = std::move(handler); }

// Text inside the program is Shift-JIS, while standard error receives UTF-8; the lossy conversion
// still gives output for bytes that do not convert.
void DebugOutput(const std::string& text) { std::fputs(platform::Cp932ToUtf8Lossy(text).c_str(), stderr); }

// Formats in two passes, the first only to measure. The caller still owns args and must end it,
// and must not read from it again after this call.
std::string FormatToStringV(const char* format, va_list args) {
    va_list measure;
    // Measuring uses up an argument list, so it works on a copy and leaves args fresh for the real
    // pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) return std::string();
    // One byte more than the text, because vsnprintf also writes a terminator; the resize below
    // drops it again.
    std::string text(size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(length));
    return text;
}

std::string FormatToString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatToStringV(format, args);
    va_end(args);
    return text;
}

// Gives the result formatting would give for text that has no conversions other than doubled
// percent signs: "100%%" becomes "100%". A lone percent sign is kept, so "%d" stays as it is
// instead of fetching an argument that was not passed.
std::string FormatWithoutArguments(std::string_view format) {
    std::string text;
    text.reserve(format.size());
    // '%' is never a Shift-JIS trail byte, so the bytes can be read one by one.
    for (size_t i = 0; i < format.size(); ++i) {
        text += format[i];
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') ++i;
    }
    return text;
}

// For "  a b\n" first is 2 and last is 4, which keeps the three bytes "a b". The blanks all lie
// below the range of Shift-JIS trail bytes, so no double-byte character is cut.
std::string TrimString(const std::string& text) {
    constexpr char kBlanks[] = " \t\n\r\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

namespace {

void ReportErrorV(ErrorSink& sink, const char* format, va_list args) {
    // Checked before formatting, so a disabled sink costs no formatting work.
    if (!sink.enabled) return;
    ShowMessageBox(FormatToStringV(format, args), sink.caption, MessageBoxKind::Ok);
}

}  // namespace

void ReportError(ErrorSink& sink, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ReportErrorV(sink, format, args);
    va_end(args);
}

void ReportError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ReportErrorV(GetErrorSink(), format, args);
    va_end(args);
}

// The first argument is ignored. The message is shown before the closing notice, and both boxes
// come before the exit handler runs, since nothing after it can be relied on.
void FatalError(const char*, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatToStringV(format, args);
    va_end(args);
    ShowMessageBox(text, kFatalCaption, MessageBoxKind::Ok);
    ShowMessageBox(kFatalNotice, kFatalCaption, MessageBoxKind::Ok);
    if (ExitHandler()) ExitHandler()(-1);
    else std::exit(-1);
    std::abort();  // an exit handler that returned
}

// The line break is written separately, so callers leave it out of their format.
void DebugPrint(ErrorSink& sink, const char* format, ...) {
    if (!sink.enabled) return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatToStringV(format, args);
    va_end(args);
    DebugOutput(text);
    DebugOutput("\n");
}
