#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_button.h"

// A toggle button of the music room: its part of the music button picture, the track's
// title over it, and a light over it while it holds the focus.
class MemoryBgmButton : public GLibBasicButton {
public:
    MemoryBgmButton(int32_t index, const char* title);

    void UpdateParts() override;

private:
    ref_ptr<GLibSpriteBg> title_;
    ref_ptr<GLibSpriteBg> focusLight_;
};
