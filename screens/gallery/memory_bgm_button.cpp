/*
 * Builds a music button from its face, which goes to the base class, and two child sprites: the
 * title rendered to a picture, and the focus light. The constructor places the title and derives
 * the button's size; after that UpdateParts only switches the light with the focus and leaves the
 * rest to the base class. Either sprite may be missing, and the button then works without it.
 */
#include "screens/gallery/memory_bgm_button.h"

#include "ui/parts/interface_picture.h"
#include "ui/text_presets.h"
#include "imaging/glib_bg_info.h"
#include "scene/sprites/glib_sprite_pattern.h"
#include "scene/text/glib_text_sprite.h"

namespace {

constexpr char kButtonPicture[] = "pic/parts/memory/thumb_bgm.pgx";
constexpr char kFocusPicture[] = "pic/parts/memory/thumb_bgm2.pgx";
// Off and on, each with and without the focus; the disabled looks fall back to them.
constexpr int32_t kCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, -1, -1};
constexpr int32_t kTitleMargin = 1;
constexpr int32_t kTitleKey = 10;
constexpr int32_t kFocusKey = 20;

ref_ptr<GLibSpriteParts> ButtonFace(IGBg* picture, int32_t index) {
    return ref_ptr<GLibSpriteParts>(new GLibSpritePatternEx(picture, index, kCells, true));
}

}  // namespace

MemoryBgmButton::MemoryBgmButton(int32_t index, const char* title)
    : GLibBasicButton(ButtonFace(LoadInterfacePicture(kButtonPicture).Get(), index).Get(), kButtonToggle, false) {
    ref_ptr<IGBg> picture = LoadInterfacePicture(kButtonPicture);
    const GRect titleArea = RequiredLayerRect(picture.Get(), "%text");
    ref_ptr<IGBg> text = RenderTextToBg(title, kTitleMargin, StylePreset16, StylePreset10);
    title_ = NewSpriteBg();
    if (title_) {
        title_->SetImage(text.Get());
        // Moved back by the margin that was passed to RenderTextToBg: a "%text" area at 20, 8 puts
        // the title's picture at 19, 7.
        title_->SetPos(float(titleArea.left - kTitleMargin), float(titleArea.top - kTitleMargin));
        AddChild(title_.Get(), kTitleKey);
    }
    // A layer named by a tab character, when the picture has one, gives the width.
    GRect widthRect = titleArea;
    if (picture) GetBgLayerRect(picture.Get(), "\t", 0, &widthRect);
    // Only the distance between the layer's edges counts for the width; the height comes from the
    // rendered title, not from the button picture.
    SetSize(widthRect.right - widthRect.left, PictureRect(text.Get()).bottom);
    const FocusLinks everyDirection;
    SetFocusLinks(&everyDirection);
    focusLight_ = NewSpriteBg();
    if (focusLight_) {
        focusLight_->SetImage(LoadInterfacePicture(kFocusPicture).Get());
        AddChild(focusLight_.Get(), kFocusKey);
    }
}

void MemoryBgmButton::UpdateParts() {
    if (focusLight_) focusLight_->SetVisible(HasFocus());
    GLibBasicButton::UpdateParts();
}
