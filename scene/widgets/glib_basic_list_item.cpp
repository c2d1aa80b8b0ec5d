/*
 * The picture goes both to the base class, which keeps a reference, and to a child image sprite,
 * which Process then centres and fades by the part states.
 */
#include "scene/widgets/glib_basic_list_item.h"

BasicListDefaultParts::BasicListDefaultParts() : pictureSprite_(NewSpriteBg()) {
    if (pictureSprite_) (void)AddChild(pictureSprite_.Get(), 0);  // infallible
}

void BasicListDefaultParts::SetPicture(IGBg* picture) {
    GLibBasicListItem::SetPicture(picture);
    if (pictureSprite_) (void)pictureSprite_->SetImage(picture);  // infallible
}

void BasicListDefaultParts::Process() {
    if (!pictureSprite_) return;
    const GSize size = GetSize();
    const GSize picture = pictureSprite_->GetSize();
    // Subtracting in 64 bits cannot overflow; a picture larger than the item starts at a negative
    // offset: 140 wide in 100 gives -20.
    pictureSprite_->SetPos(float((int64_t(size.width) - picture.width) / 2),
                           float((int64_t(size.height) - picture.height) / 2));
    const bool focus = HasState("focus"), confirm = HasState("confirm"), select = HasState("select");
    uint8_t alpha = 140;
    if (focus) alpha = confirm ? 255 : select ? 240 : 180;
    else if (confirm) alpha = 215;
    else if (select) alpha = 200;
    pictureSprite_->SetAlpha(alpha);
}
