#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "ui/lists/avg_select_box.h"
#include "ui/lists/avg_select_sprite.h"
#include "imaging/ig_bg.h"
#include "scene/widgets/glib_basic_list.h"

// The game's list: AvgListParts items framed by the list's select and confirm pictures,
// and a hollow focus frame around the whole list while it holds the focus.
class AvgList : public GLibBasicList {
public:
    AvgList(const GSize* cellSize, int32_t columns) : GLibBasicList(cellSize, columns) {}

    // Makes the boxes and the focus frame; each picture may be null (that frame shows
    // nothing). Call it before items are made: each item takes the boxes there are then.
    GResult SetSelectParts(IGBg* selectPicture, IGBg* confirmPicture, IGBg* focusPicture);

    // An AvgListParts of the cell size showing the picture.
    ref_ptr<GLibBasicListItem> CreateItem(int32_t id, IGBg* picture, const GSize* cellSize) override;
    // Shows the focus frame, sized to the list, exactly while the list has the focus.
    void Process() override;

private:
    ref_ptr<AvgSelectBox> selectBox_;
    ref_ptr<AvgSelectBox> confirmBox_;
    ref_ptr<AvgSelectSprite> focusFrame_;
};
