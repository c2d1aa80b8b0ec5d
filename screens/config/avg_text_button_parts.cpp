/*
 * Draws a text over a pattern button and swaps the text picture as the button's state changes.
 * SetStateStyle only records styles, SetText renders them into pictures, and Process puts up the
 * picture of the current look. Font styles therefore have to be set before SetText; one changed
 * later shows only after another SetText.
 */
#include "screens/config/avg_text_button_parts.h"

#include "foundation/class_guids.h"
#include "scene/text/glib_text_sprite.h"

namespace {

constexpr int32_t kTextMargin = 2;

}  // namespace

AvgTextButtonParts::AvgTextButtonParts(IGBg* picture, int32_t layer, bool fixedSize)
    : AvgPatternSprite(picture, layer, fixedSize), text_(new GLibSpriteBg) {
    (void)AddChild(text_.Get(), 0);  // infallible
    // The off look has the default styles from the start, so the fallbacks in SetText have an
    // entry to copy.
    entries_[kOff] = Entry{kFontIdDefaultBody, kFontIdDefaultRuby, {}, 0, 0};
}

void AvgTextButtonParts::SetStateStyle(int32_t look, int32_t x, int32_t y, const GLibGUID& body,
                                       const GLibGUID& ruby) {
    Entry& entry = entries_[look];
    entry.body = body;
    entry.ruby = ruby;
    entry.x = x;
    entry.y = y;
}

void AvgTextButtonParts::SetText(const char* text) {
    for (auto& [look, entry] : entries_)
        entry.picture = RenderTextToBg(text ? text : "", kTextMargin, entry.body, entry.ruby);
    const auto fill = [this](int32_t look, int32_t from) {
        if (!entries_.count(look)) entries_[look] = entries_[from];
    };
    // The on look is filled before the two that copy from it; otherwise they would take an empty
    // entry with no picture.
    fill(kOffFocus, kOff);
    fill(kDisabled, kOff);
    fill(kOn, kOff);
    fill(kOnFocus, kOn);
    fill(kDisabledOn, kOn);
}

int32_t AvgTextButtonParts::CurrentLook() const {
    const bool on = HasState("on");
    if (HasState("disable")) return on ? kDisabledOn : kDisabled;
    if (on) return HasState("focus") ? kOnFocus : kOn;
    return HasState("off") && HasState("focus") ? kOffFocus : kOff;
}

void AvgTextButtonParts::Process() {
    AvgPatternSprite::Process();
    const Entry& entry = entries_[CurrentLook()];
    // Set only on a change of look, so an idle face redraws nothing.
    if (entry.picture.Get() != shown_) {
        shown_ = entry.picture.Get();
        (void)text_->SetImage(shown_);  // infallible
        text_->SetVisible(shown_ != nullptr);
    }
    const GSize face = GetSize();
    const GSize shown = shown_ ? text_->GetSize() : GSize{};
    // A text 60 wide on a face 100 wide with x = 3 lands at (100 - 60) / 2 + 3 = 23.
    text_->SetPos(float((face.width - shown.width) / 2 + entry.x), float((face.height - shown.height) / 2 + entry.y));
}
