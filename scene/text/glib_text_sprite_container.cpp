#include "scene/text/glib_text_sprite_container.h"

#include "scene/text/glib_text_sprite.h"

namespace {

// Each character takes two keys: its container's, which draws nothing, and its image
// sprite's just above.
constexpr int32_t kKeysPerCharacter = 2;

}  // namespace

GLibTextSpriteContainer::GLibTextSpriteContainer(GLibTextSprite* owner, const TextGlyph* glyph, int32_t order)
    : owner_(owner), glyph_(glyph), key_(order * kKeysPerCharacter) {
    // Hidden until a layout has placed the character.
    SetVisible(false);
}

GLibTextSpriteContainer::~GLibTextSpriteContainer() = default;

void GLibTextSpriteContainer::MakeImageSprite() {
    if (imageSprite_ || !owner_ || !glyph_) return;
    ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    if (!sprite) return;
    GRect cell;
    (void)owner_->RealizeBg(*glyph_, &image_, &cell, nullptr);  // best-effort
    (void)sprite->SetImage(image_.Get());  // infallible
    // The character cell, not the style's margin around it, lands on the sprite position.
    sprite->SetOrigin(float(cell.left), float(cell.top), 0.0f);
    imageSprite_ = sprite;
}

void GLibTextSpriteContainer::Realize() {
    if (imageSprite_ || !owner_) return;
    MakeImageSprite();
    if (imageSprite_) (void)owner_->AddChild(imageSprite_.Get(), key_ + 1);  // infallible
}

void GLibTextSpriteContainer::Unrealize() {
    if (imageSprite_) (void)imageSprite_->Detach();  // infallible
    imageSprite_.Release();
    image_.Release();
}

void GLibTextSpriteContainer::Disown() {
    owner_ = nullptr;
    glyph_ = nullptr;
}

void GLibTextSpriteContainer::Withdraw() {
    MakeImageSprite();
    UpdateImageSprite();
    if (imageSprite_ && imageSprite_->HasParent()) (void)imageSprite_->Detach();  // infallible
    if (HasParent()) (void)Detach();  // infallible
}

void GLibTextSpriteContainer::Enter() {
    if (!owner_) return;
    (void)owner_->AddChild(this, key_);  // infallible
    if (imageSprite_) (void)owner_->AddChild(imageSprite_.Get(), key_ + 1);  // infallible
    else Realize();
}

void GLibTextSpriteContainer::OnAttach() { SetPos(float(rect_.left), float(rect_.top), 0.0f); }

void GLibTextSpriteContainer::Process() {
    Realize();
    UpdateImageSprite();
}

void GLibTextSpriteContainer::UpdateImageSprite() {
    if (!imageSprite_) return;
    imageSprite_->SetPos(float(rect_.left), float(rect_.top), 0.0f);
    imageSprite_->SetAlpha(revealAlpha_);
    imageSprite_->SetVisible(IsVisible());
}
