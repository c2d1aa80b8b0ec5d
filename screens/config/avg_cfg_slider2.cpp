/*
 * Adds an optional sample button as a child of the slider and takes the change name from it
 * instead of from the thumb. With a null button the slider still works but reports no name.
 */
#include "screens/config/avg_cfg_slider2.h"

AvgCfgSlider2::AvgCfgSlider2(GLibBasicButton* sampleButton, const char* changeName)
    : AvgCfgSlider(changeName), button_(sampleButton) {
    if (!button_) return;
    const FocusLinks everyDirection;
    (void)button_->SetFocusLinks(&everyDirection);  // infallible
    (void)AddChild(button_.Get(), 0);  // infallible
}

void AvgCfgSlider2::SetButtonPos(int32_t x, int32_t y) {
    if (button_) button_->SetPos(float(x), float(y));
}

std::string AvgCfgSlider2::GetChangedName() { return button_ && button_->IsOn() ? changeName_ : std::string(); }
