/*
 * Plays one sound through the sound manager as a state machine. Setup reads the node's parameters
 * and arms the clock with kStart; Process then acts on the current state, from the start through
 * fade-in and playing to the fade-out. A stop request only sets a flag, which Process picks up
 * while starting, fading in or playing. Each change of state resets the clock, so the time given
 * to FadeIn and FadeOut counts from the start of that fade.
 */
#include "director/effects/effect_se.h"

#include <cstring>

#include "director/effects/se_volume.h"
#include "foundation/decimal_text.h"
#include "foundation/safe_path.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/cdb_read.h"

Effect_Se::Effect_Se() { SetResident(); }

GResult Effect_Se::Setup(IGCDBNode* node, IGCDBNode*) {
    if (!node) {
        // A null node means stop. A sound under way has to fade first, so only the flag is set; an
        // idle effect leaves at once.
        if (clock_.GetState() != kIdle) stopRequested_ = true;
        else (void)Detach();  // infallible
        return kGOk;
    }
    const std::string command = FindCDBString(node, "command");
    IGSeMng* se = SeManager();
    // A loop that the manager does not report as playing is armed again below whatever its
    // lifetime, while a plain "se" is armed only at lifetime 0.
    const bool silentLoop = command == "se_loop" && !(se && se->IsPlaying(handle_));
    if (FindCDBLong(node, "sys/lifetime") == 0 || silentLoop) {
        path_ = "se/" + FindCDBString(node, "param/file");
        volume_ = ParseLeadingInt(FindCDBString(node, "param/vol"));
        fadeInTime_ = ParseLeadingInt(FindCDBString(node, "param/fadein"));
        fadeOutTime_ = ParseLeadingInt(FindCDBString(node, "param/fadeout"));
        loop_ = command == "se_loop";
        clock_.Set(0, kStart);
    }
    continualName_ = node->GetName();
    return kGOk;
}

void Effect_Se::OnAttach() {
    handle_ = -1;
    stopRequested_ = false;
}

void Effect_Se::Process() {
    const int32_t t = clock_.GetTime();
    switch (clock_.GetState()) {
    case kIdle:
        // Written on every idle pass, so the page's node does not keep the handle of a sound that
        // failed to start.
        PublishHandle(-1);
        break;
    case kStart: {
        IGSeMng* se = SeManager();
        handle_ = -1;
        // A sound that cannot play has nothing to fade: the effect waits idle, still
        // attached, so that a later page tries a loop again and the end of the continual
        // effect detaches it. A file name that would leave the sound folder is refused like
        // a missing file.
        if (!se || !IsContainedPath(path_) || GFailed(se->PlayFile(path_.c_str(), loop_, &handle_)) || handle_ < 0) {
            handle_ = -1;
            if (stopRequested_) Finish();  // already stopped: nothing will end it later
            else clock_.Set(0, kIdle);
            break;
        }
        (void)se->SetHandleVolume(handle_, kSeSilence);  // best-effort
        clock_.Set(0, kFadeIn);
        PublishHandle(handle_);
        break;
    }
    case kFadeIn:
        if (stopRequested_) clock_.Set(0, kStopping);
        else FadeIn(t);
        break;
    case kPlaying:
        if (stopRequested_) clock_.Set(0, kStopping);
        break;
    case kStopping:
        // Passing through kStopping costs one call and sets the clock to 0 again before the ramp
        // is first evaluated.
        clock_.Set(0, kFadeOut);
        break;
    case kFadeOut:
        FadeOut(t);
        break;
    default:
        break;
    }
}

void Effect_Se::FadeIn(int32_t t) {
    IGSeMng* se = SeManager();
    // With a fade-in time of 0 this test fails at t = 0, so the first call sets the full volume
    // and goes straight to kPlaying.
    if (t < fadeInTime_) {
        currentVolume_ = (volume_ == kSeSilence || t < 0) ? kSeSilence : SeRampIn(kSeSilence, volume_, t, fadeInTime_);
        if (se) (void)se->SetHandleVolume(handle_, currentVolume_);  // best-effort
        return;
    }
    currentVolume_ = volume_;
    if (se) (void)se->SetHandleVolume(handle_, volume_);  // best-effort
    clock_.Set(0, kPlaying);
}

void Effect_Se::FadeOut(int32_t t) {
    IGSeMng* se = SeManager();
    if (t < fadeOutTime_) {
        int32_t v = currentVolume_;
        // The ramp starts from the volume the fade-in reached. The result goes into v and not into
        // currentVolume_, because the starting point must stay fixed from one call to the next.
        if (currentVolume_ != kSeSilence && t >= 0) v = SeRampIn(currentVolume_, kSeSilence, t, fadeOutTime_);
        if (se) (void)se->SetHandleVolume(handle_, v);  // best-effort
        return;
    }
    currentVolume_ = kSeSilence;
    if (se) (void)se->SetHandleVolume(handle_, kSeSilence);  // best-effort
    Finish();
}

void Effect_Se::Finish() {
    clock_.Set(0, kIdle);
    (void)Detach();  // infallible
}

void Effect_Se::Terminate() {
    // A handle of -1 means that no sound was started, so there is nothing to stop.
    if (handle_ == -1) return;
    if (IGSeMng* se = SeManager()) (void)se->Stop(handle_);  // best-effort
}

void Effect_Se::PublishHandle(int32_t handle) {
    if (IGCDBNode* node = ContinualNode(continualName_)) (void)node->GetLongData("usr/ctrl_id")->SetValue(handle);  // infallible
}
