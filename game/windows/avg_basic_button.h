#pragma once
#include <cstdint>

#include "scene/widgets/glib_basic_button.h"

// Plays one of the interface sound effects by its number; -1 plays nothing.
void PlayInterfaceSound(int32_t number);

// A button that sounds: the focus sound when it gains the focus, the choose sound when it
// turns on (-1 for silence).
template <int32_t FocusSound, int32_t ChooseSound>
class AvgBasicButton : public GLibBasicButton {
public:
    AvgBasicButton(GLibSpriteParts* parts, int32_t mode, bool triggerOnRelease)
        : GLibBasicButton(parts, mode, triggerOnRelease) {}

    void OnFocusIn() override { PlayInterfaceSound(FocusSound); }
    void OnStateChanged() override { PlayInterfaceSound(ChooseSound); }
};
