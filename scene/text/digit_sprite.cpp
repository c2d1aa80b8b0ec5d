/*
 * Shows a digit by choosing a pattern cell of a child image sprite. The cell is chosen as soon as
 * the value is set, but the shown word is only stored, and the child's visibility follows it when
 * Process runs.
 */
#include "scene/text/digit_sprite.h"

#include "imaging/glib_bg_mng.h"

namespace {

// The image manager's load flags for interface pictures.
constexpr int32_t kPictureLoadFlags = 5;

}  // namespace

GResult DigitSprite::SetPicture(const char*, int32_t, int32_t) { return kGOk; }

GResult DigitSprite::SetShownWord(int32_t shown) {
    shown_ = shown;
    return kGOk;
}

GResult DigitSprite::SetValue(int32_t value) {
    value_ = value;
    return kGOk;
}

GResult DigitSprite::SetShown(int32_t, int32_t, bool) { return kGOk; }

SimpleDigitSprite::SimpleDigitSprite() : image_(new GLibSpriteBg) { (void)AddChild(image_.Get(), 0); }  // infallible

GResult SimpleDigitSprite::SetPicture(const char* picture, int32_t, int32_t) {
    ref_ptr<IGBg> strip = LoadBg(picture, kPictureLoadFlags);
    return image_->SetImage(strip.Get());
}

GResult SimpleDigitSprite::SetValue(int32_t value) {
    (void)DigitSprite::SetValue(value);  // infallible
    // Without a picture there is no cell to choose.
    (void)image_->SetPattern(value);  // best-effort
    return kGOk;
}

// The direction is ignored because nothing is animated: SetShown(7, 1, true) stores the word 1 and
// the value 7 in one step.
GResult SimpleDigitSprite::SetShown(int32_t digit, int32_t, bool show) {
    (void)SetShownWord(show ? 1 : 0);  // infallible
    return SetValue(digit);
}

void SimpleDigitSprite::Process() { image_->SetVisible(GetShownWord() == 1); }
