/*
 * Shows an editable line of text by rebuilding the sprite from two strings, the committed text and
 * the composition. Every change to either goes through Refresh, which also moves the caret.
 * Composition text is only displayed: it joins the committed text when the owner passes it to
 * Type.
 */
#include "game/hero_name/name_entry_field.h"

#include "foundation/sjis.h"
#include "ui/lists/new_sprite_box.h"
#include "ui/text_presets.h"

namespace {

constexpr uint32_t kBoxColour = 0xE0102040;
constexpr uint32_t kCaretColour = 0xFFFFFFFF;
constexpr int32_t kPadding = 4;
constexpr int32_t kCaretWidth = 2;

}  // namespace

NameEntryField::NameEntryField(int32_t width, int32_t height) {
    SetSize(width, height);
    box_ = NewSpriteBox();
    if (box_) {
        box_->SetSize(width, height);
        (void)box_->SetColor(kBoxColour);  // infallible
        (void)AddChild(box_.Get(), 0);  // infallible
    }
    shown_ = ref_ptr<GLibTextSprite>(new GLibTextSprite);
    TextFontSet fontSet;
    fontSet.Set(StylePreset20, kFontIdDefaultRuby, 0, TextFontSet::kDefaultLineSpacing);
    shown_->SetFontSet(fontSet);
    shown_->StoreDefaultAttrib();
    shown_->SetSize(width, height);
    shown_->SetMargin(kPadding, kPadding, kPadding, 0);
    (void)AddChild(shown_.Get(), 1);  // infallible
    caretBox_ = NewSpriteBox();
    if (caretBox_) {
        caretBox_->SetSize(kCaretWidth, height - 2 * kPadding);
        (void)caretBox_->SetColor(kCaretColour);  // infallible
        caretBox_->SetVisible(false);
        (void)AddChild(caretBox_.Get(), 2);  // infallible
    }
    Refresh();
}

void NameEntryField::SetText(const std::string& text) {
    text_ = std::string(CutSjis(text, kMaxBytes));
    Refresh();
}

void NameEntryField::Type(const std::string& character) {
    // Seven two-byte characters fill 14 of the 15 bytes, so an eighth is dropped whole while a
    // single-byte one still fits.
    if (text_.size() + character.size() > kMaxBytes) return;
    text_ += character;
    Refresh();
}

void NameEntryField::Backspace() {
    // Shift-JIS can't be stepped backwards reliably, so this walks from the start: with two
    // two-byte characters, last ends at 2 and the first remains. Empty text stays empty.
    size_t last = 0;
    for (size_t pos = 0; pos < text_.size(); pos = NextSjisChar(text_, pos)) last = pos;
    text_.resize(last);
    Refresh();
}

void NameEntryField::SetComposition(const std::string& composition) {
    composition_ = composition;
    Refresh();
}

void NameEntryField::SetActive(bool active) {
    active_ = active;
    // Cleared before Refresh, so an unfinished composition doesn't stay drawn in a field that lost
    // the input.
    if (!active) composition_.clear();
    if (caretBox_) caretBox_->SetVisible(active);
    Refresh();
}

void NameEntryField::Refresh() {
    (void)shown_->Clear();  // infallible
    (void)shown_->AddPlainText(text_.c_str(), nullptr);  // infallible
    (void)shown_->Layout();  // best-effort
    // The caret stands after the typed text: the pen position on its line, past the padding.
    const std::vector<TextLine>& lines = shown_->GetLines();
    // Measured before the composition is appended, so the caret stays at the end of the committed
    // text while composing.
    caret_ = GPoint{kPadding + (text_.empty() || lines.empty() ? 0 : lines.back().width), kPadding};
    if (!composition_.empty()) {
        (void)shown_->AddPlainText(composition_.c_str(), nullptr);  // infallible
        (void)shown_->Layout();  // best-effort
    }
    shown_->ShowAll();
    if (caretBox_) caretBox_->SetPos(float(caret_.x), float(caret_.y));
}

GRect NameEntryField::GetCaretRect() {
    const GLibDrawState* world = GetWorld();
    const int32_t x = int32_t(world->x) + caret_.x;
    const int32_t y = int32_t(world->y) + caret_.y;
    // y already includes the top padding, so a field 32 high gives a caret 24 high.
    return GRect{x, y, x + kCaretWidth, y + GetSize().height - 2 * kPadding};
}
