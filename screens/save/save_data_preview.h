#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "ui/numbers/number_sprite.h"
#include "imaging/ig_bg.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_text_sprite.h"

// The larger view of the selected save beside the slot lists: frame, slot number,
// thumbnail, chapter title and the text of the page saved on. Its parts stand where the
// screen picture's "%info..." layers put them.
class SaveDataPreview : public GLibSprite {
public:
    // The player gives the hero's names in the page text.
    SaveDataPreview(IGBg* screenPicture, IGScPlayer* player);

    // A save's information, slot number (0: none shown) and thumbnail; without information
    // the panel is empty.
    void Show(IGCDBNode* info, int32_t number, IGBg* thumbnail);

private:

    IGScPlayer* player_;
    ref_ptr<GLibSpriteBg> frame_;
    ref_ptr<NumberSprite> number_;
    ref_ptr<GLibSpriteBg> thumbnail_;
    GSize thumbnailSize_;
    ref_ptr<GLibTextSprite> pageText_;
    ref_ptr<GLibTextSprite> title_;
    ref_ptr<IGCDBNode> info_;
};
