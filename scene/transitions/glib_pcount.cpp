/*
 * Logs how long an object lived, from its constructor to its destructor.
 */
#include "scene/transitions/glib_pcount.h"

#include <cstdint>

#include "foundation/error_report.h"

GLibPCount::GLibPCount(std::string label, LogFile& log)
    : label_(std::move(label)), log_(log), start_(std::chrono::steady_clock::now()) {}

GLibPCount::~GLibPCount() {
    const int64_t micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    // From 2147483648 microseconds, about 36 minutes, the printed number turns negative.
    log_.Print("%s %d", label_.c_str(), int32_t(uint32_t(uint64_t(micros))));
}
