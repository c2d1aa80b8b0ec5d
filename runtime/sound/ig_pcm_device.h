#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "runtime/sound/glib_sound_buffer.h"
#include "runtime/sound/ig_pcm_mem.h"
#include "runtime/sound/ig_pcm_stream.h"
#include "runtime/sound/sound_buffer_desc.h"

class IGWindow;
class GLibRootJob;

// The one sound output of the program: it makes sounds, keeps the global volume that
// every sound applies on top of its own, and a job tree of its own, updated by a 50 ms
// window timer, in which streamed sounds refill and fade.
class IGPcmDevice : public IUnknown {
public:
    [[nodiscard]] virtual GResult Init(IGWindow* window) = 0;
    [[nodiscard]] virtual GResult Term() = 0;
    [[nodiscard]] virtual GResult SetFormat(int32_t bitsPerSample, int32_t samplesPerSec, int32_t channels) = 0;
    [[nodiscard]] virtual GResult SetGlobalVolume(int32_t volume) = 0;
    virtual int32_t GetGlobalVolume() = 0;
    // Without an output, silent null sounds.
    [[nodiscard]] virtual GResult CreatePcmMem(ref_ptr<IGPcmMem>& out) = 0;
    [[nodiscard]] virtual GResult CreatePcmStream(ref_ptr<IGPcmStream>& out) = 0;
    [[nodiscard]] virtual GResult CreateSoundBuffer(const SoundBufferDesc& desc, ref_ptr<GLibSoundBuffer>& out) = 0;
    // Not counted for the caller.
    virtual GLibRootJob* GetJobRoot() = 0;
    // The live-sound registry: a sound the device made leaves it in its destructor.
    virtual void RemoveSound(IGPcmBase* sound) = 0;
};
