#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_slider.h"
#include "screens/config/avg_cfg_parts.h"

// A slider bound to an integer key: moving the thumb writes the key at once, and every
// other frame the thumb follows the key, so a change made elsewhere (the Default button, a
// restore) shows without a call. The bar is filled up to the thumb's centre.
class AvgCfgSlider : public AvgCfgParts {
public:
    explicit AvgCfgSlider(const char* changeName);

    // The key is read (created as 0 when missing) from the configuration root; its value
    // is the one Revert writes back.
    void BindKey(IGCDBNode* root, const char* key);
    GLibBasicSlider* GetSlider() { return slider_.Get(); }

    void Process() override;
    // The change name in the frame a grab of the thumb ended.
    std::string GetChangedName() override;
    void SetDefault() override;
    void Revert() override;

private:
    IGCDBDataLong* KeyData();

    ref_ptr<GLibSpriteBg> fill_;
    ref_ptr<GLibBasicSlider> slider_;
    GRect normalFill_{};
    GRect activeFill_{};
    GRect shownFill_{};
    int32_t startingValue_ = 0;
    int32_t lastWritten_ = 0;
    int32_t thumbWidth_ = 0;
};
