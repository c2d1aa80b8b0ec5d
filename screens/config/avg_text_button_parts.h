#pragma once
#include <cstdint>
#include <map>

#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "ui/parts/avg_pattern_sprite.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"

// A button face of pattern cells with a text on it, the text drawn per look (off, off
// focused, disabled, on, on focused, disabled on) in that look's styles and offset,
// centred on the face.
class AvgTextButtonParts : public AvgPatternSprite {
public:
    enum Look : int32_t { kOff = 0, kOffFocus = 1, kDisabled = 2, kOn = 3, kOnFocus = 4, kDisabledOn = 5 };

    // Without fixed size the cells stretch to the face by the part's "%zoom" rectangle.
    AvgTextButtonParts(IGBg* picture, int32_t layer, bool fixedSize);

    virtual void SetStateStyle(int32_t look, int32_t x, int32_t y, const GLibGUID& body, const GLibGUID& ruby);
    // Renders the text for every look that has a style; looks without one borrow the
    // picture of the nearest look that has (off for the first three, on for the rest).
    virtual void SetText(const char* text);

    void Process() override;
    // The look the part states ask for.
    int32_t CurrentLook() const;

private:
    struct Entry {
        GLibGUID body;
        GLibGUID ruby;
        ref_ptr<IGBg> picture;
        int32_t x = 0;
        int32_t y = 0;
    };

    ref_ptr<GLibSpriteBg> text_;
    std::map<int32_t, Entry> entries_;
    IGBg* shown_ = nullptr;  // the picture the text sprite holds
};
