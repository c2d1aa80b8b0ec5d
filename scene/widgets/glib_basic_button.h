#pragma once
#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite_parts.h"
#include "scene/widgets/glib_ui_button.h"

// A button with a face: a parts sprite (child key 0) whose part state it sets every frame
// from its state word: "on" while on or held, else "off"; then "|disable" when disabled,
// else "|focus" when focused. A pattern sprite shows a cell for each.
class GLibBasicButton : public GLibUIButton {
public:
    // The button takes the face's size. An invalid mode is reported and taken as push.
    GLibBasicButton(GLibSpriteParts* parts, int32_t mode, bool triggerOnRelease);

    // Replaces the face; null leaves the button without one, and it shows nothing.
    [[nodiscard]] virtual GResult SetParts(GLibSpriteParts* parts);
    virtual GLibSpriteParts* GetParts() { return parts_.Get(); }

    void UpdateParts() override;

private:
    ref_ptr<GLibSpriteParts> parts_;
};
