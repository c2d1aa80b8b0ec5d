/*
 * Ties a slider widget to an integer in the configuration, with the key as the shared state
 * between them. Process first cuts the fill to the thumb, then either writes a moved thumb's value
 * to the key or moves the thumb to the key's value. SetDefault and Revert therefore write only the
 * key. BindKey has to come first, since without a key nothing is read or written.
 */
#include "screens/config/avg_cfg_slider.h"

#include <algorithm>

#include "foundation/cdb_data.h"
#include "ui/parts/interface_picture.h"
#include "imaging/glib_bg_info.h"
#include "scene/sprites/glib_sprite_pattern.h"

namespace {

constexpr const char* kFillPicture = "pic/parts/config/cfg_slider_bar.pgx";
constexpr const char* kBarPicture = "parts/config/cfg_slider_base.pgx";
constexpr const char* kThumbPicture = "parts/config/cfg_pick.pgx";
constexpr int32_t kBarCells[GLibSpritePattern::kIndexCount] = {0, 0, 0, 0, 0, 0};
constexpr int32_t kThumbCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, 4, 4};

// A null picture yields an empty rectangle, so the fill and thumb measurements become zero instead
// of failing.
GRect CellOf(IGBg* picture, int32_t cell) {
    GRect rect{};
    if (picture) (void)GLibBgInfo(picture).GetPatternRect(cell, &rect);  // infallible
    return rect;
}

}  // namespace

AvgCfgSlider::AvgCfgSlider(const char* changeName) : AvgCfgParts(changeName) {
    ref_ptr<IGBg> fillPicture = LoadInterfacePicture(kFillPicture);
    ref_ptr<IGBg> barPicture = LoadInterfacePicture(kBarPicture);
    ref_ptr<IGBg> thumbPicture = LoadInterfacePicture(kThumbPicture);
    ref_ptr<GLibSpritePatternEx> bar(new GLibSpritePatternEx(barPicture.Get(), 0, kBarCells, true));
    ref_ptr<GLibSpritePatternEx> thumb(new GLibSpritePatternEx(thumbPicture.Get(), 0, kThumbCells, true));
    slider_ = ref_ptr<GLibBasicSlider>(new GLibBasicSlider(bar.Get(), thumb.Get(), false));
    (void)AddChild(slider_.Get(), 0);  // infallible
    // The fill is a child of the slider, so its position is relative to the bar.
    fill_ = ref_ptr<GLibSpriteBg>(new GLibSpriteBg);
    if (fillPicture) (void)fill_->SetImage(fillPicture.Get());  // infallible
    (void)slider_->AddChild(fill_.Get(), 0);  // infallible
    const FocusLinks everyDirection;
    (void)slider_->SetFocusLinks(&everyDirection);  // infallible

    // A fill picture of one cell is both the normal and the held fill.
    const bool twoCells = fillPicture && GLibBgInfo(fillPicture.Get()).GetPatternCount() > 1;
    normalFill_ = CellOf(fillPicture.Get(), 0);
    activeFill_ = CellOf(fillPicture.Get(), twoCells ? 1 : 0);
    const GRect area = RequiredLayerRect(fillPicture.Get(), "%sld_area");
    slider_->SetMoveRect(&area);
    // The part takes the slider's own size, which the page later uses to centre it in its row.
    const GSize size = slider_->GetSize();
    SetSize(size.width, size.height);
    thumbWidth_ = CellOf(thumbPicture.Get(), 0).Width();
}

void AvgCfgSlider::BindKey(IGCDBNode* root, const char* key) {
    Bind(root, key);
    startingValue_ = KeyData() ? KeyData()->GetValue() : 0;
    lastWritten_ = startingValue_;
}

IGCDBDataLong* AvgCfgSlider::KeyData() {
    IGCDBNode* root = BoundRoot();
    return root ? root->GetLongData(BoundKey().c_str()) : nullptr;
}

void AvgCfgSlider::Process() {
    AvgCfgParts::Process();
    // The fill reaches the thumb's centre, counted from the cell's own left edge, so the
    // second cell of a two-cell picture is cut the same way as the first.
    GRect fill = slider_->GetState() & kSliderGrabbed ? activeFill_ : normalFill_;
    // With a thumb 20 wide at x 50, a cell spanning 0 to 200 is cut at 60, and one spanning 200 to
    // 400 at 260. The clamp keeps the cut inside the cell, so the neighbouring cell never shows.
    fill.right = std::clamp(fill.left + slider_->GetThumbPos().x + thumbWidth_ / 2, fill.left, fill.right);
    // Only a changed fill is set, so a still slider redraws nothing.
    if (!(fill == shownFill_)) {
        shownFill_ = fill;
        (void)fill_->SetSourceRect(&fill);  // best-effort
    }

    IGCDBDataLong* data = KeyData();
    // An unbound slider still moves and fills, but its value goes nowhere.
    if (!data) return;
    const int32_t value = slider_->GetIntValueX();
    if (slider_->GetState() & kSliderChanged && value != lastWritten_) {
        lastWritten_ = value;
        (void)data->SetValue(value);  // infallible
        return;
    }
    if (data->GetValue() != value) slider_->SetValueX(data->GetValue());
}

// Process has already written the values passed through during a drag; the name comes once, when
// the thumb is let go.
std::string AvgCfgSlider::GetChangedName() {
    return slider_->GetState() & kSliderGrabEnded ? changeName_ : std::string();
}

// Only the key changes here; the thumb catches up in a later Process.
void AvgCfgSlider::SetDefault() {
    if (IGCDBDataLong* data = KeyData()) (void)data->SetValue(default_);  // infallible
}

void AvgCfgSlider::Revert() {
    if (IGCDBDataLong* data = KeyData()) (void)data->SetValue(startingValue_);  // infallible
}
