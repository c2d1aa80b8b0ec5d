#pragma once
#include <cstdint>
#include <vector>

#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_parts.h"
#include "scene/sprites/glib_sprite_pattern.h"
#include "scene/text/glib_text_sprite.h"

// The text style of the choices, registered by the game director.
inline constexpr GLibGUID kChoiceItemStyle =
    GLibGUID(0x4944C45F, 0xBB44, 0x4C1C, {0xA7, 0xDD, 0x6F, 0xD7, 0x06, 0x90, 0xF2, 0x95});

// The face of one choice: its plate, stretched to fit the text (never narrower than the
// least width), the number plate of its position and the text. The button over it sets
// the part states; the plate cell follows them every frame.
class TeshMenuParts : public GLibSpriteParts {
public:
    // Plate cells by state.
    enum : int32_t { kOn = 0, kOff = 1, kOnFocus = 2, kOffFocus = 3, kDisabled = 4 };

    // The text keeps its tags (colours, ruby); it is never read as a format.
    TeshMenuParts(int32_t position, const char* text, int32_t minTextWidth);

    void Process() override;

    // The plate cell shown last.
    int32_t GetPlateCell() const { return shownCell_; }
    GLibTextSprite* GetText() { return text_.Get(); }
    GLibSpritePatternEx* GetNumber() { return number_.Get(); }

private:
    void ShowPlate(int32_t cell);

    std::vector<ref_ptr<IGBg>> plates_;
    ref_ptr<GLibSpriteBg> plate_;
    ref_ptr<GLibSpritePatternEx> number_;
    ref_ptr<GLibTextSprite> text_;
    int32_t shownCell_ = kOn;
};
