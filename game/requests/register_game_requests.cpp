#include "foundation/callback.h"
#include "game/requests/game_requests.h"

namespace {

using Procedure = GLibClassCallBackProc_gr3<GLIB_SC_SEQ_RESULT, const char*, const char*, IGScPlayer*>;

struct Registration {
    const char* name;
    Procedure::Function procedure;
};

// In the order the game has always registered them.
constexpr Registration kRequests[] = {
    {"save", SaveCommand},           {"load", LoadCommand},           {"config", ConfigCommand},
    {"volume", VolumeCommand},       {"return", ReturnToTitleCommand}, {"RCsys", RunSystemMenuCommand},
    {"qsave", QuickSaveCommand},     {"qload", QuickLoadCommand},
};

}  // namespace

void RegisterGameRequests(IGScPlayer* player) {
    for (const Registration& request : kRequests)
        player->RegisterRequestProc(request.name, ref_ptr<GLibScRequestProc>(new Procedure(request.procedure)).Get());
}
