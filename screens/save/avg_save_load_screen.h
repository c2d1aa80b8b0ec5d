#pragma once
#include <cstdint>

#include "scenario/ig_sc_player.h"

// The full-screen page on which the player saves into one of forty numbered slots, or
// loads from those slots, the history saves or the automatic saves. It runs its own frame
// loop inside the running application until it is closed or a save is chosen to load.
class AVGSaveLoadScreen {
public:
    enum Mode : int32_t { kSave = 0, kLoad = 1 };

    explicit AVGSaveLoadScreen(IGScPlayer* player) : player_(player) {}

    // False when a save was chosen to load: it is then the player's pending load. True in
    // every other case (closed, with or without saves made).
    bool Run(int32_t mode);

private:
    IGScPlayer* player_;
};
