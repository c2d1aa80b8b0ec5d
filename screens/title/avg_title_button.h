#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "scene/widgets/glib_basic_button.h"
#include "screens/title/avg_title_button_select.h"

// One of the title's six buttons. It waits parked off the screen until the menu arms it,
// then, once its stopwatch passes 0, rises into its home position while fading in, and
// sends the shared cursor to itself whenever it gains the focus.
class AvgTitleButton : public GLibBasicButton {
public:
    // Phases kept in the stopwatch's state word.
    enum Phase : int32_t { kSlidingIn = 0, kSettled = 1, kParked = 2 };
    static constexpr int32_t kSlideMs = 400;
    static constexpr int32_t kRise = 40;
    static constexpr int32_t kParkedX = 800;
    static constexpr int32_t kParkedY = 600;

    // The face is the button's "%parts" entry of the picture; the cursor (may be null)
    // learns the button's height from the title picture's "%sel" entry of the same number.
    AvgTitleButton(int32_t index, AvgTitleButtonSelect* cursor, const char* picture);
    ~AvgTitleButton() override;

    void SetHome(int32_t x, int32_t y);
    // Starts the slide-in after delayMs.
    void Arm(int32_t delayMs);

    void UpdateParts() override;

private:
    int32_t index_;
    int32_t homeX_ = kParkedX;
    int32_t homeY_ = kParkedY;
    GLibTimeCounter animation_;
    ref_ptr<AvgTitleButtonSelect> cursor_;
    bool cursorMoved_ = false;
};
