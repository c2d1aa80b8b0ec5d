#pragma once
#include <cstdint>
#include <vector>

#include "director/director/glib_sc_window.h"
#include "foundation/ref_ptr.h"
#include "game/toolbar/avg_tool_bar_button.h"
#include "imaging/geometry.h"
#include "scene/sprites/glib_sprite_bg.h"

// A small window beside the toolbar: a background picture with a row of toolbar buttons,
// placed at an offset from the toolbar. "open" slides it in from the right over 200 ms,
// "close" slides it out to the right over 200 ms, hides it and detaches it, so that the
// toolbar can attach it again the next time. While idle its buttons act (OnButtons).
class ToolbarSideWindow : public GLibScWindow {
public:
    static constexpr int32_t kSlideMs = 200;

    void SetOffset(float x, float y) { offsetX_ = x, offsetY_ = y; }
    float GetOffsetX() const { return offsetX_; }
    float GetOffsetY() const { return offsetY_; }
    // The window's top-left in the toolbar's layout picture.
    const GPoint& GetLayoutPlace() const { return layoutPlace_; }
    size_t GetButtonCount() const { return buttons_.size(); }
    GLibBasicButton* GetButton(size_t index) { return buttons_[index].Get(); }

    void Animate(int32_t elapsedMs) override;

protected:
    // The background picture; the window's rectangle and its buttons' rectangles are
    // layers of the toolbar's layout picture; the buttons show the parts from firstPart on.
    ToolbarSideWindow(const char* background, const char* windowLayer, const char* buttonLayer, int32_t firstPart,
                      int32_t buttonCount, int32_t slideDistance);

    // Called in idle frames; the window turns every button off again afterwards.
    virtual void OnButtons() = 0;

private:
    void PlaceAt(int32_t dx);

    ref_ptr<GLibSpriteBg> background_;
    std::vector<ref_ptr<AvgToolBarButton>> buttons_;
    GPoint layoutPlace_{};
    float offsetX_ = 0;
    float offsetY_ = 0;
    int32_t slideDistance_;
};
