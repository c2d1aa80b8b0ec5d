#pragma once
#include <cstdint>
#include <string>

#include "foundation/ref_ptr.h"
#include "scene/widgets/glib_basic_button.h"
#include "screens/config/avg_cfg_slider.h"

// A slider with a button that plays a sample: it reports its change name while the button
// is on, so the sample is heard on request, never on every movement of the thumb.
class AvgCfgSlider2 : public AvgCfgSlider {
public:
    AvgCfgSlider2(GLibBasicButton* sampleButton, const char* changeName);

    void SetButtonPos(int32_t x, int32_t y);
    GLibBasicButton* GetSampleButton() { return button_.Get(); }
    std::string GetChangedName() override;

private:
    ref_ptr<GLibBasicButton> button_;
};
