/*
 * Creates the sprite through its registered class, turning any failure into an empty pointer.
 */
#include "ui/lists/new_sprite_box.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"

ref_ptr<GLibSpriteBox> NewSpriteBox() {
    ref_ptr<GLibSpriteBox> sprite;
    if (GFailed(CreateInstance<GLibSpriteBox>(kClassGLibSpriteBox, sprite))) sprite.Release();
    return sprite;
}
