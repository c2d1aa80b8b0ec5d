#include "scenario/recording_director.h"

#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"

GResult RecordingDirector::Init(IGScPlayer* player) {
    player_ = player;
    ++initCount;
    events.emplace_back("init");
    return kGOk;
}

GResult RecordingDirector::Term() {
    ++termCount;
    events.emplace_back("term");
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
    pages.push_back(std::move(shown));
    if (keepPageNodes && page) {
        ref_ptr<IGCDBNode> copy(new GLibCDBNode());
        copy->CopyFrom(page);
        pageNodes.push_back(copy);
    }
    events.emplace_back("page");
    return onShowPage ? onShowPage(*this) : GLIB_SC_SEQ_CONTINUE;
}

GResult RecordingDirector::OnEnterLabel(const char* key) {
    events.push_back(std::string("label:") + (key ? key : ""));
    return kGOk;
}

GResult RecordingDirector::ShowHistory(IGCDBNode*, int32_t) {
    events.emplace_back("history");
    return kGOk;
}

GLIB_SC_SEQ_RESULT RecordingDirector::ExecGameCommand(IGCDBNode* page) {
    events.push_back("command:" + FindCDBString(page, "sequence/command"));
    return onGameCommand ? onGameCommand(*this, page) : GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT RecordingDirector::OpenMenuWindow(IGCDBNode* menu) {
    events.emplace_back("menu");
    return onMenu ? onMenu(*this, menu) : GLIB_SC_SEQ_EXIT;
}

GResult RecordingDirector::CheckPage(IGScPlayer* player, IGCDBNode* page, IGStream*) {
    if (onCheckPage && player) onCheckPage(*player, page);
    return kGOk;
}
