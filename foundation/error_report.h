#pragma once
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Error reporting, logs and formatting. Every text is Shift-JIS and every format is a
// literal of the engine's own: text from data or users is passed as an argument ("%s").

// Where message boxes go. The runtime installs its SDL message box (which picks the
// main window as owner when there is one); tests install a recorder; the default writes
// to standard error. Returns true for OK, false for Cancel.
enum class MessageBoxKind { Ok, OkCancel };
using MessageBoxHandler = std::function<bool(const std::string& text, const std::string& caption, MessageBoxKind)>;
void SetMessageBoxHandler(MessageBoxHandler handler);  // empty handler restores standard error
bool ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind);

// What ends the process after a fatal error (default std::exit). The handler must not
// return: tests that observe a fatal error throw from it. If it returns, the process aborts.
using FatalExitHandler = std::function<void(int code)>;
void SetFatalExitHandler(FatalExitHandler handler);  // empty handler restores std::exit

// The platform's debugger output: standard error.
void DebugOutput(const std::string& text);

struct ErrorSink {
    bool enabled = true;
    std::string caption;
};
ErrorSink& GetErrorSink();
ErrorSink& GetDebugSink();

// printf into a string of exactly the formatted length; an invalid format gives "".
std::string FormatToStringV(const char* format, va_list args);
std::string FormatToString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A format given no arguments, as printf would write it: "%%" is one percent sign. Any
// other conversion would read an argument that is not there, so it stays as written.
std::string FormatWithoutArguments(std::string_view format);
// A copy without leading and trailing blanks, tabs, line feeds, carriage returns and
// form feeds (a vertical tab stays).
std::string TrimString(const std::string& text);

// One OK box per call when the sink is enabled; returns when it is closed.
void ReportError(ErrorSink& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
// ReportError through the program's error sink.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text in a box, a second box announcing the end, then the process ends with -1.
// Kept for broken program states; bad data files never get here.
[[noreturn]] void FatalError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The formatted text and a line feed to the debugger output, when the sink is enabled.
void DebugPrint(ErrorSink& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The engine's diagnostic channel: compiled to nothing in the shipped program.
inline void DebugLog(const char*, const char*, ...) __attribute__((format(printf, 2, 3)));
inline void DebugLog(const char*, const char*, ...) {}

// A log written line by line. The file is created anew by the first line of a run, each
// line ends with a line feed and reaches the disk at once; a file that cannot be created
// loses the line and the next line tries again.
class LogFile {
public:
    explicit LogFile(std::string fileName) : fileName_(std::move(fileName)) {}
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& GetFileName() const { return fileName_; }
    // Ends the run's file: the next line starts it anew, in the folder current then.
    void Restart();

    bool enabled = true;
    bool echo = false;  // also send every line to the debugger output

private:
    std::string fileName_;
    std::FILE* file_ = nullptr;
};
LogFile& GetSystemLog();  // "log_system.txt"
LogFile& GetDeviceLog();  // "log_device.txt"
