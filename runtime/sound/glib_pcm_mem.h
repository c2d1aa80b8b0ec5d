#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/sound/glib_sound_buffer.h"
#include "runtime/sound/ig_pcm_device.h"
#include "runtime/sound/ig_pcm_mem.h"

// A memory sound: the whole decoded file in one buffer with volume control only (no pan,
// no frequency change). Made by the device's CreatePcmMem.
class GLibPcmMem : public GLibUnknown<IGPcmMem> {
public:
    explicit GLibPcmMem(IGPcmDevice* device) : device_(device) {}
    ~GLibPcmMem() override;

    GResult Play(uint8_t loop) override;
    GResult Stop() override;
    GResult SetVolume(int32_t volume) override;
    GResult SetFrequency(int32_t hertz) override;
    GResult SetPan(int32_t pan) override;
    int32_t GetVolume() override { return volume_; }
    uint8_t IsPlaying() override;
    int32_t GetFrequency() override;
    int32_t GetPan() override { return pan_; }
    GResult GetLevel(GLibPcmLevel*) override { return kGOk; }

    GResult Load(IGStream* stream, IGPcmDecoder* decoder) override;
    GResult LoadPath(const char* path, IGPcmDecoder* decoder) override;
    GResult Unload() override;
    uint32_t GetSize() override { return size_; }
    GResult Duplicate(ref_ptr<IGPcmMem>& out) override;

private:
    // Makes the buffer and copies bytes into it; false leaves the sound unloaded.
    bool MakeBuffer(const WaveFormat& format, const uint8_t* bytes, uint32_t size);

    ref_ptr<IGPcmDevice> device_;
    ref_ptr<GLibSoundBuffer> buffer_;
    uint32_t size_ = 0;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
};
