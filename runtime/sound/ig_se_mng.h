#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "runtime/sound/ig_pcm_device.h"

// The sound effects: registered effects play from memory copies, any other (and every
// looping) effect streams from its file; each start gets a handle.
class IGSeMng : public IUnknown {
public:
    [[nodiscard]] virtual GResult Init(IGPcmDevice* device) = 0;
    [[nodiscard]] virtual GResult Reset() = 0;
    [[nodiscard]] virtual GResult GetPcmDevice(ref_ptr<IGPcmDevice>& out) = 0;
    [[nodiscard]] virtual GResult RegisterSe(int32_t number, const char* path, int32_t copies) = 0;
    [[nodiscard]] virtual GResult Update() = 0;
    // The handle place may be null; it receives -1 when nothing started.
    [[nodiscard]] virtual GResult PlayFile(const char* path, uint8_t loop, int32_t* handle) = 0;
    [[nodiscard]] virtual GResult PlayById(int32_t number, uint8_t loop, int32_t* handle) = 0;
    [[nodiscard]] virtual GResult Stop(int32_t handle) = 0;
    virtual uint8_t IsPlaying(int32_t handle) = 0;
    [[nodiscard]] virtual GResult StopById(int32_t number) = 0;
    virtual uint8_t IsPlayingById(int32_t number) = 0;
    [[nodiscard]] virtual GResult StopAll() = 0;
    [[nodiscard]] virtual GResult SetEnabled(uint8_t enabled) = 0;
    [[nodiscard]] virtual GResult SetVolume(int32_t volume) = 0;
    [[nodiscard]] virtual GResult SetDefaultVolume(int32_t volume) = 0;
    virtual uint8_t IsEnabled() = 0;
    virtual int32_t GetVolume() = 0;
    virtual int32_t GetDefaultVolume() = 0;
    [[nodiscard]] virtual GResult SetHandleVolume(int32_t handle, int32_t volume) = 0;
    virtual int32_t GetHandleVolume(int32_t handle) = 0;
};
