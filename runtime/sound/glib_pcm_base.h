#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "runtime/sound/glib_sound_buffer.h"
#include "runtime/sound/ig_pcm_device.h"

// What memory and streamed sounds share: the device that made them, the buffer they play
// through once they have one, and the pan and frequency that go straight to that buffer.
template <class Interface>
class GLibPcmBase : public GLibUnknown<Interface> {
public:
    explicit GLibPcmBase(IGPcmDevice* device) : device_(device) {}

    [[nodiscard]] GResult SetFrequency(int32_t hertz) override {
        return buffer_ ? buffer_->SetFrequency(static_cast<uint32_t>(hertz)) : kGOk;
    }
    [[nodiscard]] GResult SetPan(int32_t pan) override {
        pan_ = pan;
        if (buffer_) (void)buffer_->SetPan(pan);  // best-effort
        return kGOk;
    }
    int32_t GetVolume() override { return volume_; }
    int32_t GetFrequency() override {
        uint32_t hertz = 0;
        if (buffer_) (void)buffer_->GetFrequency(&hertz);  // infallible
        return static_cast<int32_t>(hertz);
    }
    int32_t GetPan() override { return pan_; }

protected:
    ref_ptr<IGPcmDevice> device_;
    ref_ptr<GLibSoundBuffer> buffer_;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
};
