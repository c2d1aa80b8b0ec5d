/*
 * Builds a settings page from captions, lists and sliders, then serves it frame by frame. The Add
 * methods create a part, bind it to its key and store it with its column and the current row; a
 * caption and its control share a row until NextRow is called. LayoutParts turns columns and rows
 * into positions and must run after the parts and the grid are set. CheckChanges and
 * ResetToDefaults simply walk the stored parts.
 */
#include "screens/config/avg_config_page.h"

#include "foundation/class_guids.h"
#include "ui/parts/pattern_button.h"
#include "ui/text_presets.h"
#include "screens/config/avg_cfg_list2.h"
#include "screens/config/avg_cfg_slider2.h"

namespace {

constexpr int32_t kListKeyBase = 100;
// The sample button sits this far up and left of the page's sample offset.
constexpr int32_t kSampleShiftX = 10;
constexpr int32_t kSampleShiftY = 9;

}  // namespace

int32_t AvgConfigPage::AddPart(AvgCfgParts* part, int32_t column, int32_t key) {
    // The index is the part's place in parts_, counting captions and sliders too, so it is not a
    // row number.
    const int32_t index = int32_t(parts_.size());
    parts_.push_back(Placed{ref_ptr<AvgCfgParts>(part), column, row_});
    (void)AddChild(part, key);  // infallible
    return index;
}

void AvgConfigPage::AddCaption(const char* text) {
    ref_ptr<AvgCfgParts> caption(new AvgCfgParts);
    // SetCaption aligns the text within the part's size, so the size is set first.
    caption->SetSize(layout_.captionSize.width, layout_.captionSize.height);
    caption->SetCaption(text, StylePreset16, kFontIdDefaultRuby);
    AddPart(caption.Get(), layout_.captionColumn, 0);
}

// Lists higher on the page draw over lower ones, so an open menu covers the rows below.
int32_t AvgConfigPage::AddListPart(AvgCfgList* list, const char* key) {
    ref_ptr<AvgCfgList> held(list);
    held->BindKey(root_.Get(), key);
    held->SetSize(layout_.listSize.width, layout_.listSize.height);
    // The key falls with the part's index: a list at index 1 gets 99, one at index 5 gets 95.
    // Captions and sliders use 0, so lists stay above them only while the index is below 100.
    return AddPart(held.Get(), layout_.listColumn, kListKeyBase - int32_t(parts_.size()));
}

int32_t AvgConfigPage::AddList(const char* key, const char* changeName) {
    return AddListPart(new AvgCfgList(changeName), key);
}

int32_t AvgConfigPage::AddScrollList(const char* key, int32_t visibleRows, const char* changeName) {
    return AddListPart(new AvgCfgList2(visibleRows, changeName), key);
}

void AvgConfigPage::AddListItem(int32_t part, const char* caption, const char* value, bool isDefault) {
    // An index out of range, or one naming a caption or slider, adds nothing. A negative index
    // turns into a huge size_t and fails the range check as well.
    if (auto* list = dynamic_cast<AvgCfgList*>(GetPart(size_t(part)))) list->AddItem(caption, value, isDefault);
}

void AvgConfigPage::AddSliderPart(AvgCfgSlider* slider, const char* key, int32_t min, int32_t max, int32_t step,
                                  int32_t defaultValue) {
    ref_ptr<AvgCfgSlider> held(slider);
    held->GetSlider()->SetRangeX(min, max, step);
    // The default is only stored; the key keeps its value until ResetToDefaults.
    held->SetDefaultValue(defaultValue);
    held->BindKey(root_.Get(), key);
    AddPart(held.Get(), layout_.sliderColumn, 0);
}

void AvgConfigPage::AddSlider(const char* key, const char* changeName, int32_t min, int32_t max, int32_t step,
                              int32_t defaultValue) {
    AddSliderPart(new AvgCfgSlider(changeName), key, min, max, step, defaultValue);
}

void AvgConfigPage::AddSampleSlider(const char* key, const char* changeName, int32_t min, int32_t max, int32_t step,
                                    IGBg* buttonPicture, int32_t buttonLayer, int32_t defaultValue) {
    ref_ptr<PatternButton> button(new PatternButton(buttonPicture, buttonLayer, kButtonMomentary, true));
    ref_ptr<AvgCfgSlider2> slider(new AvgCfgSlider2(button.Get(), changeName));
    // The offset counts from the slider's corner, as the button is its child: an offset of (300,
    // 20) puts the button at (290, 11).
    slider->SetButtonPos(layout_.sampleOffset.x - kSampleShiftX, layout_.sampleOffset.y - kSampleShiftY);
    AddSliderPart(slider.Get(), key, min, max, step, defaultValue);
}

std::string AvgConfigPage::CheckChanges(bool* anyOpen) {
    std::string changed;
    for (Placed& placed : parts_) {
        // The flag is only ever raised, so the caller must clear it beforehand; null is accepted.
        if (placed.part->IsOpen() && anyOpen) *anyOpen = true;
        // The first part with a name wins, and later parts are not asked for theirs in that frame.
        if (changed.empty()) changed = placed.part->GetChangedName();
    }
    return changed;
}

void AvgConfigPage::LayoutParts() {
    for (Placed& placed : parts_) {
        // With rows 40 high, a part 30 high in row 2 gets y = 80 + 20 - 15 = 85.
        const int32_t height = placed.part->GetSize().height;
        placed.part->SetPos(float(grid_.columnWidth * placed.column),
                            float(grid_.rowHeight * placed.row + grid_.rowHeight / 2 - height / 2));
    }
}

void AvgConfigPage::ResetToDefaults() {
    for (Placed& placed : parts_) placed.part->SetDefault();
}
