/*
 * Ties sound playback to the application window: it opens the output, hands out sounds, and lets a
 * window timer drive the job tree in which streams refill. Until Init has opened an output, the
 * create calls give null sounds and CreateSoundBuffer fails. The registry holds plain pointers and
 * so keeps no sound alive; memory and streamed sounds take themselves out in their destructors.
 * Term stops the sounds and takes down jobs, timer and output, after which Init may be called
 * again.
 */
#include "runtime/sound/glib_pcm_device.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "platform/platform.h"
#include "platform/window_messages.h"
#include "runtime/glib_window.h"
#include "runtime/sound/glib_null_pcm.h"
#include "runtime/sound/glib_pcm_mem.h"
#include "runtime/sound/glib_pcm_stream.h"

namespace {
constexpr uint32_t kTimerPeriodMs = 50;
}  // namespace

// Term comes first because it still needs window_ and callback_ to unhook the timer handler.
GLibPcmDevice::~GLibPcmDevice() {
    (void)Term();  // teardown
    sounds_.clear();
    callback_.Release();
    window_.Release();
}

GResult GLibPcmDevice::Init(IGWindow* window) {
    (void)Term();  // infallible
    window_ = ref_ptr<IGWindow>(window);
    output_ = ref_ptr<GLibSoundOutput>(new GLibSoundOutput);
    // Without a sink the device runs on, silent: timer and job tree stay in place.
    if (!output_->StartPrimary()) {
        GetSystemLog().Print("sound: there is no sound device; the player plays silently");
        (void)Term();  // infallible
    }
    if (window_) {
        callback_ = MakeCallBackProc_mr5(&GLibPcmDevice::OnWindowMessage, this);
        (void)window_->AddCallback(callback_);  // infallible
        timerWindow_ = window_->GetHwnd();
        if (timerWindow_) {
            platform::GetPlatform().GetPump().SetTimer(timerWindow_, timerId_, kTimerPeriodMs);
            timerRunning_ = true;
        }
    }
    // Init succeeds without a root too; the timer handler and PlayEx both test for a null one.
    if (GFailed(CreateInstance(kClassGLibRootJob, root_))) root_.Release();
    return kGOk;
}

GResult GLibPcmDevice::Term() {
    // Copied: a sound's Stop may end it, and a memory sound's owner may drop it.
    const std::set<IGPcmBase*> live = sounds_;
    // Membership is tested again before each call: a sound destroyed by an earlier Stop has erased
    // itself, and its copied pointer is dead.
    for (IGPcmBase* sound : live)
        if (sounds_.count(sound)) (void)sound->Stop();  // teardown
    if (root_) {
        // The jobs leave the tree properly first, so none keeps a link to a dead root.
        (void)root_->DetachAllChildren();  // teardown
        root_.Release();
    }
    if (timerRunning_) {
        platform::GetPlatform().GetPump().KillTimer(timerWindow_, timerId_);
        timerRunning_ = false;
    }
    if (window_ && callback_) (void)window_->RemoveCallback(callback_.Get());  // teardown
    output_.Release();
    return kGOk;
}

GResult GLibPcmDevice::SetGlobalVolume(int32_t volume) {
    if (volume == globalVolume_) return kGOk;
    globalVolume_ = volume;
    const std::set<IGPcmBase*> live = sounds_;
    // Each sound gets its own volume again: a memory sound mixes it with the new global value at
    // once, while a stream only stores it and picks up the global value on its next tick.
    for (IGPcmBase* sound : live) (void)sound->SetVolume(sound->GetVolume());  // best-effort
    return kGOk;
}

GResult GLibPcmDevice::CreatePcmMem(ref_ptr<IGPcmMem>& out) {
    if (!output_) {
        out = ref_ptr<IGPcmMem>(new GLibNullPcmMem);
        return kGOk;
    }
    auto* sound = new GLibPcmMem(this);
    sounds_.insert(sound);
    out = ref_ptr<IGPcmMem>(sound);
    return kGOk;
}

GResult GLibPcmDevice::CreatePcmStream(ref_ptr<IGPcmStream>& out) {
    if (!output_) {
        out = ref_ptr<IGPcmStream>(new GLibNullPcmStream);
        return kGOk;
    }
    auto* sound = new GLibPcmStream(this);
    sounds_.insert(sound);
    out = ref_ptr<IGPcmStream>(sound);
    return kGOk;
}

GResult GLibPcmDevice::CreateSoundBuffer(const SoundBufferDesc& desc, ref_ptr<GLibSoundBuffer>& out) {
    if (!output_) return kGFail;
    SoundBufferDesc software = desc;
    // Whatever the caller asked for, the static bit is cleared and the software bit set; both
    // kinds of sound pass the static bit.
    software.flags = (desc.flags & ~kSoundBufferStatic) | kSoundBufferSoftware;
    return output_->CreateSoundBuffer(software, out);
}

platform::LResult GLibPcmDevice::OnWindowMessage(GLibWindowHandle, uint32_t message, platform::WParam,
                                                 platform::LParam, GLibWindowCallbackInfo&) {
    if (message == win::WM_TIMER && root_) (void)root_->UpdateFrame();  // best-effort
    return 0;
}
