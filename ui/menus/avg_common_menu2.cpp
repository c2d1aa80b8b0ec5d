/*
 * Shows the choices as rows of a list of fixed height and reports the confirmed row as the chosen
 * item. Layout rebuilds the list and, when the rows overflow, the slider that scrolls it. The list
 * knows rows only by index, so ids go in through IndexOf and come back out through items_;
 * OnIdleFrame does this while the menu waits.
 */
#include "ui/menus/avg_common_menu2.h"

#include <algorithm>

#include "ui/parts/interface_picture.h"
#include "scene/sprites/glib_sprite_pattern.h"

namespace {

constexpr const char* kBarPicture = "parts/config/cfg_slider_bar_v.pgx";
constexpr const char* kThumbPicture = "parts/config/cfg_pick_v.pgx";
constexpr int32_t kBarCells[GLibSpritePattern::kIndexCount] = {0, 0, 0, 0, 0, 0};
constexpr int32_t kThumbCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, 4, 4};
constexpr int32_t kListKey = 2;
constexpr int32_t kSliderKey = 3;
constexpr int32_t kScrollMs = 100;
constexpr int32_t kScrollDistance = 300;

}  // namespace

// An id without an item gives index -1, yet chosen_ still takes the id. It also works before the
// first layout, when there is no list.
void AvgCommonMenu2::SetSelected(int32_t id) {
    if (list_) (void)list_->SetConfirm(IndexOf(id));  // infallible
    chosen_ = id;
}

void AvgCommonMenu2::MakeSlider(int32_t visibleHeight) {
    ref_ptr<GLibSpritePatternEx> bar(
        new GLibSpritePatternEx(LoadInterfacePicture(kBarPicture).Get(), 0, kBarCells, false));
    // Stretched to overhang the list at both ends: 150 visible gives 2 * 20 + 150 = 190.
    bar->SetSize(bar->GetSize().width, 2 * kSliderOverhang + visibleHeight);
    ref_ptr<GLibSpritePatternEx> thumb(
        new GLibSpritePatternEx(LoadInterfacePicture(kThumbPicture).Get(), 0, kThumbCells, true));
    slider_ = ref_ptr<GLibBasicSlider>(new GLibBasicSlider(bar.Get(), thumb.Get(), true));
    (void)AddChild(slider_.Get(), kSliderKey);  // infallible
}

void AvgCommonMenu2::Layout() {
    for (GLibJob* old : {static_cast<GLibJob*>(list_.Get()), static_cast<GLibJob*>(slider_.Get())})
        if (old) (void)old->Detach();  // infallible
    // A null slider_ means "everything fits" below; a stale one would still take up width.
    slider_.Release();
    const Measure measure = StartLayout();
    list_ = ref_ptr<MenuList>(new MenuList);
    for (size_t i = 0; i < items_.size(); ++i) (void)list_->SetItem(int32_t(i), items_[i].image.Get());  // infallible

    // An empty menu has rows of no height.
    const int32_t rowHeight = items_.empty() ? 0 : measure.sumHeight / int32_t(items_.size());
    // Always room for rows_ rows, even with fewer items. Eight items totalling 240 with rows_ 5
    // give rows of 30 and 150 visible, so a slider is made.
    const int32_t visibleHeight = rows_ * rowHeight;
    if (measure.sumHeight > visibleHeight) MakeSlider(visibleHeight);
    const int32_t sliderWidth = slider_ ? slider_->GetSize().width : 0;

    const FrameRects frame = ReadFrameRects();
    const int32_t width = measure.maxWidth + SurroundOf(frame.cell, frame.text).width + sliderWidth;
    PlaceFrame(width, FrameHeight(frame, visibleHeight));
    if (slider_) {
        // Its right edge on the text area's, reaching above and below the list.
        slider_->SetPos(float(width - (frame.cell.right - frame.text.right) + frame.cell.left - sliderWidth),
                        float(frame.text.top - kSliderOverhang));
        // The range is just the hidden height, 240 - 150 = 90 in the example above.
        slider_->SetRangeY(0, measure.sumHeight - visibleHeight, rowHeight);
        (void)list_->SetScrollBar(slider_.Get(), true);  // infallible
    }
    (void)list_->SetLayout(GSize{measure.maxWidth, rowHeight}, 1);  // infallible
    list_->SetSize(measure.maxWidth, visibleHeight);
    list_->SetPos(float(frame.text.left), float(frame.text.top));
    (void)list_->SetScrollAnimation(kScrollMs, kScrollDistance);  // infallible
    // Mouse only: the keys stay with the menu's caller.
    (void)list_->SetFocusLinks(nullptr);  // infallible
    (void)list_->SetScrollAxes(false, true);  // infallible
    (void)AddChild(list_.Get(), kListKey);  // infallible
    const GSize size = frame_ ? frame_->GetSize() : GSize{};
    SetSize(size.width, size.height);
}

void AvgCommonMenu2::OnIdleFrame() {
    if (!list_) return;
    if (idleFrames_ == 1 && initialFocus_ != kNone) {
        (void)list_->SetSelect(IndexOf(initialFocus_));  // infallible
        // Cleared so that the focus is handed over once and does not override the player's later
        // moves.
        initialFocus_ = kNone;
    }
    int32_t confirmed = -1;
    // The confirmation is reset to -1 after it is read, so one pick is taken once. Index -1 is
    // passed over, which leaves chosen_ as SetSelected set it.
    if (list_->GetConfirm(&confirmed) && confirmed >= 0 && size_t(confirmed) < items_.size()) {
        chosen_ = items_[size_t(confirmed)].id;
        (void)list_->SetConfirm(-1);  // infallible
    }
}
