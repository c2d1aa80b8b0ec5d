/*
 * Accumulates time from differences between readings of the shared counter service, taken whenever
 * GetTime is called. Set and GetTime both store the latest reading, so no stretch of the clock is
 * counted twice.
 */
#include "foundation/time_counter.h"

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/ref_ptr.h"

GLibTimeCounter::GLibTimeCounter() {
    ref_ptr<IGCounter> counter;
    IGInterfaceMng* mng = GetInterfaceMng();
    if (mng && GSucceeded(mng->GetInstance(kInstanceCounter, counter.PrepareOutPtr()))) base_ = counter.Get();
    if (!base_) {
        // "GLibTimeCounter:ベースとなるカウンターがセットされていません": no base counter is set
        ReportError("GLibTimeCounter:\x83x\x81[\x83X\x82\xc6\x82\xc8\x82\xe9\x83J\x83"
                    "E\x83\x93\x83^\x81[\x82\xaa\x83Z\x83"
                    "b\x83g\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1");
    }
    lastReading_ = ReadBase();
}

uint32_t GLibTimeCounter::ReadBase() const { return base_ ? base_->GetTime() : 0; }

uint32_t GLibTimeCounter::Set(int32_t time, int32_t state) {
    time_ = time;
    state_ = state;
    lastReading_ = ReadBase();
    return lastReading_;
}

// The pause flag at this call decides for the whole stretch since the previous reading.
int32_t GLibTimeCounter::GetTime() {
    const uint32_t reading = ReadBase();
    if (reading != lastReading_) {
        // Unsigned difference: a clock that wraps around still adds its true progress.
        if (!paused_) time_ = int32_t(uint32_t(time_) + (reading - lastReading_));
        // Stored even while paused, otherwise the paused stretch would be added at the first look
        // after resuming.
        lastReading_ = reading;
    }
    return time_;
}
