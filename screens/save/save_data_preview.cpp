/*
 * Builds the preview's parts once, placed by layers of the screen picture, and refills them on
 * each selection. The constructor leaves every part unattached; Show with information fills them
 * and adds those without a parent, while Show without information hides and detaches them again.
 * The texts are cut to their places before they reach the text sprites, so a long save text costs
 * little layout.
 */
#include "screens/save/save_data_preview.h"

#include <string>

#include "director/director/expand_name_tags.h"
#include "ui/parts/interface_picture.h"
#include "scenario/cdb_read.h"
#include "screens/save/save_number.h"
#include "screens/save/save_slot_text.h"

namespace {

constexpr const char* kFramePicture = "pic/parts/save/info_frm.pgx";
constexpr const char* kPreviewDigits = "pic/parts/save/dig_l.pgx";
constexpr int32_t kDigitPitch = 15;
constexpr int32_t kTextMargin = 4;

// The rectangle a text of the preview fills.
GRect PlaceOf(const GLibTextSprite& text) {
    // Only width and height matter to the callers, so the rectangle starts at 0, 0 and not at the
    // sprite's position.
    const GSize size = text.GetSize();
    return GRect{0, 0, size.width, size.height};
}

}  // namespace

SaveDataPreview::SaveDataPreview(IGBg* screenPicture, IGScPlayer* player) : player_(player) {
    const GRect info = RequiredLayerRect(screenPicture, "%info");
    frame_ = NewSpriteBg();
    if (frame_) {
        (void)frame_->SetImage(LoadInterfacePicture(kFramePicture).Get());  // infallible
        frame_->SetPos(float(info.left), float(info.top));
    }
    number_ = NewSaveNumber(kPreviewDigits, kDigitPitch, RequiredLayerRect(screenPicture, "%info_num"));
    const GRect thumbnail = RequiredLayerRect(screenPicture, "%info_thumb");
    thumbnail_ = NewSpriteBg();
    // Kept because Show applies it again after each new image, so thumbnails of any size fill the
    // same place.
    thumbnailSize_ = GSize{thumbnail.Width(), thumbnail.Height()};
    if (thumbnail_) thumbnail_->SetPos(float(thumbnail.left), float(thumbnail.top));
    title_ = NewSaveText(RequiredLayerRect(screenPicture, "%info_title"), PreviewTitleStyle(), kTextMargin);
    const GRect text = RequiredLayerRect(screenPicture, "%info_text");
    pageText_ = NewSaveText(text, PreviewPageTextStyle(), kTextMargin);
    pageText_->SetClipRect(&text);
}

void SaveDataPreview::Show(IGCDBNode* info, int32_t number, IGBg* thumbnail) {
    info_ = ref_ptr<IGCDBNode>(info);
    GLibSprite* const parts[] = {frame_.Get(), number_.Get(), thumbnail_.Get(), title_.Get(), pageText_.Get()};
    // Without information number and thumbnail are ignored, and number_ keeps its old value,
    // unseen until the next filled Show.
    if (!info) {
        for (GLibSprite* part : parts) {
            if (!part) continue;
            part->SetVisible(false);
            if (part->HasParent()) (void)part->Detach();  // infallible
        }
        return;
    }
    for (GLibSprite* part : parts)
        if (part) part->SetVisible(true);
    // The value is set even for 0; hiding the sprite is what keeps a zero from appearing.
    number_->SetVisible(number != 0);
    number_->SetValue(number, false);
    if (thumbnail_) {
        (void)thumbnail_->SetImage(thumbnail);  // infallible
        thumbnail_->SetSize(thumbnailSize_.width, thumbnailSize_.height);
    }
    (void)title_->Clear();  // infallible
    // The title is story text and keeps its tags.
    const int32_t titleWidth = PlaceOf(*title_).Width() - 2 * kTextMargin;
    // The margin is taken off both sides: a title place 200 wide leaves 200 - 2 * 4 = 192 for the
    // line.
    const std::string title = CutToWidth(FindCDBString(info, "/chaptor/title"), PreviewTitleStyle(), titleWidth);
    (void)title_->AddTextF("%s", title.c_str());  // infallible
    (void)pageText_->Clear();  // infallible
    // A span cut in two resolves as far as it is whole; the rest lay beyond the place.
    (void)ExpandNameTags(pageText_.Get(),
                         CutToPlace(FindCDBString(info, "page/text/text"), PlaceOf(*pageText_)).c_str(),
                         player_);  // best-effort
    // The parent check lets Show run repeatedly while the parts are attached; they are added in
    // array order, frame first.
    for (GLibSprite* part : parts)
        if (part && !part->HasParent()) (void)AddChild(part, 0);  // infallible
}
