/*
 * Keeps a button's face in step with its state word. SetParts swaps the child sprite and takes
 * over its size, and UpdateParts picks the part state from a table by on or off and by look.
 */
#include "scene/widgets/glib_basic_button.h"

GLibBasicButton::GLibBasicButton(GLibSpriteParts* parts, int32_t mode, bool triggerOnRelease)
    : GLibUIButton(mode, triggerOnRelease) {
    if (parts) (void)SetParts(parts);  // infallible
}

GResult GLibBasicButton::SetParts(GLibSpriteParts* parts) {
    // Setting the same face again leaves its part state and the button's size alone.
    if (parts == parts_.Get()) return kGOk;
    if (parts_ && parts_->HasParent()) (void)parts_->Detach();  // infallible
    parts_ = ref_ptr<GLibSpriteParts>(parts);
    if (parts) {
        (void)parts->SetState("off");  // infallible
        (void)AddChild(parts, 0);  // infallible
        const GSize size = parts->GetSize();
        SetSize(size.width, size.height);
    }
    return kGOk;
}

void GLibBasicButton::UpdateParts() {
    if (!parts_) return;
    static constexpr const char* kNames[2][3] = {{"off", "off|focus", "off|disable"}, {"on", "on|focus", "on|disable"}};
    const uint32_t state = GetState();
    const int on = state & (kButtonOn | kButtonHeld) ? 1 : 0;
    const int look = state & kButtonDisabled ? 2 : state & kButtonFocused ? 1 : 0;
    (void)parts_->SetState(kNames[on][look]);  // infallible
}
