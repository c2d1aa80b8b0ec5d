/*
 * Keeps a bounded number and shows it through digit sprites that are made as they are needed.
 * SetValue stores the number and updates the digits, while Process places them each frame and then
 * lets Animate take the next step of a queued change. AddValue only fills that queue, pending_,
 * and starts stepTimer_, so an animated change advances only while Process runs.
 */
#include "ui/numbers/number_sprite.h"

#include <algorithm>
#include <limits>

#include "ui/parts/interface_picture.h"

namespace {

// Decimal places of a value, at least 1 (also for the -1 of a sprite never set).
int32_t DigitsOf(int64_t value) {
    int32_t count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// Place 0 is the units: DigitAt(4507, 2) divides down to 45 and returns 5. Places beyond the
// number give 0.
int32_t DigitAt(int64_t value, int32_t place) {
    for (int32_t i = 0; i < place; ++i) value /= 10;
    return int32_t(value % 10);
}

}  // namespace

NumberSprite::NumberSprite(IGFactory* digitFactory, const char* picture, int32_t digitWidth, int32_t digitHeight)
    : factory_(digitFactory) {
    // The picture comes first because SetValue makes the units digit with it. value_ starts at -1,
    // so 0 counts as a change here.
    SetDigitPicture(picture, digitWidth, digitHeight);
    SetValue(0, false);
    SetDigitCount(kMaxDigits);
    SetMinimum(0);
}

// Adds the separators that SetSeparator made while this sprite had no parent.
void NumberSprite::OnAttach() {
    for (ref_ptr<GLibSpriteBg>& separator : separators_)
        if (separator && !separator->HasParent()) (void)AddChild(separator.Get(), 0);  // infallible
}

void NumberSprite::SetPos(float x, float y, float z) {
    GLibSprite::SetPos(x, y, z);
    UpdateClip();
}

void NumberSprite::SetSize(int32_t width, int32_t height) {
    GLibSprite::SetSize(width, height);
    UpdateClip();
}

void NumberSprite::UpdateClip() {
    if (!clip_) {
        SetClipRect(nullptr);
        return;
    }
    const GVector3 pos = GetPos();
    const GSize size = GetSize();
    const GRect clip{int32_t(pos.x), int32_t(pos.y), int32_t(pos.x) + size.width, int32_t(pos.y) + size.height};
    SetClipRect(&clip);
}

void NumberSprite::SetDigitCount(int32_t count) {
    digitLimit_ = std::clamp(count, 0, kMaxDigits);
    int64_t maximum = 0;
    // Three places give 999; 18 nines still fit in an int64_t.
    for (int32_t i = 0; i < digitLimit_; ++i) maximum = maximum * 10 + 9;
    SetMaximum(maximum);
}

void NumberSprite::SetMinimum(int64_t minimum) {
    minimum_ = minimum;
    // Bounded here because SetValue returns early for an unchanged non-zero value, before it
    // applies the bounds.
    SetValue(std::max(value_, minimum_), false);
}

void NumberSprite::SetMaximum(int64_t maximum) {
    maximum_ = maximum;
    SetValue(std::min(value_, maximum_), false);
}

void NumberSprite::SetDigitPicture(const char* picture, int32_t digitWidth, int32_t digitHeight) {
    picture_ = picture ? picture : "";
    // If either size is 0, both come from the picture: a 300 by 40 strip gives digits of 30 by 40.
    if (digitWidth != 0 && digitHeight != 0) {
        digitWidth_ = digitWidth;
        digitHeight_ = digitHeight;
    } else {
        const GRect strip = PictureRect(LoadInterfacePicture(picture_.c_str()).Get());
        digitWidth_ = strip.Width() / 10;
        digitHeight_ = strip.Height();
    }
    // A digit whose picture is missing stays blank; the image manager reports the file.
    for (ref_ptr<DigitSprite>& digit : digits_) (void)digit->SetPicture(picture_.c_str(), digitWidth_, digitHeight_);  // best-effort
}

void NumberSprite::SetSeparator(IGBg* picture, int32_t x, int32_t y) {
    for (ref_ptr<GLibSpriteBg>& separator : separators_) {
        if (!picture) {
            if (separator) (void)separator->Detach();  // infallible
            separator.Release();
            continue;
        }
        if (!separator) separator = NewSpriteBg();
        if (!separator) continue;
        (void)separator->SetImage(picture);  // infallible
        // Without a parent the separator waits for OnAttach.
        if (HasParent() && !separator->HasParent()) (void)AddChild(separator.Get(), 0);  // infallible
    }
    separatorOffset_ = GPoint{x, y};
}

void NumberSprite::SetDigitPitch(int32_t pitch, int32_t gap) {
    pitch_ = pitch;
    gap_ = gap;
}

void NumberSprite::GetDigitPitch(int32_t* pitch, int32_t* gap) const {
    if (pitch) *pitch = pitch_;
    if (gap) *gap = gap_;
}

DigitSprite* NumberSprite::MakeDigit() {
    IUnknown* made = factory_ ? factory_->CreateObject() : nullptr;
    auto* digit = dynamic_cast<DigitSprite*>(made);
    if (!digit) {
        // Not a digit: let go of it (its count is 0 until held).
        ref_ptr<IUnknown> drop(made);
        return nullptr;
    }
    // Appended in order, so the index in digits_ is the decimal place, units first.
    digits_.emplace_back(digit);
    (void)digit->SetPicture(picture_.c_str(), digitWidth_, digitHeight_);  // best-effort
    (void)AddChild(digit, 0);  // infallible
    return digit;
}

void NumberSprite::SetValue(int64_t value, bool animate) {
    if (value == value_ && value != 0) return;
    // The minimum is applied last and wins if the bounds cross.
    value = std::max(std::min(value, maximum_), minimum_);
    const int64_t old = value_;
    const int32_t direction = value > old ? 1 : 0;
    value_ = value;
    if (value == old) return;
    const int32_t count = DigitsOf(value);
    // Covers the longer of the old and new numbers, so going from 1000 to 999 also updates the
    // fourth digit, which gets 0 and is marked as not shown.
    const int32_t places = std::min(std::max(count, DigitsOf(old)), digitLimit_);
    for (int32_t i = 0; i < places; ++i) {
        DigitSprite* digit = size_t(i) < digits_.size() ? digits_[size_t(i)].Get() : MakeDigit();
        if (!digit) return;
        const int32_t d = DigitAt(value, i);
        const bool shown = i < count;
        (void)digit->SetShownWord(shown ? 1 : 0);  // infallible
        if (animate) {
            (void)digit->SetShown(d, direction, shown);  // infallible
        } else {
            (void)digit->SetValue(d);  // infallible
        }
    }
}

int64_t NumberSprite::AddValue(int64_t delta, bool animate) {
    if (!animate) {
        SetValue(value_ + delta, false);
        return 0;
    }
    stepTimer_.Set(0, kTakeStep);
    pending_ += delta;
    // Trims the whole queue, not just this delta: at 95 with a maximum of 99, adding 10 queues 4.
    // Opposite changes cancel out.
    if (pending_ > 0) pending_ = std::min(pending_, maximum_ - value_);
    else pending_ = std::max(pending_, minimum_ - value_);
    return pending_;
}

// The extent of a row of index digits, counted from 1. With width 20, pitch 24 and gap 6, four
// digits give 4 * 24 + 6 = 102. Digits at least as wide as the pitch count the first at full
// width.
GPoint NumberSprite::GetDigitPos(int32_t index) const {
    const int32_t x = digitWidth_ < pitch_ ? index * pitch_ : digitWidth_ + pitch_ * (index - 1);
    return GPoint{x + ((index - 1) / 3) * gap_, digitHeight_};
}

// Asks only the digit sprites; pending_ and the pause between steps are not considered.
bool NumberSprite::IsAnimating() {
    return std::any_of(digits_.begin(), digits_.end(), [](ref_ptr<DigitSprite>& d) { return d->IsAnimating(); });
}

void NumberSprite::Process() {
    count_ = DigitsOf(value_);
    const int32_t width = GetSize().width;
    const int32_t groups = (count_ - 1) / 3;
    // The x of the units digit; the other digits are placed leftwards from it.
    int32_t x0 = 0;
    switch (align_) {
    case kAlignRight: x0 = width - digitWidth_; break;
    // Puts the leading digit at 0: seven digits need six pitches and two gaps.
    case kAlignLeft: x0 = (count_ - 1) * pitch_ + groups * gap_; break;
    // Width 200, four digits, pitch 20 and gap 6 give 100 + 43 - 20 = 123; the leading digit lands
    // at 57 and the row spans 57 to 143.
    case kAlignCentre: x0 = width / 2 + (groups * gap_ + count_ * pitch_) / 2 - pitch_; break;
    default: break;
    }
    for (size_t i = 0; i < digits_.size(); ++i) {
        const int32_t place = int32_t(i);
        const bool shown = place < count_;
        if (shown) digits_[i]->SetPos(float(x0 - gap_ * (place / 3) - pitch_ * place), 0.0f);
        digits_[i]->SetVisible(shown);
    }
    for (int32_t e = 0; e < kSeparators; ++e) {
        GLibSpriteBg* separator = separators_[size_t(e)].Get();
        if (!separator) continue;
        // The first appears from four digits on, the fifth from 16, so five are enough for 18
        // digits. Each is offset from the lowest digit of its group of three.
        const bool shown = 3 * (e + 1) < count_;
        if (shown)
            separator->SetPos(float(separatorOffset_.x + x0 - e * (3 * pitch_ + gap_)), float(separatorOffset_.y));
        separator->SetVisible(shown);
    }
    Animate();
}

void NumberSprite::Animate() {
    switch (stepTimer_.GetState()) {
    case kTakeStep: {
        if (pending_ == 0) {
            stepTimer_.SetState(kIdle);
            return;
        }
        // The lowest place of the queued change that is not 0 moves by one.
        int64_t step = pending_ > 0 ? 1 : -1;
        // A queue of 230 moves by 10 three times, then by 100 twice. The limits keep 10 * step
        // from overflowing.
        while (step < std::numeric_limits<int64_t>::max() / 100 && step > std::numeric_limits<int64_t>::min() / 100 &&
               pending_ % (10 * step) == 0)
            step *= 10;
        SetValue(value_ + step, true);
        pending_ -= step;
        stepTimer_.Set(0, kPause);
        break;
    }
    case kPause:
        // The step itself is taken on the next call.
        if (stepTimer_.GetTime() >= kStepMs) stepTimer_.Set(0, kTakeStep);
        break;
    default: break;
    }
}
