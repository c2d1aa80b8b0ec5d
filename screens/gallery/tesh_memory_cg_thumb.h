#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_list_item.h"

// A thumbnail of the gallery's grids: a frame picture with four cells by the list's part
// states and the item's picture centred in the frame's picture area.
class TeshMemoryCgThumb : public GLibBasicListItem {
public:
    // The frame: null shows none. Seen lets the selection and confirmation show without
    // the focus.
    TeshMemoryCgThumb(const char* framePicture, bool seen);

    // Null changes nothing. A picture larger than the area sits at its top-left corner.
    void SetPicture(IGBg* picture) override;
    // The frame's cell: 3 focused and selected or confirmed, 2 focused, 1 seen and selected
    // or confirmed, else 0.
    void Process() override;

private:
    ref_ptr<GLibSpriteBg> image_;
    ref_ptr<GLibSpriteBg> frame_;
    bool seen_;
};
