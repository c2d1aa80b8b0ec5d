#pragma once
#include <cstdint>

#include "game/system_sounds.h"
#include "scene/widgets/glib_basic_button.h"

// A button that sounds: the focus sound when it gains the focus, the choose sound when it
// turns on; a negative number stays silent.
template <int32_t FocusSound, int32_t ChooseSound>
class AvgBasicButton : public GLibBasicButton {
public:
    AvgBasicButton(GLibSpriteParts* parts, int32_t mode, bool triggerOnRelease)
        : GLibBasicButton(parts, mode, triggerOnRelease) {}

    void OnFocusIn() override { Play(FocusSound); }
    void OnStateChanged() override { Play(ChooseSound); }

private:
    static void Play(int32_t sound) {
        if (sound >= 0) PlaySystemSound(SystemSound(sound));
    }
};
