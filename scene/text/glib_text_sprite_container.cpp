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

void GLibTextSpriteContainer::Realize() {
    if (imageSprite_ || !owner_ || !glyph_) return;
    ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    if (!sprite) return;
    GRect cell;
    owner_->RealizeBg(*glyph_, &image_, &cell, nullptr);
    sprite->SetImage(image_.Get());
    // The character cell, not the style's margin around it, lands on the sprite position.
    sprite->SetOrigin(float(cell.left), float(cell.top), 0.0f);
    owner_->AddChild(sprite.Get(), key_ + 1);
    imageSprite_ = sprite;
}

void GLibTextSpriteContainer::Unrealize() {
    if (imageSprite_) imageSprite_->Detach();
    imageSprite_.Release();
    image_.Release();
}

void GLibTextSpriteContainer::Disown() {
    owner_ = nullptr;
    glyph_ = nullptr;
}

void GLibTextSpriteContainer::Withdraw() {
    Process();
    if (imageSprite_) imageSprite_->Detach();
    Detach();
}

void GLibTextSpriteContainer::Enter() {
    if (!owner_) return;
    owner_->AddChild(this, key_);
    if (imageSprite_) owner_->AddChild(imageSprite_.Get(), key_ + 1);
    else Realize();
}

void GLibTextSpriteContainer::OnAttach() { SetPos(float(rect_.left), float(rect_.top), 0.0f); }

void GLibTextSpriteContainer::Process() {
    if (!imageSprite_) Realize();
    if (!imageSprite_) return;
    imageSprite_->SetPos(float(rect_.left), float(rect_.top), 0.0f);
    imageSprite_->SetAlpha(revealAlpha_);
    imageSprite_->SetVisible(IsVisible());
}
