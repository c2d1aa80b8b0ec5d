#include <string>

#include "director/director/glib_sc_director.h"
#include "director/history/hisotry_text_job.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "foundation/scope_exit.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"
#include "scenario/cdb_read.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_cross_fade.h"

namespace {

constexpr int32_t kScreenKey = 900;
// Above the scene fader's effector (10000): later transitions happen behind the screen.
constexpr int32_t kAboveFaderKey = 10001;
// Between the background picture and everything else of the screen.
constexpr int32_t kEffectorKey = 5;
constexpr int32_t kOpenFadeMs = 700;
constexpr int32_t kCloseFadeMs = 500;
constexpr int32_t kReplayFadeMs = 500;
// The text window stays hidden under the screen, so its visibility is no change of pictures.
constexpr uint32_t kWindowChange = 0x08;

// Shows the pictures of the entry being read behind the screen, cross-fading each time
// the scroll comes to rest on an entry whose pictures differ from the last shown.
class ScreenReplay {
public:
    ScreenReplay(GLibScDirector& director, HisotryTextJob& job, IGCDBNode* history, GLibSpriteEffector* effector)
        : director_(director), job_(job), history_(history), effector_(effector) {}

    void Run() {
        for (;;) {
            if (job_.GetSettleTime() > 0 && job_.GetCurrent() != lastIndex_) Follow(job_.GetCurrent());
            if (job_.IsDone()) break;
            PumpFrame();
        }
        PumpFrame();
    }

private:
    void Follow(int32_t index) {
        lastIndex_ = index;
        IGCDBNode* entry = history_->GetNode(("history/" + std::to_string(index)).c_str());
        if (!entry) return;
        if (!last_ || (director_.DiffPlane(entry, last_.Get()) & ~kWindowChange) != 0) CrossFadeTo(entry);
        last_ = ref_ptr<IGCDBNode>(entry);
    }

    void CrossFadeTo(IGCDBNode* entry) {
        Freeze(false);
        PumpFrame();
        PrepareFade();
        (void)director_.RestorePlane(entry);  // best-effort
        PumpFrame();
        ref_ptr<SfCrossFade> fade(new SfCrossFade(kEaseSineInOut));
        StartFader(fade.Get(), kReplayFadeMs);
        while (IsSceneFading()) {
            PumpFrame();
            if (job_.IsDone()) {
                EndFade();
                PumpFrame();
                Freeze(true);
                PumpFrames(2);
                break;
            }
        }
        Freeze(true);
        PumpFrame();
    }

    void Freeze(bool freeze) {
        if (effector_) effector_->SetFreeze(freeze);
    }

    GLibScDirector& director_;
    HisotryTextJob& job_;
    IGCDBNode* history_;
    GLibSpriteEffector* effector_;
    ref_ptr<IGCDBNode> last_;
    int32_t lastIndex_ = -1;
};

}  // namespace

GResult GLibScDirector::ShowHistory(IGCDBNode* history, int32_t) {
    const ref_ptr<GLibRootJob> rootJob = FindInstance<GLibRootJob>(kInstanceRootJob);
    if (!player_ || !rootJob || HisotryTextJob::CountEntries(history) == 0) return kGOk;
    const ref_ptr<HisotryTextJob> job(new HisotryTextJob(player_.Get(), history));
    if (job->GetTextArea().IsEmpty()) return kGOk;

    GLibScTextWindow* text = GetTextWindow();
    GLibScMenuWindow* menu = GetMenuWindow();
    const bool textShown = text && text->IsVisible();
    const bool menuShown = menu && menu->IsVisible();
    const auto showWindows = [&] {
        // As they were: a page that hid its text window keeps it hidden.
        if (text) text->SetVisible(textShown);
        if (menu) menu->SetVisible(menuShown);
    };
    PrepareFade();
    PumpFrame();
    if (text) text->SetVisible(false);
    if (menu) menu->SetVisible(false);

    bool open = true;
    // A quit from a frame step must not leave the screen up or the windows hidden.
    const ScopeExit close([&] {
        if (open) (void)job->Detach();  // infallible
        showWindows();
    });
    (void)rootJob->AddChild(job.Get(), kScreenKey);  // infallible
    RunFader(new SfCrossFade(kEaseSineInOut), kOpenFadeMs);
    (void)rootJob->AddChild(job.Get(), kAboveFaderKey);  // infallible

    ref_ptr<GLibSpriteEffector> effector;
    if (GFailed(CreateInstance<GLibSpriteEffector>(kClassGLibSpriteEffector, effector))) effector.Release();
    if (effector) {
        (void)job->AddChild(effector.Get(), kEffectorKey);  // infallible
        effector->SetActive(true);
        effector->SetFreeze(true);
    }

    if (FindCDBString(player_->GetGlobalCDB(), "config/history/screen_replay") != "enable") {
        while (!job->IsDone()) PumpFrame();
        PumpFrame();
    } else {
        ScreenReplay(*this, *job, history, effector.Get()).Run();
    }

    if (effector) {
        effector->SetFreeze(false);
        effector->SetActive(false);
    }
    (void)rootJob->AddChild(job.Get(), kScreenKey);  // infallible
    PumpFrame();
    PrepareFade();
    (void)job->Detach();  // infallible
    open = false;

    (void)RestorePlane(player_->GetPageNode());  // best-effort
    showWindows();
    RunFader(new SfCrossFade(kEaseSineInOut), kCloseFadeMs);
    return kGOk;
}
