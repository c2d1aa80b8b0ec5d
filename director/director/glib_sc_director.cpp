#include "director/director/glib_sc_director.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <exception>

#include "director/director/glib_sc_director_manager_job.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "foundation/error_report.h"
#include "foundation/scope_exit.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_app.h"
#include "scenario/build_mode.h"
#include "scenario/cdb_read.h"

namespace {

ref_ptr<GLibRootJob> RootJob() { return FindInstance<GLibRootJob>(kInstanceRootJob); }

// The named layers every page uses, with their places among the root sprite's children.
struct PageLayer {
    const char* name;
    int32_t priority;
};
constexpr PageLayer kPageLayers[] = {{"bg", 0}, {"cg", 12}, {"ov", 15}};

}  // namespace

GLibScDirector::GLibScDirector() = default;

GLibScDirector::~GLibScDirector() {
    // The stand manager's layers and the windows hang under the root sprite; let go of
    // the tree before the members go.
    if (root_) (void)root_->Detach();  // infallible
}

GResult GLibScDirector::Start() {
    // A director made before the application's clock existed times its pages from now on.
    pageTimer_ = GLibTimeCounter();
    PumpFrame();
    if (root_) (void)root_->Detach();  // infallible
    root_ = ref_ptr<GLibSprite>(new GLibSprite);
    if (const ref_ptr<GLibRootJob> rootJob = RootJob()) (void)rootJob->AddChild(root_.Get(), 0);  // infallible
    if (managerJob_) (void)managerJob_->Detach();  // infallible
    managerJob_ = ref_ptr<ManagerJob>(new ManagerJob(this));
    (void)root_->AddChild(managerJob_.Get(), 0);  // infallible
    PumpFrame();
    // Without its layers no page can be shown: the director does not run.
    if (const GResult started = OnStart(); GFailed(started)) return started;
    running_ = true;
    return kGOk;
}

GResult GLibScDirector::Stop() {
    if (managerJob_) (void)managerJob_->Detach();  // infallible
    managerJob_.Release();
    running_ = false;
    const GResult stopped = OnStop();
    // The director keeps its root sprite, so a later Start finds what it replaces.
    if (root_) (void)root_->Detach();  // infallible
    return stopped;
}

GResult GLibScDirector::Init(IGScPlayer* player) {
    player_ = ref_ptr<IGScPlayer>(player);
    voiceMng_ = ref_ptr<GLibScVoiceMng>(new GLibScVoiceMng(player));
    musicMng_ = ref_ptr<GLibScMusicMng>(new GLibScMusicMng);
    if (const ref_ptr<GLibRootJob> rootJob = RootJob()) (void)rootJob->AddChild(musicMng_.Get(), 0);  // infallible
    SetStandMng(new GLibStandMng([] { return ref_ptr<GLibScLayer>(new GLibScLayer); }));
    standMng_->Reset();
    standMng_->SetFadeMode("stmove");

    RegisterRequest("win_hide", &GLibScDirector::OnWinHide);
    RegisterRequest("quit", &GLibScDirector::OnQuit, GLibScRequestKind::kMayEndRun);
    RegisterRequest("skip_to_menu", &GLibScDirector::OnSkipToMenu);
    RegisterRequest("autoplay", &GLibScDirector::OnAutoplay);
    RegisterRequest("autoplay_begin", &GLibScDirector::OnAutoplayBegin);
    RegisterRequest("autoplay_end", &GLibScDirector::OnAutoplayEnd);
    RegisterRequest("history", &GLibScDirector::OnHistory);
    RegisterRequest("mute", &GLibScDirector::OnMute);
    // The test save writes a fixed file in the game folder: an author's tool only.
    if constexpr (kDevelopmentBuild) {
        RegisterRequest("savetest", &GLibScDirector::OnSaveTest);
        RegisterRequest("loadtest", &GLibScDirector::OnLoadTest, GLibScRequestKind::kMayEndRun);
    }
    return kGOk;
}

void GLibScDirector::RegisterRequest(const char* name, Handler handler, GLibScRequestKind kind) {
    // A pointer to a virtual member calls the override, so a game's handler is what runs.
    ref_ptr<GLibScRequestProc> proc(
        new GLibClassCallBackProc_mr3<GLibScDirector, GLIB_SC_SEQ_RESULT, const char*, const char*, IGScPlayer*>(
            this, handler));
    if (GFailed(player_->RegisterRequestProc(name, proc.Get(), kind)))
        GetSystemLog().Print("director: the request \"%s\" cannot be registered", name);
}

GResult GLibScDirector::Term() {
    voiceMng_.Release();
    if (musicMng_) (void)musicMng_->Detach();  // infallible
    musicMng_.Release();
    if (standMng_) {
        standMng_->Reset();
        (void)standMng_->Detach();  // infallible
    }
    standMng_.Release();
    player_.Release();
    return kGOk;
}

