#pragma once
#include <set>

#include "foundation/ref_ptr.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_window.h"
#include "runtime/sound/glib_sound_output.h"
#include "runtime/sound/ig_pcm_device.h"

// The sound device (class GUID kClassGLibPcmDevice). It owns the output, hands out
// memory and streamed sounds (silent null sounds while there is no output), keeps the
// global volume and the registry of live sounds, and a job tree of its own which a 50 ms
// timer on the application window updates: streamed sounds refill and fade there, on the
// main thread, whenever window messages are dispatched.
class GLibPcmDevice : public GLibUnknown<IGPcmDevice> {
public:
    ~GLibPcmDevice() override;

    [[nodiscard]] GResult Init(IGWindow* window) override;
    [[nodiscard]] GResult Term() override;
    // The mix is always 16-bit stereo at 44,100 Hz (the sink's format): nothing to set.
    [[nodiscard]] GResult SetFormat(int32_t, int32_t, int32_t) override { return kGOk; }
    [[nodiscard]] GResult SetGlobalVolume(int32_t volume) override;
    int32_t GetGlobalVolume() override { return globalVolume_; }
    [[nodiscard]] GResult CreatePcmMem(ref_ptr<IGPcmMem>& out) override;
    [[nodiscard]] GResult CreatePcmStream(ref_ptr<IGPcmStream>& out) override;
    [[nodiscard]] GResult CreateSoundBuffer(const SoundBufferDesc& desc, ref_ptr<GLibSoundBuffer>& out) override;
    GLibRootJob* GetJobRoot() override { return root_.Get(); }
    void RemoveSound(IGPcmBase* sound) override { sounds_.erase(sound); }

    bool HasOutput() const { return output_.IsValid(); }
    // The timer handler: a WM_TIMER updates the device's job tree.
    platform::LResult OnWindowMessage(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                      platform::LParam lParam, GLibWindowCallbackInfo& info);

private:
    ref_ptr<IGWindow> window_;
    ref_ptr<GLibSoundOutput> output_;
    ref_ptr<IGWindowCallback> callback_;
    // The window the timer was started on, to stop the same one.
    GLibWindowHandle timerWindow_ = nullptr;
    uint32_t timerId_ = 0;
    bool timerRunning_ = false;
    int32_t globalVolume_ = 0;
    std::set<IGPcmBase*> sounds_;
    ref_ptr<GLibRootJob> root_;
};
