/*
 * Plays one page from its effects to its clean-up. ShowPage reads the wait mode, runs the effect
 * line, changes the picture in ChangePlane, starts music, voice and text, waits in WaitPage and
 * settles what still runs in FinishPage. ChangePlane chooses the way to the new picture from the
 * skip level, the page's fade settings and the mask of DiffPlane. Where a transition is used,
 * PrepareFade has to come before BuildPlane, because it captures the old picture. The steps share
 * waitMode_, the stand manager and the text window.
 */
#include <exception>
#include <string>

#include "director/director/director_messages.h"
#include "director/director/director_scene_pictures.h"
#include "director/director/glib_sc_director.h"
#include "director/director/scene_transition.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/scope_exit.h"
#include "runtime/frame_waits.h"
#include "runtime/sound/ig_music_mng.h"
#include "scenario/cdb_read.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_cross_fade.h"

namespace {

// Layers fade by themselves over this time on dynamic pages, and the text window fades
// in over it before a text.
constexpr int32_t kPageFadeMs = 700;
// Used by FinishPage, so a voice cut short by the end of the page fades and does not break off.
constexpr int32_t kVoiceFadeOutMs = 300;

}  // namespace

void GLibScDirector::ReadWaitMode(IGCDBNode* page) {
    waitMode_ = ReadPageWaitMode(page, player_->GetGlobalCDB(), player_->GetSystemCDB());
}

// Returns what WaitPage decided, after the page has been settled.
GLIB_SC_SEQ_RESULT GLibScDirector::ShowPage() {
    standMng_->ResetFadeMode();
    // A first reading, so that waitMode_ already belongs to this page while its effects run.
    ReadWaitMode(player_->GetPageNode());
    (void)StartPageEffects(player_->GetPageNode());  // best-effort
    // The effect line may have changed the page's settings.
    IGCDBNode* page = player_->GetPageNode();
    IGCDBNode* prev = player_->GetPrevPageNode();
    ReadWaitMode(page);
    const std::string text = FindCDBString(page, "text/text");
    // The page is shown even when the history cannot keep it.
    if (!text.empty() && GFailed(player_->AddHistory(page, waitMode_.pageMode)))
        GetSystemLog().Print("history: a page text cannot be kept in the history");
    // Read after the effects, which may have set it.
    const bool hide = FindCDBLong(page, "page_setting/window/hide") != 0;
    // A page without this setting gets 1, the transition that does not hold up the text. A 0
    // written in the page is kept.
    if (!IGCDBNode::FindLongData(page, "page_setting/scene_fade/nonwait"))
        (void)page->GetLongData("page_setting/scene_fade/nonwait")->SetValue(1);  // infallible
    standMng_->ChooseFadeMode(prev, page);

    // A quit leaving the page puts the text window back in its place (the raise) and
    // lets go of a running transition's effector.
    TextWindowRaise raise(*this);
    // Comparing counts tells an exception thrown in this function from one already under way at
    // entry. On a normal return the fader is left alone, as FinishPage has dealt with it. This
    // guard is declared after raise, so on a quit the fader stops before the window goes back.
    const int exceptions = std::uncaught_exceptions();
    const ScopeExit stopFader([exceptions] {
        if (std::uncaught_exceptions() > exceptions) StopSceneFader();
    });
    ChangePlane(page, prev, hide, raise);
    (void)UpdatePageMusic(page, prev);  // infallible

    // Level 3 silences the voice on every page, level 2 just on pages outside page mode.
    const int32_t skip = GetEffectiveSkipLevel();
    const std::string voices = FindCDBString(page, "text/voice");
    // A page passed by skipping plays no voice.
    if ((waitMode_.pageMode || skip < 2) && skip < 3 && !voices.empty()) {
        voiceMng_->LoadVoices(voices.c_str(), FindCDBString(page, "text/true_name").c_str(),
                              FindCDBLong(page, "page_setting/voice_setting/volume"));
        voiceMng_->Play();
    }
    // Restarted after the picture change, so the time spent there is not counted.
    pageTimer_.Set(0, 0);
    if (!text.empty() && textWindow_) {
        // A page with text brings the window in even when its hide setting took it away in
        // ChangePlane.
        FadeTextWindow(false, kPageFadeMs);
        textWindow_->SetName(FindCDBString(page, "text/name").c_str(), FindCDBString(page, "text/true_name").c_str());
        textWindow_->SetText(text.c_str());
        (void)textWindow_->SetCommand("text_effect");  // infallible
        if (waitMode_.fastSkip && FindCDBString(player_->GetGlobalCDB(), "config/screen/text_speed") == "high")
            textWindow_->SkipCommand(3);
    }
    // The waiting time is worked out from the text, so a page without text keeps the value that
    // ReadWaitMode gave.
    if (!text.empty() && waitMode_.autoWaitEveryPage)
        waitMode_.autoWaitMs =
            AutoPlayWaitTime(text.c_str(), FindCDBLong(player_->GetGlobalCDB(), "config/avg/autoplay_speed"));

    const GLIB_SC_SEQ_RESULT result = WaitPage(text, raise);
    // The raised window goes back after FinishPage has ended a transition that may still run, and
    // one more frame shows the result.
    FinishPage();
    raise.Lower();
    PumpFrame();
    return result;
}

