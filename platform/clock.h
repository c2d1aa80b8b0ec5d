#pragma once
#include <cstdint>

namespace platform {

// The system's millisecond time base. NowMs is monotonic and wraps like a 32-bit
// counter, so callers take differences in unsigned 32-bit arithmetic.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // Gives up the rest of the time slice.
    virtual void Yield() = 0;
};

// The real clock: the monotonic system clock, sleeping in the kernel.
class SystemClock final : public Clock {
public:
    uint32_t NowMs() override;
    void Sleep(uint32_t ms) override;
    void Yield() override;
};

}  // namespace platform
