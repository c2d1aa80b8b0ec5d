#include "game/hero_name/name_entry_field.h"

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/sjis.h"
#include "ui/lists/new_sprite_box.h"
#include "ui/text_presets.h"
#include "platform/platform.h"
#include "runtime/display_geometry.h"
#include "runtime/ig_window.h"

namespace {

constexpr uint32_t kBoxColour = 0xE0102040;
constexpr uint32_t kCaretColour = 0xFFFFFFFF;
constexpr int32_t kPadding = 4;
constexpr int32_t kCaretWidth = 2;
constexpr GSize kScreen = {800, 600};

// The caret's rectangle on the 800 x 600 screen in the window's client pixels, where the
// picture is scaled into its letterbox.
platform::Rect ToClient(const GRect& rect) {
    IGWindow* window = GLibIfSingleton<IGWindow>::GetInstance(kInstanceWindow);
    platform::Window* handle = window ? window->GetHwnd() : nullptr;
    if (!handle) return platform::Rect{rect.left, rect.top, rect.right, rect.bottom};
    const platform::Size client = handle->GetClientSize();
    const GRect box = LetterboxRect(GSize{client.width, client.height}, kScreen);
    auto x = [&](int32_t v) { return box.left + v * box.Width() / kScreen.width; };
    auto y = [&](int32_t v) { return box.top + v * box.Height() / kScreen.height; };
    return platform::Rect{x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}

}  // namespace

NameEntryField::NameEntryField(int32_t width, int32_t height) {
    SetSize(width, height);
    box_ = NewSpriteBox();
    if (box_) {
        box_->SetSize(width, height);
        box_->SetColor(kBoxColour);
        AddChild(box_.Get(), 0);
    }
    shown_ = ref_ptr<GLibTextSprite>(new GLibTextSprite);
    TextFontSet fontSet;
    fontSet.Set(StylePreset20, kFontIdDefaultRuby, 0, TextFontSet::kDefaultLineSpacing);
    shown_->SetFontSet(fontSet);
    shown_->StoreDefaultAttrib();
    shown_->SetSize(width, height);
    shown_->SetMargin(kPadding, kPadding, kPadding, 0);
    AddChild(shown_.Get(), 1);
    caretBox_ = NewSpriteBox();
    if (caretBox_) {
        caretBox_->SetSize(kCaretWidth, height - 2 * kPadding);
        caretBox_->SetColor(kCaretColour);
        caretBox_->SetVisible(false);
        AddChild(caretBox_.Get(), 2);
    }
    Refresh();
}

NameEntryField::~NameEntryField() { SetActive(false); }

void NameEntryField::SetText(const std::string& text) {
    text_ = std::string(CutSjis(text, kMaxBytes));
    Refresh();
}

void NameEntryField::Type(const std::string& character) {
    if (text_.size() + character.size() > kMaxBytes) return;
    text_ += character;
    Refresh();
}

void NameEntryField::Backspace() {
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
    if (!active) composition_.clear();
    if (caretBox_) caretBox_->SetVisible(active);
    Refresh();
}

void NameEntryField::Refresh() {
    shown_->Clear();
    shown_->AddPlainText(text_.c_str(), nullptr);
    shown_->Layout();
    // The caret stands after the typed text: the pen position on its line, past the padding.
    const std::vector<TextLine>& lines = shown_->GetLines();
    caret_ = GPoint{kPadding + (text_.empty() || lines.empty() ? 0 : lines.back().width), kPadding};
    if (!composition_.empty()) {
        shown_->AddPlainText(composition_.c_str(), nullptr);
        shown_->Layout();
    }
    shown_->ShowAll();
    if (caretBox_) caretBox_->SetPos(float(caret_.x), float(caret_.y));
    PlaceInputArea();
}

void NameEntryField::PlaceInputArea() {
    if (!active_ || !HasParent()) {
        if (inputOn_) platform::GetPlatform().GetWindowSystem().StopTextInput();
        inputOn_ = false;
        return;
    }
    const GLibDrawState* world = GetWorld();
    const int32_t x = int32_t(world->x) + caret_.x;
    const int32_t y = int32_t(world->y) + caret_.y;
    const platform::Rect area = ToClient(GRect{x, y, x + kCaretWidth, y + GetSize().height - 2 * kPadding});
    // Restarting the input method every frame could drop a composition in progress.
    if (inputOn_ && area == inputArea_) return;
    platform::GetPlatform().GetWindowSystem().StartTextInput(area);
    inputOn_ = true;
    inputArea_ = area;
}

void NameEntryField::Process() {
    // The field may have moved with its dialog.
    if (active_) PlaceInputArea();
}

void NameEntryField::OnRemove(bool reset) {
    GLibUISprite::OnRemove(reset);
    active_ = false;
    PlaceInputArea();
}
