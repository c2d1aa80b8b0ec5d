/*
 * Builds the thumbnail grid with its scroll controls, shows the completion percentage and clears a
 * confirmation after it has been on offer. Places come from named layers of the menu picture, so
 * the layout follows that picture and not constants here. BuildGrid makes the list first, because
 * the scroll bar and buttons are linked to it; ShowCompletion does not depend on it. The frame
 * hooks OnIdle and AfterAnimate both lead to DropConfirmation, and idleOnly_ decides which of the
 * two acts.
 */
#include "screens/gallery/memory_grid_window.h"

#include "foundation/glib_factory.h"
#include "ui/parts/avg_pattern_sprite.h"
#include "ui/parts/interface_picture.h"
#include "ui/parts/pattern_button.h"
#include "imaging/glib_bg_info.h"
#include "scene/sprites/glib_sprite_pattern.h"
#include "screens/gallery/cg_group.h"
#include "screens/gallery/gallery_pictures.h"

namespace {

constexpr char kDigitPicture[] = "pic/parts/memory/digit.pgx";
constexpr char kCompletionPicture[] = "pic/parts/memory/win_comp.pgx";
constexpr int32_t kGridCells = 4;
constexpr int32_t kScrollMs = 200;
constexpr int32_t kLargestAnimatedScroll = 1000;
constexpr int32_t kDigitPitch = 9;
constexpr int32_t kListKey = 1;
constexpr int32_t kScrollBarKey = 2;
constexpr int32_t kButtonKey = 1;
constexpr int32_t kPercentKey = 2;
constexpr int32_t kCompletionKey = 1;
// The bar's track shows one cell whatever its state.
constexpr int32_t kTrackCells[GLibSpritePattern::kIndexCount] = {0, 0, 0, 0, 0, 0};

int32_t Width(const GRect& r) { return r.right - r.left; }
int32_t Height(const GRect& r) { return r.bottom - r.top; }

// The cell pitch that lets the cells span the area exactly.
GSize GridPitch(const GRect& area, const GRect& cell) {
    // Spreads the space the cells leave free over the gaps between them: an area 430 wide with
    // cells of 100 has 30 left, which is 10 for each of three gaps and a pitch of 110. The
    // division drops a remainder, so the last cell can end up to two pixels before the edge.
    return GSize{Width(cell) + (Width(area) - kGridCells * Width(cell)) / (kGridCells - 1),
                 Height(cell) + (Height(area) - kGridCells * Height(cell)) / (kGridCells - 1)};
}

GRect ThumbCell() {
    ref_ptr<IGBg> thumb = LoadInterfacePicture(kGalleryThumbFrame);
    GRect cell;
    // When pattern 0 cannot be read, the rectangle of the whole picture serves as the cell.
    if (!thumb || GFailed(GLibBgInfo(thumb.Get()).GetPatternRect(0, &cell))) cell = PictureRect(thumb.Get());
    return cell;
}

ref_ptr<GLibUIButton> ScrollButton(const char* picture, const GRect& place) {
    ref_ptr<GLibUIButton> button(new PatternButton(LoadInterfacePicture(picture).Get(), 0, kButtonMomentary, true));
    button->SetPos(float(place.left), float(place.top));
    return button;
}

}  // namespace

