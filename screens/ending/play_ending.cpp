#include "screens/ending/play_ending.h"

#include "ui/screen_fade.h"
#include "scene/transitions/scene_fades.h"
#include "screens/ending/staff_roll.h"

namespace {
// Endings from this number on have no staff roll.
constexpr int32_t kEndingsWithoutRoll = 3;
}  // namespace

void PlayEnding(IGScPlayer& player, bool seenBefore) {
    const int32_t ending = player.GetFlag("%ending");
    if (ending >= kEndingsWithoutRoll) {
        CrossFadeScreen(0);
        return;
    }
    (void)player.SetRequestsEnabled(false);  // infallible
    RunStaffRoll(seenBefore, ending);
    (void)player.SetRequestsEnabled(true);  // infallible
}
