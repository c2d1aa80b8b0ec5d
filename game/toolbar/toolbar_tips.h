#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "runtime/glib_job.h"
#include "scene/sprites/glib_sprite_bg.h"

// Shows the tip picture of the toolbar button that has the focus, from the second frame
// the focus rests on it: above the pointer, its left edge at the pointer, kept inside the
// 800 x 600 screen. A plain job, so that the tip stands in screen coordinates.
class ToolbarTips : public GLibJob {
public:
    ToolbarTips();

    void Process() override;
    // There is no micro-thread to end.
    void Terminate() override {}

    GLibSpriteBg* GetTipSprite() { return tip_.Get(); }

private:
    enum TipState : int32_t { kNoTip = 0, kShowing = 1 };
    // The button number of a tip text "toolbar:%d"; -1 for any other text.
    static int32_t ButtonOfTip(const char* tip);

    ref_ptr<GLibSpriteBg> tip_;
    GLibTimeCounter tipTimer_;
    int32_t current_ = -1;
};
