#include "game/history/history_screen.h"

#include <cstdint>

#include "director/director/glib_sc_director.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "foundation/scope_exit.h"
#include "game/history/histoy_screen_job.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "ui/screen_fade.h"
#include "runtime/frame_waits.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_cross_fade.h"

namespace {

constexpr int32_t kDimKey = 890;
constexpr int32_t kScreenKey = 900;
// Above the scene fader's effector (10000): the pictures rebuilt behind the screen fade
// without the screen fading with them.
constexpr int32_t kAboveFaderKey = 10001;
// Below the message window: what the screen's own effector shows is the game beneath.
constexpr int32_t kEffectorKey = 5;
constexpr int32_t kScreenFadeMs = 300;
constexpr int32_t kReplayFadeMs = 200;
constexpr char kDimPicture[] = "pic/parts/frame/his_gray.pgx";

IGFaderPlugin* CrossFade() { return new SfCrossFade(kEaseSineInOut); }

class HistoryScreen {
public:
    HistoryScreen(GLibScDirector& director, IGCDBNode* history, GLibRootJob& root)
        : director_(director), player_(*director.GetPlayer()), history_(history), root_(root) {}

    void Run() {
        // A quit from a frame step must not leave the screen up or the game's windows,
        // stands and pictures as the history left them.
        const ScopeExit leave([&] {
            if (open_) PutBack();
            SetActive(false);
        });
        Open();
        const bool replay = FindCDBString(player_.GetGlobalCDB(), "config/history/screen_replay") == "enable";
        if (replay) {
            PrepareFade();
            if (savedStands_) savedStands_->HideAll(true);
        }
        for (;;) {
            if (replay) FollowEntry();
            if (job_->IsCloseRequested()) break;
            PumpFrame();
        }
        Close();
    }

private:
    void SetActive(bool active) {
        (void)player_.GetLocalCDB()->GetLongData("/system/history/active")->SetValue(active);  // infallible
    }

    void Open() {
        SetActive(true);
        PumpFrame();
        PrepareFade();
        PumpFrame();
        textWindow_ = ref_ptr<GLibSprite>(director_.GetTextWindow());
        menuWindow_ = ref_ptr<GLibSprite>(director_.GetMenuWindow());
        textShown_ = textWindow_ && textWindow_->IsVisible();
        menuShown_ = menuWindow_ && menuWindow_->IsVisible();
        if (textWindow_) textWindow_->SetVisible(false);
        if (menuWindow_) menuWindow_->SetVisible(false);

        open_ = true;
        job_ = ref_ptr<HistoyScreenJob>(new HistoyScreenJob(&player_, history_));
        (void)root_.AddChild(job_.Get(), kScreenKey);  // infallible
        dim_ = NewSpriteBg();
        (void)dim_->SetImage(LoadInterfacePicture(kDimPicture).Get());  // infallible
        (void)root_.AddChild(dim_.Get(), kDimKey);  // infallible
        savedStands_ = ref_ptr<GLibStandMng>(director_.GetStandMng());
        stands_ = ref_ptr<GLibStandMng>(new GLibStandMng([] { return ref_ptr<GLibScLayer>(new GLibScLayer); }));
        director_.SetStandMng(stands_.Get());

        CrossFadeScreen(kScreenFadeMs);
        (void)root_.AddChild(job_.Get(), kAboveFaderKey);  // infallible
        if (GSucceeded(CreateInstance<GLibSpriteEffector>(kClassGLibSpriteEffector, effector_)) && effector_) {
            (void)job_->AddChild(effector_.Get(), kEffectorKey);  // infallible
            effector_->SetActive(true);
            Hold(true);
        }
    }

    void Hold(bool hold) {
        if (effector_) effector_->SetFreeze(hold);
    }

    // Rebuilds the pictures behind the screen when the entry shown has others than the
    // entry last rebuilt. Nothing to weigh while the same entry stays shown.
    void FollowEntry() {
        IGCDBNode* entry = job_->GetCurrentEntry();
        if (!entry || entry == last_.Get()) return;
        stands_->ResetFadeMode();
        stands_->SetFadeMode("history");
        const bool same = last_ && FindCDBLong(last_.Get(), "exec_ptr/line") == FindCDBLong(entry, "exec_ptr/line") &&
                          director_.DiffPlane(entry, last_.Get()) == 0;
        if (!same) Rebuild(entry);
        last_ = ref_ptr<IGCDBNode>(entry);
    }

    void Rebuild(IGCDBNode* entry) {
        Hold(false);
        PumpFrames(2);
        PrepareFade();
        (void)director_.RestorePlane(entry);  // infallible
        stands_->StartMoves();
        PumpFrame();
        StartFader(CrossFade(), kReplayFadeMs);
        while (IsSceneFading()) {
            PumpFrame();
            if (job_->IsCloseRequested()) {
                EndFade();
                Hold(true);
                PumpFrames(2);
                break;
            }
        }
        Hold(true);
        PumpFrame();
    }

    void Close() {
        PumpFrame();
        if (effector_) {
            Hold(false);
            effector_->SetActive(false);
        }
        (void)root_.AddChild(job_.Get(), kScreenKey);  // infallible
        PumpFrames(2);
        PrepareFade();
        PutBack();
        CrossFadeScreen(kScreenFadeMs);
    }

    // The game as it was: the screen gone, the stands of the story back, the current
    // page's pictures rebuilt and the windows shown as they were.
    void PutBack() {
        open_ = false;
        (void)job_->Detach();  // infallible
        (void)dim_->Detach();  // infallible
        // The story's stands come back before the rebuild, so that the page's stands are
        // placed among them and not among the replay's, which go now.
        director_.SetStandMng(savedStands_.Get());
        stands_->Reset();
        (void)stands_->Detach();  // infallible
        if (IGCDBNode* page = player_.GetPageNode()) (void)director_.RestorePlane(page);  // infallible
        if (textWindow_) textWindow_->SetVisible(textShown_);
        if (menuWindow_) menuWindow_->SetVisible(menuShown_);
        if (savedStands_) savedStands_->HideAll(false);
    }

    GLibScDirector& director_;
    IGScPlayer& player_;
    IGCDBNode* history_;
    GLibRootJob& root_;
    bool open_ = false;
    ref_ptr<HistoyScreenJob> job_;
    ref_ptr<GLibSpriteBg> dim_;
    ref_ptr<GLibSpriteEffector> effector_;
    ref_ptr<GLibSprite> textWindow_;
    ref_ptr<GLibSprite> menuWindow_;
    bool textShown_ = false;
    bool menuShown_ = false;
    ref_ptr<GLibStandMng> savedStands_;
    ref_ptr<GLibStandMng> stands_;
    ref_ptr<IGCDBNode> last_;
};

}  // namespace

[[nodiscard]] GResult RunHistoryScreen(GLibScDirector& director, IGCDBNode* history) {
    GLibRootJob* root = AppRootJob();
    // A history without entries still opens, on an empty window that closes as usual.
    if (!root || !director.GetPlayer()) return kGOk;
    HistoryScreen(director, history, *root).Run();
    return kGOk;
}