void GLibScDirector::ChangePlane(IGCDBNode* page, IGCDBNode* prev, bool hide, TextWindowRaise& raise) {
    // Fast skipping needs no capture and no transition: the plane, the window and the stands take
    // their final state at once.
    if (waitMode_.fastSkip && player_->GetSkipLevel() >= 2) {
        BuildPlane(page, prev, 0);
        FadeTextWindow(hide, 0);
        standMng_->StartMoves();
        standMng_->FinishMoves(2);
        return;
    }
    // Here the layers fade by themselves, so neither a capture nor SceneTransition is needed.
    if (FindCDBLong(page, "page_setting/scene_fade/dynamic") != 0) {
        BuildPlane(page, prev, kPageFadeMs);
        FadeTextWindow(hide, kPageFadeMs);
        // Stands that join or leave come in and go as on any other page.
        MoveStands();
        return;
    }
    // Taken before BuildPlane and FadeTextWindow, because it compares the page with the window as
    // it is now.
    const uint32_t mask = DiffPlane(page, prev);
    const bool nonwait = FindCDBLong(page, "page_setting/scene_fade/nonwait") != 0;
    // The waiting way: the window changes at once after the capture, so its change is part of the
    // transition, and the stands are put at the end of their moves before it starts.
    if (mask != 0 && !nonwait) {
        PrepareFade();
        PumpFrame();
        BuildPlane(page, prev, 0);
        FadeTextWindow(hide, 0);
        standMng_->StartMoves();
        standMng_->FinishMoves(3);
        PumpFrame();
        (void)SceneTransition(page, mask);  // best-effort
        (void)ZoomPlane(page, prev);  // best-effort
    } else if (mask != 0) {
        // The way that does not wait: the window fades on its own and is raised before the
        // capture, so that it can be used while the transition below it still runs.
        FadeTextWindow(hide, kPageFadeMs);
        DebugOutput(std::string(kMsgRaiseTextWindow) + "\n");
        raise.Raise(kRaisedTextWindowKey);
        PumpFrame();
        PrepareFade();
        PumpFrame();
        BuildPlane(page, prev, 0);
        PumpFrame();
        (void)SceneTransition(page, mask);  // best-effort
        (void)ZoomPlane(page, prev);  // best-effort
    } else {
        // Nothing changed: the capture is committed at once.
        PrepareFade();
        // Still needed with an empty mask, since BuildPlane renews the overlay on pages that have
        // one.
        BuildPlane(page, prev, 0);
        RunFader(ref_ptr<IGFaderPlugin>(new SfCrossFade(4)).Get(), 0);
    }
    MoveStands();
}

void GLibScDirector::MoveStands() {
    standMng_->StartMoves();
    const int32_t level = standMng_->GetMoveWaitLevel();
    // With a level of 2 the page waits for the stands at skip level 1 and goes on at 2.
    if (level > 0) {
        while (standMng_->IsMoving() && player_->GetSkipLevel() < level) PumpFrame();
    }
    // The wait holds for one page. Moves still running here are ended by FinishPage.
    standMng_->SetMoveWaitLevel(0);
    PumpFrame();
}

// Brings whatever is still running to its end state, so that the next page starts from a settled
// scene.
void GLibScDirector::FinishPage() {
    if (textWindow_) textWindow_->SetWaitCursorVisible(false);
    if (IsSceneFading()) EndFade();
    if (textWindow_) textWindow_->SkipCommand(3);
    standMng_->FinishMoves(1);
    FinishLayerFades();
    standMng_->FinishFades();
    // Shows the finished state before the thumbnail is captured from it.
    PumpFrame();
    // A page left before it settled keeps its finished picture.
    (void)player_->CapturePendingThumbnail();  // infallible
    voiceMng_->Stop(kVoiceFadeOutMs);
    musicMng_->FinishRamp();
    // Outside page mode the text stays in the window after the page ends.
    if (waitMode_.pageMode && textWindow_) textWindow_->ClearText();
}

GResult GLibScDirector::SceneTransition(IGCDBNode* page, uint32_t mask) {
    DirectorScenePictures pictures(*this);
    RunSceneTransition(page, player_->GetPrevPageNode(), mask,
                       FindCDBString(player_->GetGlobalCDB(), "config/screen/screen_effect"), pictures);
    return kGOk;
}

// Compares the track numbers of both pages and changes the music just where they differ.
GResult GLibScDirector::UpdatePageMusic(IGCDBNode* page, IGCDBNode* prev) {
    const int32_t no = FindCDBLong(page, "music/no");
    // Without a previous page the number is -1, which differs from 0 as well. A first page without
    // music therefore stops whatever is playing.
    const int32_t prevNo = prev ? FindCDBLong(prev, "music/no") : -1;
    const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng);
    const int32_t fadeOut = FindCDBLong(page, "page_setting/music_fade/fadeout_time");
    const int32_t volume = FindCDBLong(page, "music/volume");
    // The same track plays on without a restart, and at most its volume moves to the new value.
    if (no == prevNo) {
        if (no != 0 && prev && FindCDBLong(prev, "music/volume") != volume)
            musicMng_->RampVolume(FindCDBLong(prev, "music/volume"), volume,
                                  FindCDBLong(page, "page_setting/music_fade/volchange_time"));
        return kGOk;
    }
    // A number that the table does not know gives no entry and stops the music, just as 0 does.
    IGCDBNode* entry =
        no != 0 ? player_->GetTableCDB()->GetNode(("music/" + std::to_string(no)).c_str()) : nullptr;
    if (!entry) {
        if (music && (no != 0 || prevNo != 0)) (void)music->Stop(fadeOut);  // best-effort
        return kGOk;
    }
    // 0 counts as not set, so the table's start_pos is used then.
    int32_t from = FindCDBLong(page, "music/from");
    if (from == 0) from = FindCDBLong(entry, "start_pos");
    if (music)
        (void)music->PlayFile(("music/" + FindCDBString(entry, "filename")).c_str(), FindCDBLong(entry, "loop") != 0,
                              FindCDBLong(page, "page_setting/music_fade/fadein_time"), fadeOut,
                              from);  // best-effort
    // The new track starts at the page's volume.
    musicMng_->RampVolume(volume, volume, 0);
    return kGOk;
}
