/*
 * Configures a NumberSprite for slot numbers, with digit sprites supplied by a factory, and
 * returns it without a parent, so the caller must add it to a scene.
 */
#include "screens/save/save_number.h"

#include "foundation/glib_factory.h"

namespace {

constexpr int32_t kSlotDigits = 2;

}  // namespace

ref_ptr<NumberSprite> NewSaveNumber(const char* digits, int32_t pitch, const GRect& rect) {
    ref_ptr<IGFactory> factory(new GLibFactory2<DigitSprite, SimpleDigitSprite>);
    ref_ptr<NumberSprite> number(new NumberSprite(factory.Get(), digits, 0, 0));
    number->SetAlign(NumberSprite::kAlignRight);
    number->SetDigitPitch(pitch, 0);
    number->SetDigitCount(kSlotDigits);
    number->SetSize(rect.Width(), rect.Height());
    number->SetPos(float(rect.left), float(rect.top));
    return number;
}
