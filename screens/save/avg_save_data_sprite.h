#pragma once
#include <cstdint>
#include <optional>

#include "foundation/ref_ptr.h"
#include "ui/lists/avg_list_parts.h"
#include "ui/numbers/number_sprite.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_pattern.h"
#include "scene/text/glib_text_sprite.h"
#include "screens/save/avg_save_data_info.h"

// One save slot: its frame (the slot picture with a save, the empty-slot picture without
// one), the thumbnail, the date and the chapter title, and its number when it has one. A
// damaged save shows the empty frame with a notice in the title's place. The slot shows
// the list's states through its own frame cells instead of the list's frames.
class AVGSaveDataSprite : public AvgListParts {
public:
    // slotPicture: the picture of a slot with a save, whose layers place the parts.
    AVGSaveDataSprite(IGBg* slotPicture, const AVGSaveDataInfo& entry);

    void Process() override;

private:
    void AddThumbnail(IGBg* slotPicture, IGBg* thumbnail);
    void AddTexts(IGBg* slotPicture, const AVGSaveDataInfo& entry);
    ref_ptr<GLibTextSprite> AddText(const GRect& rect, const TextFontSet& style);

    ref_ptr<GLibSpritePatternEx> frame_;
    // The list last given to the frame (one of Process's own literals).
    const char* frameStates_ = nullptr;
    // The version of the slot's states the frame was last chosen by.
    std::optional<uint32_t> statesSeen_;
    ref_ptr<GLibSpriteBg> thumbnail_;
    ref_ptr<GLibTextSprite> date_;
    ref_ptr<GLibTextSprite> title_;
    ref_ptr<NumberSprite> number_;
};
