#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/bg_pool.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

// One picture panel of the select drum, drawn as a card turned about its vertical axis:
// at an angle of pi/2 it faces the viewer at full width, towards 0 and pi it narrows to an
// edge with its sides tilting up and down, and past pi it shows mirrored. The panel's
// size is its picture's, so that the scale for depth works about its middle.
class DrumPanel : public GLibSprite {
public:
    // A picture that cannot be loaded leaves the panel empty (the image manager reports it).
    explicit DrumPanel(const char* picturePath);

    // Redraws the panel as seen at the angle (radians) and scales it for its depth.
    void Render(float angle);

    GLibSpriteBg* GetImageSprite() { return image_.Get(); }

private:
    ref_ptr<IGBg> picture_;
    ref_ptr<GLibSpriteBg> image_;
    // The card shown and the one drawn next, in turn: each frame draws a fresh card, and
    // the one shown two frames ago is free again by then.
    BgPool cards_{2};
};
