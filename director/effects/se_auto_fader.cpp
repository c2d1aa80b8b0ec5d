/*
 * Fades a running loop down while a given character speaks and back up afterwards. Setup compares
 * the page's speakers with the mode in force, which is kept as the clock's state, and only records
 * a request. Process sets the volume for the current ramp each frame and then starts the requested
 * one.
 */
#include "director/effects/se_auto_fader.h"

#include <cmath>

#include "director/effects/se_volume.h"
#include "director/sound/glib_sc_voice_mng.h"
#include "foundation/decimal_text.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/cdb_read.h"

GResult SEAutoFader::Setup(IGCDBNode* node, IGCDBNode* page) {
    if (!node) {
        (void)Detach();  // infallible
        return kGOk;
    }
    trueName_ = FindCDBString(node, "param/true_name");
    targetId_ = FindCDBString(node, "param/target_id");
    // The volume kept in the node serves when the loop is not listed on this page; otherwise the
    // loop's own value replaces it below.
    startVolume_ = node->GetLongData("usr/start_vol")->GetValue();
    // The loop comes back to its own volume, not to full volume.
    IGCDBNode* target = page ? page->GetNode(("effect/continual/" + targetId_).c_str()) : nullptr;
    if (target && !targetId_.empty()) {
        startVolume_ = ParseLeadingInt(FindCDBString(target, "param/vol"));
        (void)node->GetLongData("usr/start_vol")->SetValue(startVolume_);  // infallible
    }
    if (FindCDBLong(node, "sys/lifetime") == 0) currentVolume_ = startVolume_;

    bool speaking = false;
    for (const std::string& name : GLibScVoiceMng::SplitAtSigns(FindCDBString(page, "text/true_name").c_str()))
        speaking = speaking || name == trueName_;
    // A request is made only against the opposite mode, so further pages with the same speaker do
    // not restart the ramp.
    if (speaking && clock_.GetState() == kUnmute) requestedMode_ = kMute;
    if (!speaking && clock_.GetState() == kMute) requestedMode_ = kUnmute;
    return kGOk;
}

void SEAutoFader::Process() {
    if (!CurrentPage()) return;
    IGCDBNode* target = ContinualNode(targetId_);
    handle_ = target ? target->GetLongData("usr/ctrl_id")->GetValue() : -1;
    IGSeMng* se = SeManager();
    // Leaving here keeps requestedMode_ pending until the loop is playing.
    if (!se || !se->IsPlaying(handle_)) return;
    const int32_t v = VolumeNow(clock_.GetTime());
    (void)se->SetHandleVolume(handle_, v);  // best-effort
    if (requestedMode_ == kNone) return;
    clock_.Set(0, requestedMode_);
    requestedMode_ = kNone;
    // The new ramp starts from the volume just set, so a fade reversed halfway continues without a
    // jump.
    currentVolume_ = v;
}

int32_t SEAutoFader::VolumeNow(int32_t t) const {
    // The new volume's share rises smoothly from 0 to 1: t = 500 gives 0.5, so a mute from volume
    // 0 stands at about -3500 there.
    const float g = (1.0f + std::cos(kSePi * (1.0f - float(t) / float(kRampMs)))) / 2.0f;
    switch (clock_.GetState()) {
    case kUnmute:
        if (currentVolume_ == startVolume_ || t < 0) return currentVolume_;
        if (t >= kRampMs) return startVolume_;
        return int32_t((1.0f - g) * float(currentVolume_) + g * float(startVolume_));
    case kMute:
        if (currentVolume_ == kSeSilence || t >= kRampMs) return kSeSilence;
        if (t < 0) return currentVolume_;
        return int32_t((1.0f - g) * float(currentVolume_) - 7000.0f * g);
    default:
        return 0;
    }
}

void SEAutoFader::Terminate() {
    IGSeMng* se = GetHost() ? SeManager() : nullptr;
    // Gives the loop its own volume back, since an effect ending while muted would leave it
    // silent.
    if (se && se->IsPlaying(handle_)) (void)se->SetHandleVolume(handle_, startVolume_);  // best-effort
}
