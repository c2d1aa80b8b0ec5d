/*
 * Keeps the counters of reached endings in the player's global data. CountEnding checks the code
 * against the known endings before it builds a path from it, so an unlisted code raises only the
 * total, which EndingsReached reads back.
 */
#include "screens/ending/ending_count.h"

#include <algorithm>
#include <array>

#include "foundation/cdb_data.h"
#include "foundation/count_up.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"

namespace {

// The exit codes of the first heroine's, the second heroine's and everyone's ending.
constexpr std::array<const char*, 3> kKnownEndings = {"mio", "sara", "harem"};
constexpr int32_t kMostCounted = 9999;

void CountUp(IGCDBNode* global, const std::string& path) {
    IGCDBDataLong* count = global->GetLongData(path.c_str());
    if (count) (void)count->SetValue(CountedUp(count->GetValue(), kMostCounted));  // infallible
}

}  // namespace

void CountEnding(IGScPlayer& player, const std::string& code) {
    IGCDBNode* global = player.GetGlobalCDB();
    if (!global) return;
    // "sara" raises both exitflags/sara and exitcount; a code such as "other" raises exitcount
    // alone.
    if (std::find(kKnownEndings.begin(), kKnownEndings.end(), code) != kKnownEndings.end())
        CountUp(global, "exitflags/" + code);
    CountUp(global, "exitcount");
}

int32_t EndingsReached(IGScPlayer* player) { return player ? FindCDBLong(player->GetGlobalCDB(), "exitcount") : 0; }
