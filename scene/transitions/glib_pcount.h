#pragma once
#include <chrono>
#include <string>

class LogFile;

// Times a scope: on destruction it writes its label and the elapsed microseconds (the low
// 32 bits, as a signed number) to the log, one line.
class GLibPCount {
public:
    GLibPCount(std::string label, LogFile& log);
    ~GLibPCount();
    GLibPCount(const GLibPCount&) = delete;
    GLibPCount& operator=(const GLibPCount&) = delete;

private:
    std::string label_;
    LogFile& log_;
    std::chrono::steady_clock::time_point start_;
};
