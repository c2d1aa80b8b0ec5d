#pragma once
#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite_box.h"

// A new filled-rectangle sprite made by its class GUID; empty when that class is not
// registered.
ref_ptr<GLibSpriteBox> NewSpriteBox();
