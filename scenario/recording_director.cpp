/*
 * Stands in for a director with a screen by logging the player's calls. Most calls append to
 * events, and ShowPage also stores a summary and, on request, a copy of the page. Entries are
 * recorded before the matching hook runs, so a hook finds its own call already in the lists.
 */
#include "scenario/recording_director.h"

#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"

GResult RecordingDirector::Init(IGScPlayer* player) {
    player_ = player;
    ++initCount;
    Record(events, std::string("init"));
    return kGOk;
}

GResult RecordingDirector::Term() {
    ++termCount;
    Record(events, std::string("term"));
    if (onTerm) onTerm(*this);
    return kGOk;
}

GLIB_SC_SEQ_RESULT RecordingDirector::ShowPage() {
    IGCDBNode* page = player_ ? player_->GetPageNode() : nullptr;
    PageShown shown;
    shown.label = FindCDBString(page, "exec_ptr/label");
    shown.line = FindCDBLong(page, "exec_ptr/lineno");
    shown.name = FindCDBString(page, "text/name");
    shown.text = FindCDBString(page, "text/text");
    shown.read = FindCDBLong(page, "page_setting/page_skip/readflag") != 0;
    // Each list has its own limit but dropped is shared: with page nodes kept, a page shown when
    // all three lists are full adds 3 to it.
    Record(pages, std::move(shown));
    if (keepPageNodes && page) {
        // The player's node may change after this call, so a copy is stored, not the pointer.
        ref_ptr<IGCDBNode> copy(new GLibCDBNode());
        (void)copy->CopyFrom(page);  // infallible
        Record(pageNodes, copy);
    }
    Record(events, std::string("page"));
    return onShowPage ? onShowPage(*this) : GLIB_SC_SEQ_CONTINUE;
}

GResult RecordingDirector::OnEnterLabel(const char* key) {
    Record(events, std::string("label:") + (key ? key : ""));
    return kGOk;
}

GResult RecordingDirector::ShowHistory(IGCDBNode*, int32_t) {
    Record(events, std::string("history"));
    return kGOk;
}

GLIB_SC_SEQ_RESULT RecordingDirector::ExecGameCommand(IGCDBNode* page) {
    Record(events, "command:" + FindCDBString(page, "sequence/command"));
    return onGameCommand ? onGameCommand(*this, page) : GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT RecordingDirector::OpenMenuWindow(IGCDBNode* menu) {
    Record(events, std::string("menu"));
    // Without a hook nobody could choose an item, so the run ends here.
    return onMenu ? onMenu(*this, menu) : GLIB_SC_SEQ_EXIT;
}

GResult RecordingDirector::CheckPage(IGScPlayer* player, IGCDBNode* page, IGStream*) {
    if (onCheckPage && player) onCheckPage(*player, page);
    return kGOk;
}