GResult GLibScDirector::WriteSaveInfo(IGCDBNode*) { return kGOk; }
GResult GLibScDirector::OnEnterLabel(const char*) { return kGOk; }
GLIB_SC_SEQ_RESULT GLibScDirector::ExecGameCommand(IGCDBNode*) { return GLIB_SC_SEQ_CONTINUE; }
GResult GLibScDirector::RefreshTextWindow() { return kGOk; }

GResult GLibScDirector::OnStart() {
    for (const PageLayer& layer : kPageLayers)
        if (const GResult created = CreateLayer(layer.name, layer.priority); GFailed(created)) return created;
    return kGOk;
}

GResult GLibScDirector::OnStop() {
    GResult result = kGOk;
    for (const PageLayer& layer : kPageLayers)
        if (const GResult removed = RemoveLayer(layer.name); GFailed(removed)) result = removed;
    return result;
}

GResult GLibScDirector::SetTextWindow(GLibScTextWindow* window) {
    if (!window && textWindow_) (void)textWindow_->Detach();  // infallible
    textWindow_ = ref_ptr<GLibScTextWindow>(window);
    if (window && root_) (void)root_->AddChild(window, kTextWindowKey);  // infallible
    return kGOk;
}

GResult GLibScDirector::SetMenuWindow(GLibScMenuWindow* window) {
    if (!window && menuWindow_) (void)menuWindow_->Detach();  // infallible
    menuWindow_ = ref_ptr<GLibScMenuWindow>(window);
    return kGOk;
}

void GLibScDirector::SetStandMng(GLibStandMng* stands) {
    standMng_ = ref_ptr<GLibStandMng>(stands);
    if (stands && root_) (void)root_->AddChild(stands, 0);  // infallible
}

void GLibScDirector::LowerTextWindow() {
    if (textWindow_ && root_) (void)root_->AddChild(textWindow_.Get(), kTextWindowKey);  // infallible
}

int32_t GLibScDirector::GetEffectiveSkipLevel() {
    const int32_t level = player_ ? player_->GetSkipLevel() : 0;
    return std::min(waitMode_.skipLevelCap, level);
}

void GLibScDirector::ScriptError(const char* format, ...) {
    // The whole text: overflow reports quote long page texts, and a cut could split a
    // double-byte character.
    va_list args;
    va_start(args, format);
    const std::string text = FormatToStringV(format, args);
    va_end(args);
    if (player_) (void)player_->ScriptErrorLog(text.c_str());  // best-effort
}

GLIB_SC_SEQ_RESULT GLibScDirector::OpenMenuWindow(IGCDBNode* menu) {
    IGCDBNode* page = player_->GetPageNode();
    if (FindCDBLong(page, "/exec_ptr/lineno") != FindCDBLong(player_->GetLocalCDB(), "/autosave/lastload_lineno") &&
        FindCDBLong(player_->GetSystemCDB(), kMemoryReplayMark) == 0)
        (void)player_->SaveRotating("autosave");  // logged
    GLibScMenuWindow* window = menuWindow_.Get();
    if (!window) return GLIB_SC_SEQ_ERROR;
    if (GFailed(window->SetMenu(menu))) return GLIB_SC_SEQ_ERROR;
    (void)root_->AddChild(window, kMenuWindowKey);  // infallible
    // A quit passing through leaves no menu on the screen.
    bool open = true;
    const ScopeExit close([&] {
        if (!open) return;
        (void)window->Detach();  // infallible
        if (std::uncaught_exceptions() == 0) return;
        try {
            PumpFrame();
        } catch (const GLibAppQuitException&) {
        }
    });
    window->RunCommandToEnd("open");
    // The open menu is the picture of a save made at it.
    (void)player_->CapturePendingThumbnail();  // infallible
    GLIB_SC_SEQ_RESULT result = GLIB_SC_SEQ_CONTINUE;
    while (!window->IsDecided()) {
        if (player_->DispatchRequest() == GLIB_SC_SEQ_EXIT) {
            result = GLIB_SC_SEQ_EXIT;
            break;
        }
        PumpFrame();
    }
    window->RunCommandToEnd("close");
    (void)window->Detach();  // infallible
    open = false;
    PumpFrame();
    return result;
}

void GLibScDirector::FadeTextWindow(bool hide, int32_t durationMs) {
    GLibScTextWindow* window = textWindow_.Get();
    if (!window || window->IsVisible() != hide) return;
    if (hide && durationMs == 0) {
        window->SetVisible(false);
        return;
    }
    if (durationMs > 0) {
        PumpFrame();
        GLibTimeCounter clock;
        clock.Set(0, 0);
        for (int32_t t = clock.GetTime(); t < durationMs; t = clock.GetTime()) {
            const int32_t shown = EaseInt(kEaseQuadOut, durationMs, t, 0, 255);
            window->SetVisible(true);
            window->SetAlpha(uint8_t(hide ? 255 - shown : shown));
            PumpFrame();
        }
        if (hide) {
            window->SetAlpha(0);
            PumpFrame();
            window->SetVisible(false);
            return;
        }
        PumpFrame();
    }
    window->SetVisible(true);
    window->SetAlpha(255);
}
