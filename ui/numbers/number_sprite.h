#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ig_factory.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/digit_sprite.h"

// A non-negative number shown as a row of digit sprites from a digit picture (ten cells
// 0 to 9), units on the right, with an optional separator picture after every three
// digits, held between a minimum and a maximum. An animated change counts towards its
// target one step of the lowest changing place every 41 ms, so the number of steps is
// the digit sum of the change.
class NumberSprite : public GLibSprite {
public:
    enum Align : int32_t { kAlignRight = 0, kAlignLeft = 1, kAlignCentre = 2 };
    static constexpr int32_t kMaxDigits = 18;
    static constexpr int32_t kSeparators = 5;
    static constexpr int32_t kStepMs = 41;

    // The digits come from the factory. A digit size of 0 takes the picture's: a tenth of
    // its width by its height.
    NumberSprite(IGFactory* digitFactory, const char* picture, int32_t digitWidth, int32_t digitHeight);

    void OnAttach() override;
    // Places the digits and separators and counts an animated change on.
    void Process() override;
    // Both also move the clip rectangle with the sprite.
    void SetPos(float x, float y, float z = 0.0f) override;
    void SetSize(int32_t width, int32_t height) override;

    // Places that may be shown: above 17 means 18. The maximum becomes the largest number
    // of that many digits.
    void SetDigitCount(int32_t count);
    void SetMinimum(int64_t minimum);
    void SetMaximum(int64_t maximum);
    void SetDigitPicture(const char* picture, int32_t digitWidth, int32_t digitHeight);
    // Shown after every third digit, offset by (x, y); null removes the separators.
    void SetSeparator(IGBg* picture, int32_t x, int32_t y);
    void SetAlign(int32_t align) { align_ = align; }
    // The distance between neighbouring digits and the extra distance after every third.
    void SetDigitPitch(int32_t pitch, int32_t gap);
    void GetDigitPitch(int32_t* pitch, int32_t* gap) const;
    void SetValue(int64_t value, bool animate);
    // Without animation the value changes at once (returns 0); with it the change is
    // queued, held so that the target stays inside the bounds, and the queued part returned.
    int64_t AddValue(int64_t delta, bool animate);
    // The value shown; during an animation it walks towards the target.
    int64_t GetValue() const { return value_; }
    GPoint GetDigitPos(int32_t index) const;
    // Clip the children to the sprite's own rectangle, from the next move or resize on.
    void SetClip(bool clip) { clip_ = clip; }
    bool IsAnimating();

private:
    enum Phase : int32_t { kIdle = 0, kTakeStep = 1, kPause = 2 };

    void UpdateClip();
    DigitSprite* MakeDigit();
    void Animate();

    int32_t align_ = kAlignRight;
    int32_t pitch_ = 0;
    int32_t gap_ = 0;
    GPoint separatorOffset_;
    int32_t digitLimit_ = kMaxDigits;
    ref_ptr<IGFactory> factory_;
    std::string picture_;
    int32_t digitWidth_ = 0;
    int32_t digitHeight_ = 0;
    int64_t value_ = -1;
    int32_t count_ = 1;
    int64_t maximum_ = 0;
    int64_t minimum_ = 0;
    std::vector<ref_ptr<DigitSprite>> digits_;
    std::array<ref_ptr<GLibSpriteBg>, kSeparators> separators_;
    bool clip_ = true;
    GLibTimeCounter stepTimer_;
    int64_t pending_ = 0;
};
