#pragma once
#include <array>

#include "foundation/ref_ptr.h"
#include "ui/lists/avg_select_box.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

// A hollow frame around the sprite's own area: only the four border strips of an
// AvgSelectBox's frame are drawn, so what the frame surrounds stays visible.
class AvgSelectSprite : public GLibSprite {
public:
    explicit AvgSelectSprite(IGBg* picture);

    // Rebuilds the strips when the sprite's size changed.
    void Process() override;

private:
    enum Strip { kTop, kBottom, kLeft, kRight, kStripCount };

    ref_ptr<AvgSelectBox> box_;
    std::array<ref_ptr<GLibSpriteBg>, kStripCount> strips_;
};
