// The history screen is not built in yet: neither the base director's nor the game's own.
// The probe misses only it; once the base has it, the probe is no longer abstract and the
// assertion tells whoever merges that to delete this bridge and let the base's screen run.
#include <type_traits>

#include "game/director/avg_director.h"

namespace {

struct WithoutHistory : GLibScDirector {
    GResult BuildTextStyle() override;
};
static_assert(std::is_abstract_v<WithoutHistory>, "the base shows the history now: drop AvgDirector::ShowHistory");

}  // namespace

GResult AvgDirector::ShowHistory(IGCDBNode*, int32_t) { return kGOk; }
