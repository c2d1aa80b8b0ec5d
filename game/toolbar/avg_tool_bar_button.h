#pragma once
#include <cstdint>

#include "foundation/time_counter.h"
#include "imaging/ig_bg.h"
#include "scene/widgets/glib_basic_button.h"

// A push button of the toolbar and its small windows: one part of the buttons picture,
// cells at their own size. It grows to 1.66 times its size in 40 ms while it has the
// focus and shrinks back in 100 ms when it loses it, about its zoom centre.
class AvgToolBarButton : public GLibBasicButton {
public:
    static constexpr float kGrownScale = 1.66f;
    static constexpr int32_t kGrowMs = 40;
    static constexpr int32_t kShrinkMs = 100;

    AvgToolBarButton(IGBg* picture, int32_t partIndex);

    void Process() override;
    float GetScale() const { return scale_; }

private:
    enum ZoomState : int32_t { kRest = 0, kGrowing = 1, kGrown = 2, kShrinking = 3 };
    void Enter(ZoomState state) { zoomTimer_.Set(0, state); }

    GLibTimeCounter zoomTimer_;
    float scale_ = 1.0f;
};
