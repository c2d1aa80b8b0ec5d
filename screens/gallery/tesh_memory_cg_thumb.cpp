/*
 * Shows a gallery item as two sprites, the picture and its frame. The constructor makes both,
 * SetPicture fills in the image and centres it, and Process picks the frame's pattern from the
 * item's state after the base class has run.
 */
#include "screens/gallery/tesh_memory_cg_thumb.h"

#include <algorithm>

#include "ui/parts/interface_picture.h"
#include "screens/gallery/gallery_pictures.h"

namespace {

// Every frame's picture area: the partly seen frame's.
constexpr char kAreaLayer[] = "%thumb";
constexpr int32_t kImageKey = 0;
constexpr int32_t kFrameKey = 10;

}  // namespace

TeshMemoryCgThumb::TeshMemoryCgThumb(const char* framePicture, bool seen) : seen_(seen) {
    ref_ptr<IGBg> frame = framePicture ? LoadInterfacePicture(framePicture) : ref_ptr<IGBg>();
    frame_ = NewSpriteBg();
    if (frame_) {
        frame_->SetImage(frame.Get());
        AddChild(frame_.Get(), kFrameKey);
    }
    image_ = NewSpriteBg();
    if (image_) {
        const GRect area = frame ? RequiredLayerRect(frame.Get(), kAreaLayer) : GRect{};
        image_->SetPos(float(area.left), float(area.top));
        AddChild(image_.Get(), kImageKey);
    }
}

void TeshMemoryCgThumb::SetPicture(IGBg* picture) {
    if (!picture) return;
    GLibBasicListItem::SetPicture(picture);
    if (!image_) return;
    image_->SetImage(picture);
    const GRect area = RequiredLayerRect(LoadInterfacePicture(kGalleryThumbFrame).Get(), kAreaLayer);
    const GSize size = image_->GetSize();
    // A picture 100 wide in an area of 120 is shifted by 10. One larger than the area would give a
    // negative shift, so it starts at the area's corner instead.
    const int32_t dx = std::max(0, (area.right - area.left - size.width) / 2);
    const int32_t dy = std::max(0, (area.bottom - area.top - size.height) / 2);
    image_->SetPos(float(area.left + dx), float(area.top + dy));
}

void TeshMemoryCgThumb::Process() {
    GLibBasicListItem::Process();
    if (!frame_) return;
    const bool focus = HasState("focus");
    const bool chosen = HasState("confirm") || HasState("select");
    // With the focus the seen flag plays no part: 3 when chosen, otherwise 2. Without it, an
    // unseen item keeps pattern 0 even when chosen, and only a seen one changes to 1.
    frame_->SetPattern(focus ? (chosen ? 3 : 2) : (seen_ && chosen ? 1 : 0));
}
