/*
 * Binds each request name to its procedure and kind in one table, which RegisterGameRequests walks
 * from top to bottom. A new request needs one more row there.
 */
#include "foundation/callback.h"
#include "game/requests/game_requests.h"

namespace {

using Procedure = GLibClassCallBackProc_gr3<GLIB_SC_SEQ_RESULT, const char*, const char*, IGScPlayer*>;

constexpr GLibScRequestKind kWithin = GLibScRequestKind::kWithinRun;
// Given to the procedures that can answer GLIB_SC_SEQ_EXIT; a procedure that gains such an answer
// needs this kind as well.
constexpr GLibScRequestKind kMayEnd = GLibScRequestKind::kMayEndRun;

struct Registration {
    const char* name;
    Procedure::Function procedure;
    GLibScRequestKind kind;
};

// In the order the game has always registered them.
constexpr Registration kRequests[] = {
    {"save", SaveCommand, kWithin},
    {"load", LoadCommand, kMayEnd},
    {"config", ConfigCommand, kWithin},
    {"volume", VolumeCommand, kWithin},
    {"return", ReturnToTitleCommand, kMayEnd},
    {"RCsys", RunSystemMenuCommand, kWithin},
    {"qsave", QuickSaveCommand, kWithin},
    {"qload", QuickLoadCommand, kMayEnd},
};

}  // namespace

void RegisterGameRequests(IGScPlayer* player) {
    // The temporary reference to each wrapper ends with its statement.
    for (const Registration& request : kRequests)
        (void)player->RegisterRequestProc(request.name, ref_ptr<GLibScRequestProc>(new Procedure(request.procedure)).Get(),
                                          request.kind);  // infallible
}
