#pragma once
#include <cstdint>
#include <string>

#include "director/effects/glib_sc_effect.h"
#include "foundation/time_counter.h"

// A sound effect ("se") or loop ("se_loop") of a continual effect: starts silent, fades
// in to its volume, plays, and on stop fades out from the volume reached and stops the
// sound. It keeps itself in the tree after the director lets go of it, so that the
// fade-out runs to its end; then it detaches itself.
class Effect_Se : public GLibScEffect {
public:
    enum State : int32_t { kIdle = 0, kStart = 2, kFadeIn = 3, kPlaying = 4, kStopping = 5, kFadeOut = 6 };

    Effect_Se();

    [[nodiscard]] GResult Setup(IGCDBNode* node, IGCDBNode* page) override;
    void OnAttach() override;
    void Process() override;
    void Terminate() override;

    void SetFadeOutTime(int32_t ms) { fadeOutTime_ = ms; }
    int32_t GetState() const { return clock_.GetState(); }
    int32_t GetHandle() const { return handle_; }

private:
    // Notes the handle in the effect's node of the current page, where an auto-mute finds it.
    void PublishHandle(int32_t handle);
    void FadeIn(int32_t t);
    void FadeOut(int32_t t);
    void Finish();

    std::string path_;
    std::string continualName_;
    GLibTimeCounter clock_;
    int32_t volume_ = 0;
    int32_t currentVolume_ = 0;
    int32_t fadeInTime_ = 0;
    int32_t fadeOutTime_ = 1000;
    bool loop_ = false;
    int32_t handle_ = -1;
    bool stopRequested_ = false;
};
