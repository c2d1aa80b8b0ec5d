/*
 * Adds the game's windows, styles, chapter data and resume state to the engine director by
 * extending its hooks, mostly handing on to the base class. Two player pointers are in use: the
 * windows get the one from the constructor, since they are made in OnStart, while saving and label
 * handling ask GetPlayer() and cope with null. Entering a label stores the chapter title in the
 * local data, and WriteSaveInfo later copies the chapter node into the save.
 */
#include "game/director/avg_director.h"

#include "foundation/callback.h"
#include "foundation/error_report.h"
#include "foundation/mem_stream.h"
#include "foundation/sjis.h"
#include "game/director/exit_to_gallery.h"
#include "game/history/history_screen.h"
#include "game/menus/system_menus.h"
#include "game/requests/game_requests.h"
#include "runtime/frame_waits.h"
#include "scenario/cdb_read.h"

AvgDirector::AvgDirector(IGScPlayer* player) : windowsPlayer_(player) {}

GResult AvgDirector::Init(IGScPlayer* player) {
    if (const GResult result = GLibScDirector::Init(player); GFailed(result)) return result;
    // A virtual member, so that a derived director's handler is what runs.
    ref_ptr<GLibScRequestProc> system(
        new GLibClassCallBackProc_mr3<AvgDirector, GLIB_SC_SEQ_RESULT, const char*, const char*, IGScPlayer*>(
            this, &AvgDirector::OnSystem));
    (void)player->RegisterRequestProc("system", system.Get());  // infallible
    // Registered only after the base Init has succeeded, so a failed start leaves none of the
    // game's procedures behind from this call.
    RegisterGameRequests(player);

    // The first page needs the styles of the message window, in the player's font.
    (void)BuildTextStyle();  // infallible
    return kGOk;
}

GResult AvgDirector::Term() {
    // Must come before the base Term: the save needs the player and this director still joined.
    KeepResumeState();
    return GLibScDirector::Term();
}

void AvgDirector::KeepResumeState() {
    // Dropped first, so that each early return below leaves no state from an earlier run.
    resumeStream_.Release();
    IGScPlayer* player = GetPlayer();
    // A replay from the gallery has no game to go back to.
    if (!player || player->GetFlag("%memory%") != 0) return;
    // The exit code in the system data tells why the story ended; any other code means no return
    // is wanted, and no save is made.
    if (FindCDBString(player->GetSystemCDB(), "exit/code") != kExitToGallery) return;
    // Made while this director is still the player's, so the save carries its page and
    // chapter as a numbered slot's does.
    ref_ptr<GLibMemStream> state(new GLibMemStream());
    if (GFailed(player->SaveToStream(state.Get(), nullptr))) {
        GetSystemLog().Print("gallery: the game could not be kept to return to after the gallery");
        return;
    }
    (void)state->Seek(0);  // infallible
    // Assigned only after the save succeeded and was rewound, so a non-null resume stream is a
    // complete state ready to be read.
    resumeStream_ = state;
}

GResult AvgDirector::ShowHistory(IGCDBNode* history, int32_t) { return RunHistoryScreen(*this, history); }

// Both copies are attempted even if the first fails; the page's error is then the one reported.
// Without a node or a player there is nothing to write, which counts as success.
GResult AvgDirector::WriteSaveInfo(IGCDBNode* info) {
    IGScPlayer* player = GetPlayer();
    if (!info || !player) return kGOk;
    const GResult page = info->GetOrCreateNode("page")->CopyFrom(player->GetPageNode());
    // The spelling "chaptor" is a data key that OnEnterLabel uses too; changing it in one place
    // would part the title from the saves.
    const GResult chapter =
        info->GetOrCreateNode("chaptor")->CopyFrom(player->GetLocalCDB()->GetOrCreateNode("/system/chaptor"));
    return GFailed(page) ? page : chapter;
}

GResult AvgDirector::OnEnterLabel(const char* key) {
    IGScPlayer* player = GetPlayer();
    IGCDBNode* chapters = player && key ? player->GetTableCDB()->GetNode("chapter") : nullptr;
    if (chapters) {
        CDBChildIterator* it = chapters->FirstChild();
        // The loop runs through all chapters without stopping at a match, so among names equal but
        // for case the last one sets the title. A label that matches none keeps the title already
        // stored.
        while (IGCDBNode* chapter = chapters->NextChild(it)) {
            if (EqualsNoCaseSjis(chapter->GetName(), key))
                (void)player->GetLocalCDB()
                    ->GetStringData("system/chaptor/title")
                    ->SetString(FindCDBString(chapter, "title").c_str());  // infallible
        }
        (void)chapters->FreeChildIterator(it);  // infallible
    }
    return GLibScDirector::OnEnterLabel(key);
}

GResult AvgDirector::RefreshTextWindow() {
    (void)BuildTextStyle();  // infallible
    // Null until OnStart has run; the styles are rebuilt first so that the window applies its
    // settings with the new ones.
    if (textWindow_) textWindow_->ApplyConfig();
    return kGOk;
}

GResult AvgDirector::OnStart() {
    if (const GResult result = GLibScDirector::OnStart(); GFailed(result)) return result;
    PumpFrame();
    textWindow_ = ref_ptr<AVG_TextWindow>(new AVG_TextWindow(windowsPlayer_));
    (void)SetTextWindow(textWindow_.Get());  // infallible
    // Starts hidden, so no empty message window shows before the story asks for it.
    textWindow_->SetVisible(false);
    menuWindow_ = ref_ptr<AVG_MenuWindow>(new AVG_MenuWindow(windowsPlayer_));
    (void)SetMenuWindow(menuWindow_.Get());  // infallible
    return kGOk;
}

// Takes the windows from the base before its own OnStop runs. The members keep their references,
// so the window getters still return them after the stop.
GResult AvgDirector::OnStop() {
    if (textWindow_) textWindow_->SetVisible(false);
    (void)SetTextWindow(nullptr);  // infallible
    (void)SetMenuWindow(nullptr);  // infallible
    return GLibScDirector::OnStop();
}

GLIB_SC_SEQ_RESULT AvgDirector::OnSystem(const char*, const char*, IGScPlayer* player) {
    RunToolbarSystemMenu(player);
    return GLIB_SC_SEQ_CONTINUE;
}
