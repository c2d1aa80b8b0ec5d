#pragma once
#include <ctime>

namespace platform {

// The wall date and time: when a save was made, the names of rotating saves, the bin's
// deletion dates. Kept apart from Clock, which is monotonic and knows no date.
class Calendar {
public:
    virtual ~Calendar() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::time_t Now() = 0;
};

// The real calendar: the system's wall clock.
class SystemCalendar final : public Calendar {
public:
    std::time_t Now() override { return std::time(nullptr); }
};

}  // namespace platform
