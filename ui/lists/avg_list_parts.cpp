/*
 * Turns an item's part states into what its child sprites show, anew in every frame. Process picks
 * a frame image through ShowFrame, which also records the offset, then applies visibility and
 * position, so a state change needs no notification.
 */
#include "ui/lists/avg_list_parts.h"

#include "ui/lists/new_sprite_box.h"

namespace {

constexpr uint32_t kVeilColour = 0x7F000000;  // black at half opacity
constexpr int32_t kPictureKey = 0;
constexpr int32_t kVeilKey = 10;
constexpr int32_t kFrameKey = 20;

}  // namespace

AvgListParts::AvgListParts(AvgSelectBox* selectBox, AvgSelectBox* confirmBox)
    : frameSprite_(NewSpriteBg()), confirmBox_(confirmBox), selectBox_(selectBox) {
    if (frameSprite_) (void)AddChild(frameSprite_.Get(), kFrameKey);  // infallible
}

void AvgListParts::SetPicture(IGBg* picture) {
    GLibBasicListItem::SetPicture(picture);
    if (!picture) {
        // Detached before the pointer is dropped, since the item would otherwise keep the sprite
        // as a child.
        if (pictureSprite_) (void)pictureSprite_->Detach();  // infallible
        pictureSprite_.Release();
        return;
    }
    // An existing sprite keeps its image; pass null first to show another picture.
    if (pictureSprite_) return;
    pictureSprite_ = NewSpriteBg();
    if (!pictureSprite_) return;
    (void)pictureSprite_->SetImage(picture);  // infallible
    (void)AddChild(pictureSprite_.Get(), kPictureKey);  // infallible
}

bool AvgListParts::ShowFrame(AvgSelectBox* box) {
    if (!box || !frameSprite_) return false;
    // The box is shared, so the first item to ask pays for the build and others of equal size
    // reuse it. Differing sizes would rebuild it at each turn.
    box->SetSize(GetSize());
    (void)frameSprite_->SetImage(box->GetImage());  // infallible
    // Select insets of 6 and 4 give (-6, -4), which puts the frame's marked area exactly over the
    // item.
    frameOffset_ = GPoint{-box->GetSelectInsets().left, -box->GetSelectInsets().top};
    return true;
}

void AvgListParts::Process() {
    const GSize size = GetSize();
    const bool confirm = HasState("confirm"), select = HasState("select");
    bool framed = false;
    if (HasState("disable")) {
        if (!veil_ && (veil_ = NewSpriteBox())) {
            (void)veil_->SetColor(kVeilColour);  // infallible
            (void)AddChild(veil_.Get(), kVeilKey);  // infallible
            veil_->SetSize(size.width, size.height);
        }
        if (veil_) veil_->SetVisible(true);
        // Confirm outranks select: with the confirm state but no confirm box, no frame is shown,
        // not the select one.
        if (confirm && confirmBox_) framed = ShowFrame(confirmBox_.Get());
        else if (select && !confirm) framed = ShowFrame(selectBox_.Get());
    } else {
        if (confirm) framed = ShowFrame(confirmBox_.Get());
        else if (select) framed = ShowFrame(selectBox_.Get());
        if (framed && HasState("focus") && !confirm) frameSprite_->SetAlpha(255);
        if (veil_) veil_->SetVisible(false);
    }
    if (frameSprite_) {
        frameSprite_->SetVisible(framed);
        if (framed) frameSprite_->SetPos(float(frameOffset_.x), float(frameOffset_.y));
    }
    if (pictureSprite_) {
        const GSize picture = pictureSprite_->GetSize();
        // An 81 wide picture in a 100 wide item sits at 9; one 120 wide starts at -10 and
        // overhangs both sides.
        pictureSprite_->SetPos(float((size.width - picture.width) / 2), float((size.height - picture.height) / 2));
    }
}
