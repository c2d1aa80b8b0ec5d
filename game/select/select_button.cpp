/*
 * Builds the select screen's buttons from a four-cell picture.
 */
#include "game/select/select_button.h"

#include "scene/sprites/glib_sprite_pattern.h"

ref_ptr<GLibBasicButton> MakeSelectButton(IGBg* picture, bool triggerOnRelease) {
    // Cells 0 to 3 fill the first four face indices in order; the last two hold -1.
    constexpr int32_t kCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, -1, -1};
    ref_ptr<GLibSpritePattern> face(new GLibSpritePattern(picture, 0, kCells));
    ref_ptr<GLibBasicButton> button(new GLibBasicButton(face.Get(), kButtonPush, triggerOnRelease));
    const FocusLinks everyDirection;
    (void)button->SetFocusLinks(&everyDirection);  // infallible
    return button;
}