void MemoryGridWindow::BuildGrid() {
    ref_ptr<IGBg> menu = LoadInterfacePicture(kGalleryMenuPicture);
    const GRect area = RequiredLayerRect(menu.Get(), "%list");
    list_ = ref_ptr<MemoryThumbList>(new MemoryThumbList(GridPitch(area, ThumbCell()), kGridCells));
    list_->SetSize(Width(area), Height(area));
    list_->SetPos(float(area.left), float(area.top));
    (void)list_->SetScrollAnimation(kScrollMs, kLargestAnimatedScroll);  // infallible
    (void)list_->SetFocusLinks(nullptr);  // infallible
    (void)list_->SetScrollAxes(false, true);  // infallible

    const GRect bar = RequiredLayerRect(menu.Get(), "%sld_bg");
    GRect travel = RequiredLayerRect(menu.Get(), "%sld");
    // Makes the thumb's travel relative to the bar's corner, since the slider itself is placed at
    // that corner: with the bar at 700, a "%sld" left edge of 710 becomes 10.
    travel = GRect{travel.left - bar.left, travel.top - bar.top, travel.right - bar.left, travel.bottom - bar.top};
    ref_ptr<GLibSpriteParts> track(
        new GLibSpritePatternEx(LoadInterfacePicture("pic/parts/memory/scr_bar.pgx").Get(), 0, kTrackCells, true));
    ref_ptr<GLibSpriteParts> thumb(new AvgPatternSprite(LoadInterfacePicture("pic/parts/memory/scr_pick.pgx").Get(), 0, true));
    scrollBar_ = ref_ptr<GLibBasicSlider>(new GLibBasicSlider(track.Get(), thumb.Get(), false));
    scrollBar_->SetPos(float(bar.left), float(bar.top));
    scrollBar_->SetRangeY(100, 0, 0);
    scrollBar_->SetMoveRect(&travel);

    upButton_ = ScrollButton("pic/parts/memory/scr_up.pgx", RequiredLayerRect(menu.Get(), "%btn_up"));
    downButton_ = ScrollButton("pic/parts/memory/scr_down.pgx", RequiredLayerRect(menu.Get(), "%btn_down"));
    (void)list_->SetScrollBar(scrollBar_.Get(), true);  // infallible
    (void)list_->SetScrollButtons(upButton_.Get(), -1, 0, 0);  // infallible
    (void)list_->SetScrollButtons(downButton_.Get(), 1, 0, 0);  // infallible

    (void)AddChild(list_.Get(), kListKey);  // infallible
    (void)AddChild(scrollBar_.Get(), kScrollBarKey);  // infallible
    (void)AddChild(upButton_.Get(), kButtonKey);  // infallible
    (void)AddChild(downButton_.Get(), kButtonKey);  // infallible
}

void MemoryGridWindow::ShowCompletion(uint32_t done, uint32_t total) {
    ref_ptr<IGBg> menu = LoadInterfacePicture(kGalleryMenuPicture);
    // Stored before the sprites are made, so GetPercent has the value even when the completion
    // picture is left out below.
    percent_ = CompletionPercent(done, total);
    const GRect place = RequiredLayerRect(menu.Get(), "%percent");
    ref_ptr<IGFactory> digits(new GLibFactory2<DigitSprite, SimpleDigitSprite>);
    percentage_ = ref_ptr<NumberSprite>(new NumberSprite(digits.Get(), kDigitPicture, 0, 0));
    percentage_->SetAlign(NumberSprite::kAlignRight);
    percentage_->SetDigitPitch(kDigitPitch, 0);
    percentage_->SetSize(Width(place), Height(place));
    percentage_->SetValue(percent_, false);
    percentage_->SetPos(float(place.left), float(place.top));
    (void)AddChild(percentage_.Get(), kPercentKey);  // infallible

    const GRect label = RequiredLayerRect(menu.Get(), "%comp_win");
    completion_ = NewSpriteBg();
    // Only the completion picture is lost here; the percentage is already a child of the window.
    if (!completion_) return;
    (void)completion_->SetImage(LoadInterfacePicture(kCompletionPicture).Get());  // infallible
    completion_->SetPos(float(label.left), float(label.top));
    (void)AddChild(completion_.Get(), kCompletionKey);  // infallible
}

void MemoryGridWindow::OnIdle() {
    // The base class calls OnIdle only in frames without a command, so a confirmation made while
    // one runs lasts until the window is idle again.
    if (idleOnly_) DropConfirmation();
}

void MemoryGridWindow::AfterAnimate() {
    // AfterAnimate also runs during "open" and "close", so in this mode a confirmation goes in the
    // next frame whatever the window is doing.
    if (!idleOnly_) DropConfirmation();
}

void MemoryGridWindow::DropConfirmation() {
    // GetConfirm with null only asks whether there is a confirmation, and -1 clears it. The test
    // of list_ covers frames that come before BuildGrid.
    if (list_ && list_->GetConfirm(nullptr)) (void)list_->SetConfirm(-1);  // infallible
}
