#pragma once
#include "runtime/sound/glib_pcm_base.h"
#include "runtime/sound/ig_pcm_mem.h"

// A memory sound: the whole decoded file in one buffer with volume control only (no pan,
// no frequency change). Made by the device's CreatePcmMem.
class GLibPcmMem : public GLibPcmBase<IGPcmMem> {
public:
    explicit GLibPcmMem(IGPcmDevice* device) : GLibPcmBase(device) {}
    ~GLibPcmMem() override;

    [[nodiscard]] GResult Play(uint8_t loop) override;
    [[nodiscard]] GResult Stop() override;
    [[nodiscard]] GResult SetVolume(int32_t volume) override;
    uint8_t IsPlaying() override;
    [[nodiscard]] GResult GetLevel(GLibPcmLevel*) override { return kGOk; }

    [[nodiscard]] GResult Load(IGStream* stream, IGPcmDecoder* decoder) override;
    [[nodiscard]] GResult LoadPath(const char* path, IGPcmDecoder* decoder) override;
    [[nodiscard]] GResult Unload() override;
    uint32_t GetSize() override { return size_; }
    [[nodiscard]] GResult Duplicate(ref_ptr<IGPcmMem>& out) override;

private:
    // Makes an empty buffer of that size and says so on the debug channel; the device's
    // failure leaves the sound unloaded.
    [[nodiscard]] GResult CreateBuffer(const WaveFormat& format, uint32_t size);
    // Copies bytes into the made buffer, silencing what they do not cover; false leaves the
    // sound unloaded.
    bool FillBuffer(const uint8_t* bytes, uint32_t size);

    uint32_t size_ = 0;
};
