/*
 * The constructor does the costly work once: it places the text by the plate picture's layers,
 * measures it and builds one stretched plate per cell. Process then only chooses among those
 * finished plates from the part states. Because the plates are sized during construction, changing
 * the text later through GetText does not widen them.
 */
#include "game/windows/tesh_menu_parts.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "game/windows/layout_layer_rect.h"
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"
#include "imaging/nine_slice_bg.h"

namespace {

constexpr char kPlatePicture[] = "pic/parts/frame/win_menu_base.pgx";
constexpr char kNumberPicture[] = "pic/parts/frame/win_menu_no.pgx";
constexpr int32_t kLoadFlags = 5;
constexpr int32_t kLineSpacing = 10;
// The number plates never get a part state; disabled shows the disabled cell either way.
constexpr int32_t kNumberCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, 4, 4};

}  // namespace

TeshMenuParts::TeshMenuParts(int32_t position, const char* text, int32_t minTextWidth)
    : plate_(new GLibSpriteBg), text_(new GLibTextSprite) {
    const ref_ptr<IGBg> plate = LoadBg(kPlatePicture, kLoadFlags);
    GLibBgInfo info(plate.Get());
    // The number is optional: it needs both the layer and its own picture. Otherwise number_ stays
    // null, which is why later uses test it.
    if (plate && info.GetLayerCount("%num") >= 1) {
        if (const ref_ptr<IGBg> numbers = LoadBg(kNumberPicture, kLoadFlags))
            number_ = ref_ptr<GLibSpritePatternEx>(new GLibSpritePatternEx(numbers.Get(), position + 1, kNumberCells, true));
    }

    TextFontSet style;
    style.Set(kChoiceItemStyle, kFontIdDefaultRuby, 0, kLineSpacing);
    text_->SetFontSet(style);
    text_->SetMargin(0, 0, 0, 0);
    text_->SetAutoSize(true, false);
    text_->StoreDefaultAttrib();

    const GRect textRect = LayoutLayerRect(plate.Get(), kPlatePicture, "%text");
    text_->SetSize(minTextWidth, textRect.Height());
    text_->SetPos(float(textRect.left), float(textRect.top), 0);
    (void)text_->AddText(text ? text : "");  // best-effort
    if (number_) {
        const GRect numberRect = LayoutLayerRect(plate.Get(), kPlatePicture, "%num");
        number_->SetPos(float(numberRect.left), float(numberRect.top), 0);
    }

    // A text wider than the least width widens the plate by the excess.
    (void)text_->Layout();  // best-effort
    // Read after Layout, so that the width belongs to the text just added.
    const int32_t textWidth = std::max(text_->GetTextWidth(), minTextWidth);
    if (plate) {
        const int32_t height = plate->GetRect()->Height();
        for (int32_t cell = 0; cell < info.GetPatternCount(); ++cell) {
            GRect cellRect;
            (void)info.GetPatternRect(cell, &cellRect);  // infallible
            // Keeps the cell's margins around the text: with a 400 wide cell, a 300 wide text
            // layer and a 340 wide text, the plate becomes 340 + 400 - 300 = 440.
            plates_.push_back(CreateBgFromInfo(plate.Get(), &cellRect,
                                               textWidth + cellRect.Width() - textRect.Width(), height));
        }
    }

    // Comes before GetSize, so the part takes the size of a stretched plate.
    ShowPlate(kOn);
    const GSize size = plate_->GetSize();
    SetSize(size.width, size.height);
    (void)AddChild(plate_.Get(), 0);  // infallible
    if (number_) (void)AddChild(number_.Get(), 0);  // infallible
    (void)AddChild(text_.Get(), 0);  // infallible
}

void TeshMenuParts::ShowPlate(int32_t cell) {
    // Stored before any clamping, so GetPlateCell reports the requested cell even when a shorter
    // picture shows another: with three plates, kDisabled (4) shows index 2.
    shownCell_ = cell;
    // A plate picture short of cells shows its last one.
    if (plates_.empty()) return;
    (void)plate_->SetImageRect(plates_[std::min(size_t(cell), plates_.size() - 1)].Get(), nullptr);  // infallible
}

void TeshMenuParts::Process() {
    // Disabled wins over the other states and leaves the text's alpha as it is.
    if (HasState("disable")) {
        ShowPlate(kDisabled);
        return;
    }
    text_->SetAlpha(255);
    const bool focus = HasState("focus");
    // With neither "on" nor "off" set, the previous plate stays, whatever the focus.
    if (HasState("on")) ShowPlate(focus ? kOnFocus : kOn);
    else if (HasState("off")) ShowPlate(focus ? kOffFocus : kOff);
}
