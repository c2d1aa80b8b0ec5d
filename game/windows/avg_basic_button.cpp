/*
 * Plays an interface sound by its number; a negative number or an absent sound manager plays
 * nothing.
 */
#include "game/windows/avg_basic_button.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/sound/ig_se_mng.h"

void PlayInterfaceSound(int32_t number) {
    if (number < 0) return;
    if (const ref_ptr<IGSeMng> sounds = FindInstance<IGSeMng>(kInstanceSeMng)) sounds->PlayById(number, 0, nullptr);
}
