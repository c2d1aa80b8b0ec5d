/*
 * Builds the rows of the scrolling menu. CreateItem sizes a row and hands it its text image;
 * SetPicture then fits a cursor frame to that text, and Process shows or hides the frame by the
 * row's state.
 */
#include <algorithm>

#include "ui/menus/avg_common_menu2.h"
#include "ui/parts/interface_picture.h"
#include "imaging/nine_slice_bg.h"

namespace {

constexpr const char* kCursorPicture = "pic/parts/common/cmn_select.pgx";
constexpr int32_t kCursorKey = 1;
constexpr int32_t kTextKey = 2;

}  // namespace

ref_ptr<GLibBasicListItem> AvgCommonMenu2::MenuList::CreateItem(int32_t, IGBg* picture, const GSize* cellSize) {
    ref_ptr<GLibBasicListItem> item(new MenuListItem);
    if (cellSize) item->SetSize(cellSize->width, cellSize->height);
    item->SetPicture(picture);
    return item;
}

AvgCommonMenu2::MenuListItem::MenuListItem() : text_(NewSpriteBg()), cursor_(NewSpriteBg()) {}

void AvgCommonMenu2::MenuListItem::SetPicture(IGBg* picture) {
    GLibBasicListItem::SetPicture(picture);
    // The sprites come from the constructor; Process makes the same check.
    if (!text_ || !cursor_) return;
    (void)text_->SetImage(picture);  // infallible
    (void)AddChild(text_.Get(), kTextKey);  // infallible
    ref_ptr<IGBg> cursor = LoadInterfacePicture(kCursorPicture);
    const GRect whole = PictureRect(cursor.Get());
    const GRect area = RequiredLayerRect(cursor.Get(), "%text");
    const GRect text = PictureRect(picture);
    // The cursor keeps its borders and its text area takes the text's width: 60 wide with a 40
    // wide area and a 200 wide text gives 220. It never gets lower than the picture.
    const ref_ptr<IGBg> framed = CreateBgFromInfo(cursor.Get(), nullptr, whole.Width() - area.Width() + text.Width(),
                                                  std::max(text.Height(), whole.Height()));
    (void)cursor_->SetImage(framed.Get());  // infallible
    (void)AddChild(cursor_.Get(), kCursorKey);  // infallible
    textX_ = area.left;
}

void AvgCommonMenu2::MenuListItem::Process() {
    if (!text_ || !cursor_) return;
    cursor_->SetVisible(HasState("focus") || HasState("confirm") || HasState("select"));
    // A cursor 32 high and a text 24 high put the text at y = 16 - 12 = 4.
    cursor_->SetPos(0.0f, 0.0f);
    // The text stands centred on the cursor's height.
    text_->SetPos(float(textX_), float(cursor_->GetSize().height / 2 - text_->GetSize().height / 2));
}
