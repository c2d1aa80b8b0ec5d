#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "runtime/sound/ig_pcm_base.h"
#include "runtime/sound/ig_pcm_device.h"

// The background music: one track at a time, cross-faded on a change, with a user volume
// and a scenario sub-volume that combine, and an on/off switch.
class IGMusicMng : public IUnknown {
public:
    [[nodiscard]] virtual GResult Init(IGPcmDevice* device) = 0;
    [[nodiscard]] virtual GResult Term() = 0;
    // kGFail without a device.
    [[nodiscard]] virtual GResult GetPcmDevice(ref_ptr<IGPcmDevice>& out) = 0;
    // A null path forgets the number.
    [[nodiscard]] virtual GResult RegisterMusic(int32_t number, const char* path) = 0;
    // An unregistered number fades the current track out.
    [[nodiscard]] virtual GResult PlayById(int32_t number, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) = 0;
    [[nodiscard]] virtual GResult PlayStream(IGStream* stream, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) = 0;
    [[nodiscard]] virtual GResult PlayFile(const char* path, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) = 0;
    [[nodiscard]] virtual GResult Stop(int32_t fadeOutMs) = 0;
    virtual uint8_t IsPlaying() = 0;
    [[nodiscard]] virtual GResult SetEnabled(uint8_t enabled) = 0;
    [[nodiscard]] virtual GResult SetVolume(int32_t volume) = 0;
    [[nodiscard]] virtual GResult SetSubVolume(int32_t volume) = 0;
    virtual uint8_t IsEnabled() = 0;
    virtual int32_t GetVolume() = 0;
    virtual int32_t GetSubVolume() = 0;
    // Drops the tracks whose sound has ended.
    [[nodiscard]] virtual GResult Update() = 0;
    // The current track's play position in milliseconds.
    virtual int32_t GetPosition() = 0;
    [[nodiscard]] virtual GResult GetLevelInfo(GLibPcmLevel* level) = 0;
    virtual int32_t GetLength() = 0;
};
