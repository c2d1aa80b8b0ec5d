#pragma once
#include <cstdint>

#include "director/plane_info.h"
#include "scene/sprites/glib_sprite.h"

// What the stand manager needs of the named layer that shows a stand: a sprite whose
// content changes by the layer's own cross-fade and which is placed from a page.
class StandLayer : public GLibSprite {
public:
    // The new content (null: none), faded in over fadeMs.
    virtual void SetContent(GLibSprite* content, int32_t fadeMs) = 0;
    virtual void SetPlacement(const PlaneInfo& placement) = 0;
};
