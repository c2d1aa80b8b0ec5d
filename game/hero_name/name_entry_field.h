#pragma once
#include <cstdint>
#include <string>

#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/text/glib_text_sprite.h"
#include "scene/widgets/glib_ui_sprite.h"

// One line of typed Shift-JIS text in a box. While it is the active field it shows a
// caret and the input method's composition inline at the caret; its owner hands it the
// typed characters and keeps the window's text input at the caret. Markup characters are
// shown as they are.
class NameEntryField : public GLibUISprite {
public:
    static constexpr int32_t kMaxBytes = 15;

    NameEntryField(int32_t width, int32_t height);

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    // One whole character, dropped when the text would pass kMaxBytes.
    void Type(const std::string& character);
    // Removes the last whole character.
    void Backspace();
    void SetComposition(const std::string& composition);
    const std::string& GetComposition() const { return composition_; }

    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // The caret's place in the field, after the committed text.
    GPoint GetCaret() const { return caret_; }
    // The caret's rectangle on the screen.
    GRect GetCaretRect();

private:
    void Refresh();

    std::string text_;
    std::string composition_;
    bool active_ = false;
    GPoint caret_{};
    ref_ptr<GLibSpriteBox> box_;
    ref_ptr<GLibTextSprite> shown_;
    ref_ptr<GLibSpriteBox> caretBox_;
};
