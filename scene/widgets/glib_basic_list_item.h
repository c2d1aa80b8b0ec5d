#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_parts.h"
#include "scene/sprites/glib_sprite_bg.h"

// The item sprite of a list: a parts sprite that shows one item's picture. The list sets
// its part states ("focus", "select", "confirm", "disable"); derived lists make their own.
class GLibBasicListItem : public GLibSpriteParts {
public:
    virtual void SetPicture(IGBg* picture) { picture_ = ref_ptr<IGBg>(picture); }
    IGBg* GetPicture() { return picture_.Get(); }

private:
    ref_ptr<IGBg> picture_;
};

// The list's own item: the picture centred in the item through an image sprite (child
// key 0), more opaque the more the part states stress it.
class BasicListDefaultParts : public GLibBasicListItem {
public:
    BasicListDefaultParts();

    void SetPicture(IGBg* picture) override;
    // Centres the picture and sets its alpha: focus with confirm 255, focus with select
    // 240, focus 180, confirm 215, select 200, else 140.
    void Process() override;

private:
    ref_ptr<GLibSpriteBg> pictureSprite_;
};
