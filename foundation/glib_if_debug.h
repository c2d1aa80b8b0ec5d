#pragma once
#include <cstdint>
#include <map>

#include "foundation/ig_if_debug.h"
#include "foundation/ref_ptr.h"

// The tracker behind IGIfDebug. Its destructor is the leak report: with two or more
// resources still alive it lists their identifiers on the debug output, ready to paste
// as a breakpoint table, and shows a box with the count.
class GLibIfDebug : public GLibUnknown<IGIfDebug> {
public:
    ~GLibIfDebug() override;
    void OnCreate(uint32_t id) override;
    void OnRelease(uint32_t id) override;
    void SetWatchList(const uint32_t* ids) override;

    int32_t GetLiveCount() const { return live_; }

private:
    enum State : int32_t { kCreated = 1, kReleased = 2 };
    int32_t live_ = 0;
    std::map<uint32_t, State> states_;
    std::map<uint32_t, int32_t> watch_;
};
