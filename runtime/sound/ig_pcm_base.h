#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

// The level record a streamed sound fills: the caller sets flags to the groups it wants.
struct GLibPcmLevel {
    enum Flag : int32_t {
        kPosition = 0x1,
        kChannels = 0x2,
        kCurrent = 0x4,
        kAverages = 0x8,
        kPeaks = 0x10,
    };
    static constexpr int kMaxChannels = 8;

    int32_t flags = 0;
    int32_t position = 0;  // milliseconds
    int32_t channels = 0;
    int32_t current[kMaxChannels] = {};
    int32_t average10[kMaxChannels] = {};
    int32_t average50[kMaxChannels] = {};
    int32_t average100[kMaxChannels] = {};
    int32_t peak10[kMaxChannels] = {};
    int32_t peak50[kMaxChannels] = {};
    int32_t peak100[kMaxChannels] = {};
};
static_assert(sizeof(GLibPcmLevel) == 236, "the level record is 59 32-bit integers");

// Every sound. Volumes and pans are hundredths of a decibel (0 full, -10000 silent); a
// sound's own volume is combined with the device's global volume when it is applied.
class IGPcmBase : public IUnknown {
public:
    // From the beginning (memory sounds) or start streaming (streamed sounds).
    [[nodiscard]] virtual GResult Play(uint8_t loop) = 0;
    [[nodiscard]] virtual GResult Stop() = 0;
    [[nodiscard]] virtual GResult SetVolume(int32_t volume) = 0;
    [[nodiscard]] virtual GResult SetFrequency(int32_t hertz) = 0;
    [[nodiscard]] virtual GResult SetPan(int32_t pan) = 0;
    // The volume last set, not combined.
    virtual int32_t GetVolume() = 0;
    virtual uint8_t IsPlaying() = 0;
    // 0 without a buffer.
    virtual int32_t GetFrequency() = 0;
    virtual int32_t GetPan() = 0;
    [[nodiscard]] virtual GResult GetLevel(GLibPcmLevel* level) = 0;
};
