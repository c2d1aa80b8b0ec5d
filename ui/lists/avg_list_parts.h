#pragma once
#include "foundation/ref_ptr.h"
#include "ui/lists/avg_select_box.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/widgets/glib_basic_list_item.h"

// A list item: its picture centred, the confirm or the select frame around it by its part
// states, and a half-transparent black veil while it is disabled. The boxes are the
// list's, shared by all its items (they have one cell size).
class AvgListParts : public GLibBasicListItem {
public:
    // Either box may be null: that frame is never shown.
    AvgListParts(AvgSelectBox* selectBox, AvgSelectBox* confirmBox);

    // Null drops the picture and its sprite. The first picture given makes the picture
    // sprite; callers set a picture once per item.
    void SetPicture(IGBg* picture) override;
    void Process() override;

private:
    // Sizes the box to the item and shows its frame; false without a box.
    bool ShowFrame(AvgSelectBox* box);

    ref_ptr<GLibSpriteBg> pictureSprite_;
    ref_ptr<GLibSpriteBg> frameSprite_;
    ref_ptr<AvgSelectBox> confirmBox_;
    ref_ptr<AvgSelectBox> selectBox_;
    ref_ptr<GLibSpriteBox> veil_;
    GPoint frameOffset_;
};
