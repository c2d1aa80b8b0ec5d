// The game's own "$" commands, which the player hands to the director.
#include <algorithm>
#include <array>
#include <string>

#include "director/director/decimal_field.h"
#include "game/director/avg_director.h"
#include "game/hero_name/run_name_entry.h"
#include "ui/screen_fade.h"
#include "game/select/select_screen.h"
#include "scenario/cdb_read.h"
#include "scene/transitions/scene_fades.h"

namespace {

constexpr int32_t kZoomIn = 10;
constexpr int32_t kZoomOut = 0;
constexpr int32_t kFinishAllMoves = 3;

// The parameter at the index, "" without one.
const char* Param(IGCDBNode* page, uint32_t index) {
    IGCDBData* data = page ? page->FindData("sequence/param") : nullptr;
    if (!data || data->GetType() != kCDBStringArray) return "";
    auto* params = static_cast<IGCDBDataStringArray*>(data);
    const char* param = params->GetCount() > index ? params->GetAt(index) : nullptr;
    return param ? param : "";
}

struct Command {
    const char* name;
    const char* param;  // the first parameter, "" without one
    IGCDBNode* page;
};

void SetSystemLong(AvgDirector& director, const char* path, int32_t value) {
    (void)director.GetPlayer()->GetSystemCDB()->GetLongData(path)->SetValue(value);  // infallible
}

void SetLocalLong(AvgDirector& director, const char* path, int32_t value) {
    (void)director.GetPlayer()->GetLocalCDB()->GetLongData(path)->SetValue(value);  // infallible
}

bool Nothing(AvgDirector&, const Command&) { return true; }

// Any number is stored: the message window reads an unknown person as the first one.
bool OtherViewBegin(AvgDirector& director, const Command& command) {
    SetSystemLong(director, "avg/viewpoint/frametype", 1);
    SetSystemLong(director, "avg/viewpoint/person", DecimalField(command.param));
    return true;
}

bool OtherViewEnd(AvgDirector& director, const Command&) {
    SetSystemLong(director, "avg/viewpoint/frametype", 0);
    SetSystemLong(director, "avg/viewpoint/person", 0);
    return true;
}

bool HeroineBegin(AvgDirector& director, const Command&) {
    SetLocalLong(director, "/Glimsy/HeroineView", 1);
    return true;
}

bool HeroineEnd(AvgDirector& director, const Command&) {
    SetLocalLong(director, "/Glimsy/HeroineView", 0);
    return true;
}

// The hero's default names as the story writes them, family name first: the names the
// hero-name entry offers as its default and that the chosen names replace in the text.
bool SetDefaultNames(AvgDirector& director, const Command& command) {
    IGCDBNode* local = director.GetPlayer()->GetLocalCDB();
    (void)local->GetStringData("namemod/default/last")->SetString(command.param);  // infallible
    (void)local->GetStringData("namemod/default/first")->SetString(Param(command.page, 1));  // infallible
    return true;
}

bool SetTitle(AvgDirector& director, const Command& command) {
    (void)director.GetPlayer()->GetLocalCDB()->GetStringData("/system/chaptor/title")->SetString(command.param);  // infallible
    return true;
}

// The current page again, without its text, its pictures rebuilt from the tables and
// cross-faded in while the picture plane zooms, both over the time given. A negative time
// changes the page at once: the fade and the sliding bands end as soon as they start.
bool ShowZoomedPage(AvgDirector& director, const Command& command, int32_t zoomMode) {
    const int32_t time = DecimalField(command.param);
    IGScPlayer* player = director.GetPlayer();
    IGCDBNode* page = player->GetPageNode();
    (void)player->GetPrevPageNode()->CopyFrom(page);  // infallible
    const bool windowHidden = FindCDBLong(page, "page_setting/window/hide") != 0;
    for (const char* path : {"info", "sequence", "effect/line", "text", "page_setting", "plane/cg", "plane/stand",
                             "plane/overlap"})
        (void)page->RemoveNode(path);  // optional
    (void)player->BuildPage(page, page);  // infallible
    for (const char* path : {"text", "effect/line"}) (void)page->RemoveNode(path);  // optional
    (void)page->GetLongData("page_setting/window/hide")->SetValue(windowHidden ? 1 : 0);  // infallible
    (void)page->GetLongData("page_setting/scene_fade/nonwait")->SetValue(1);  // infallible
    (void)page->GetStringData("page_setting/scene_fade/type")->SetString("cross");  // infallible
    (void)page->GetLongData("page_setting/scene_fade/time")->SetValue(time);  // infallible
    (void)page->GetLongData("plane/zoom/mode")->SetValue(zoomMode);  // infallible
    (void)page->GetLongData("plane/zoom/time")->SetValue(time);  // infallible
    // A request run while the page shows may end the run (a load, a return to the title).
    return director.ShowPage() != GLIB_SC_SEQ_EXIT;
}

bool ZoomIn(AvgDirector& director, const Command& command) { return ShowZoomedPage(director, command, kZoomIn); }
bool ZoomOut(AvgDirector& director, const Command& command) { return ShowZoomedPage(director, command, kZoomOut); }

// The screen turns white at once, without stands, for the staff roll that follows.
bool WhiteStaffRollScreen(AvgDirector& director, const Command&) {
    IGScPlayer* player = director.GetPlayer();
    (void)player->SetRequestsEnabled(false);  // infallible
    PrepareFade();
    IGCDBNode* page = player->GetPageNode();
    (void)page->GetStringData("plane/overlap/name")->SetString("bg/w.pgx");  // infallible
    (void)page->GetStringData("plane/stand/0/name")->SetString("");  // infallible
    if (GLibStandMng* stands = director.GetStandMng()) stands->ResetFadeMode();
    director.DiffPlane(page, page);
    (void)director.RestorePlane(page);  // infallible
    if (GLibStandMng* stands = director.GetStandMng()) {
        stands->StartMoves();
        stands->FinishMoves(kFinishAllMoves);
    }
    (void)player->SetRequestsEnabled(true);  // infallible
    CrossFadeScreen(0);
    return true;
}

bool SelectScreen(AvgDirector& director, const Command&) { return RunSelectScreen(*director.GetPlayer()); }

bool NameEntry(AvgDirector& director, const Command&) { return RunNameEntry(director.GetPlayer()); }

struct CommandRow {
    const char* name;
    bool (*run)(AvgDirector&, const Command&);
};

constexpr std::array<CommandRow, 12> kCommands{{
    {"$f3_logic_main", Nothing},
    {"$otherview_begin", OtherViewBegin},
    {"$otherview_end", OtherViewEnd},
    {"$name_default", SetDefaultNames},
    {"$name_entry", NameEntry},
    {"$st_L_begin", ZoomIn},
    {"$st_L_end", ZoomOut},
    {"$set_title", SetTitle},
    {"$staffroll", WhiteStaffRollScreen},
    {"$heroine_begin", HeroineBegin},
    {"$heroine_end", HeroineEnd},
    {"$M_select", SelectScreen},
}};

}  // namespace

bool IsAvgGameCommand(std::string_view name) {
    return std::any_of(kCommands.begin(), kCommands.end(), [&](const CommandRow& row) { return name == row.name; });
}

GLIB_SC_SEQ_RESULT AvgDirector::ExecGameCommand(IGCDBNode* page) {
    if (!page || !GetPlayer()) return GLIB_SC_SEQ_CONTINUE;
    const std::string name = FindCDBString(page, "sequence/command");
    for (const CommandRow& row : kCommands) {
        if (name != row.name) continue;
        const Command command{row.name, Param(page, 0), page};
        return row.run(*this, command) ? GLIB_SC_SEQ_CONTINUE : GLIB_SC_SEQ_EXIT;
    }
    return GLIB_SC_SEQ_CONTINUE;
}
