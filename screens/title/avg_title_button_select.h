#pragma once
#include <cstdint>
#include <deque>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

// The title's selection cursor: a picture that glides to the height of the focused
// button. Each button registers its number and height; once started, the cursor stays
// invisible for a delay, fades in, and follows MoveToButton.
class AvgTitleButtonSelect : public GLibSprite {
public:
    static constexpr int32_t kGlideMs = 300;
    static constexpr int32_t kFadeInMs = 400;

    AvgTitleButtonSelect();
    ~AvgTitleButtonSelect() override;

    // A button's number and the height the cursor takes for it.
    void AddEntry(int32_t index, int32_t y);
    // Glides from where the cursor stands to the entry's height; an unknown number does nothing.
    void MoveToButton(int32_t index);
    // From now on the cursor shows after delayMs and then fades in.
    void Start(int32_t delayMs);

    void Process() override;

    GLibSpriteBg* GetPicture() { return picture_.Get(); }

private:
    ref_ptr<GLibSpriteBg> picture_;
    std::deque<int32_t> indices_;
    std::deque<int32_t> ys_;
    bool active_ = false;
    GLibTimeCounter move_;
    GLibTimeCounter fade_;
    int32_t startY_ = 0;
    int32_t targetY_ = 0;
    int32_t x_ = 0;
    int32_t fadeDelay_ = 0;
};
