/*
 * Registers and plays the interface sounds through the sound-effect manager, which is looked up
 * anew on each call. No reference is kept here, and a failed lookup turns both functions into
 * no-ops.
 */
#include "game/system_sounds.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/sound/ig_se_mng.h"

namespace {

ref_ptr<IGSeMng> SeMng() { return FindInstance<IGSeMng>(kInstanceSeMng); }

}  // namespace

void RegisterSystemSounds() {
    if (const ref_ptr<IGSeMng> se = SeMng()) {
        (void)se->RegisterSe(kSystemSoundFocus, "se/se_select01.wav", 1);  // infallible
        (void)se->RegisterSe(kSystemSoundPress, "se/se_confirm01.wav", 1);  // infallible
    }
}

void PlaySystemSound(SystemSound sound) {
    if (const ref_ptr<IGSeMng> se = SeMng()) (void)se->PlayById(sound, 0, nullptr);  // best-effort
}
