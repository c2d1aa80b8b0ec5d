// What the base director does not offer yet: the effect line, the page check and the
// history screen come with the base; the game's own history screen is still to come.
// Each probe below misses one of them; once the base has it, the probe is no longer
// abstract and the assertion tells whoever merges that to delete the matching bridge.
#include <type_traits>

#include "game/director/avg_director.h"

namespace {

struct WithoutEffects : GLibScDirector {
    GResult BuildTextStyle() override;
    GResult CheckPage(IGScPlayer*, IGCDBNode*, IGStream*) override;
    GResult ShowHistory(IGCDBNode*, int32_t) override;
};
struct WithoutCheck : GLibScDirector {
    GResult BuildTextStyle() override;
    GResult StartPageEffects(IGCDBNode*) override;
    GResult ShowHistory(IGCDBNode*, int32_t) override;
};
struct WithoutHistory : GLibScDirector {
    GResult BuildTextStyle() override;
    GResult StartPageEffects(IGCDBNode*) override;
    GResult CheckPage(IGScPlayer*, IGCDBNode*, IGStream*) override;
};
static_assert(std::is_abstract_v<WithoutEffects>, "the base runs the effect line now: drop AvgDirector::StartPageEffects");
static_assert(std::is_abstract_v<WithoutCheck>, "the base checks pages now: drop AvgDirector::CheckPage");
static_assert(std::is_abstract_v<WithoutHistory>, "the base shows the history now: drop AvgDirector::ShowHistory");

}  // namespace

GResult AvgDirector::StartPageEffects(IGCDBNode*) { return kGOk; }
GResult AvgDirector::CheckPage(IGScPlayer*, IGCDBNode*, IGStream*) { return kGOk; }
GResult AvgDirector::ShowHistory(IGCDBNode*, int32_t) { return kGOk; }
