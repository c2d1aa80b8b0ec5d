#pragma once
#include <cstdint>

#include "foundation/status.h"

// The interface sounds by their sound-effect numbers: buttons play the first when they
// gain the focus and the second when they are pressed.
enum SystemSound : int32_t {
    kSystemSoundFocus = 0,
    kSystemSoundPress = 1,
};

// Registers both with the application's sound-effect manager, one instance each. Always 0;
// without a sound-effect manager (no sound device) nothing is registered.
void RegisterSystemSounds();
// Plays one once; silent without a sound-effect manager or before it was registered.
void PlaySystemSound(SystemSound sound);
