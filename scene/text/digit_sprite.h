#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

// One decimal digit of a number display, shown as a cell of a strip picture (cells "0" to
// "9"). The number display makes its digits through a factory
// (GLibFactory2<DigitSprite, SimpleDigitSprite>), so it does not depend on how a digit is
// drawn; it places the digits and sets their values. This base stores the words and draws
// nothing.
class DigitSprite : public GLibSprite {
public:
    // The strip picture, loaded through the image manager. The digit's size is the cell's;
    // the width and height of the display are not used here.
    [[nodiscard]] virtual GResult SetPicture(const char* picture, int32_t width, int32_t height);
    // The digit shows while the word is exactly 1.
    [[nodiscard]] virtual GResult SetShownWord(int32_t shown);
    int32_t GetShownWord() const { return shown_; }
    [[nodiscard]] virtual GResult SetValue(int32_t value);
    int32_t GetValue() const { return value_; }
    // The number display's step towards a digit (direction 1 counting up, 0 down), shown
    // or hidden; a digit without animation of its own shows the target at once.
    [[nodiscard]] virtual GResult SetShown(int32_t digit, int32_t direction, bool show);
    virtual bool IsAnimating() { return false; }

private:
    int32_t shown_ = 0;
    int32_t value_ = 0;
};

// The only kind of digit: a child image sprite (key 0) showing the value's pattern cell.
class SimpleDigitSprite : public DigitSprite {
public:
    SimpleDigitSprite();

    [[nodiscard]] GResult SetPicture(const char* picture, int32_t width, int32_t height) override;
    [[nodiscard]] GResult SetValue(int32_t value) override;
    [[nodiscard]] GResult SetShown(int32_t digit, int32_t direction, bool show) override;
    // The image sprite shows while the shown word is 1.
    void Process() override;

    GLibSpriteBg* GetImageSprite() { return image_.Get(); }

private:
    ref_ptr<GLibSpriteBg> image_;
};
