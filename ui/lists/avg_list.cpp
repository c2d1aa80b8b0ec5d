/*
 * Supplies the game's look to a basic list: the shared frame boxes are made once, handed to each
 * item as it is created, and the list's own focus frame is updated every frame.
 */
#include "ui/lists/avg_list.h"

#include "ui/lists/avg_list_parts.h"
#include "imaging/create_bg.h"

namespace {

constexpr int32_t kFocusFrameKey = 10;

// The picture, or an empty one: a box on it has no insets and never a frame image.
ref_ptr<IGBg> OrEmpty(IGBg* picture) { return picture ? ref_ptr<IGBg>(picture) : NewBg(); }

}  // namespace

GResult AvgList::SetSelectParts(IGBg* selectPicture, IGBg* confirmPicture, IGBg* focusPicture) {
    if (focusFrame_ && focusFrame_->HasParent()) (void)focusFrame_->Detach();  // infallible
    focusFrame_ = ref_ptr<AvgSelectSprite>(new AvgSelectSprite(OrEmpty(focusPicture).Get()));
    // Without a focus picture the frame exists but gets no parent, so what Process does to it
    // never shows.
    if (focusPicture) {
        focusFrame_->SetVisible(false);
        (void)AddChild(focusFrame_.Get(), kFocusFrameKey);  // infallible
    }
    // Items made earlier hold references to the former boxes and go on using those.
    selectBox_ = ref_ptr<AvgSelectBox>(new AvgSelectBox(OrEmpty(selectPicture).Get()));
    confirmBox_ = ref_ptr<AvgSelectBox>(new AvgSelectBox(OrEmpty(confirmPicture).Get()));
    return kGOk;
}

ref_ptr<GLibBasicListItem> AvgList::CreateItem(int32_t, IGBg* picture, const GSize* cellSize) {
    ref_ptr<GLibBasicListItem> item(new AvgListParts(selectBox_.Get(), confirmBox_.Get()));
    if (cellSize) item->SetSize(cellSize->width, cellSize->height);
    item->SetPicture(picture);
    return item;
}

void AvgList::Process() {
    if (!focusFrame_) return;
    const bool focused = HasFocus();
    // A hidden frame needs no size; it catches up in the frame in which the focus returns.
    if (focused) {
        const GSize size = GetSize();
        focusFrame_->SetSize(size.width, size.height);
    }
    focusFrame_->SetVisible(focused);
}
