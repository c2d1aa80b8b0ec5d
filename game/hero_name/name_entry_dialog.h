#pragma once
#include <cstdint>
#include <string>

#include "foundation/ref_ptr.h"
#include "game/hero_name/hero_names.h"
#include "game/hero_name/name_entry_field.h"
#include "platform/geometry.h"
#include "runtime/ig_window.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_button.h"
#include "scene/widgets/glib_ui_sprite.h"

// The modal entry of the hero's name: a frame titled "名前を入力してください" with a field
// for the family name and one for the given name, OK and Cancel. The family field is
// active first; a click or Tab moves to the other, Backspace deletes a character, Enter
// presses OK and Escape Cancel. Typed text arrives as the window's character messages:
// the dialog alone turns the window's text input on, at the active field's caret, and off
// while its input is locked or when it leaves; a character Shift-JIS cannot hold is not
// typed but noted, for its owner to refuse. OK is enabled only while both fields hold text.
// The owner reads the presses and checks the names, with the dialog's input locked while it
// shows a refusal.
class NameEntryDialog : public GLibUISprite {
public:
    enum Field : int32_t { kFamily = 0, kGiven = 1 };

    explicit NameEntryDialog(const HeroNames& names);
    ~NameEntryDialog() override;

    HeroNames GetNames() const;
    void SetField(Field field, const std::string& text);
    NameEntryField* GetField(Field field) { return field == kFamily ? family_.Get() : given_.Get(); }
    GLibBasicButton* GetOkButton() { return ok_.Get(); }
    GLibBasicButton* GetCancelButton() { return cancel_.Get(); }

    // Each true once per press (or typed character the code page lacks).
    bool TakeOkPress();
    bool TakeUnmappedChar();
    bool IsCancelled() const { return cancelled_; }

    void OnAttach() override;
    void OnRemove(bool reset) override;
    void Process() override;

private:
    platform::LResult OnMessage(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                platform::LParam lParam, GLibWindowCallbackInfo& info);
    void OnChar(uint8_t byte);
    void Activate(Field field);
    // Keeps the window's text input on at the active field's caret; off while the dialog
    // is locked and once it has left the screen.
    void PlaceTextInput();
    void StopTextInput();
    NameEntryField* Active() { return GetField(active_); }

    ref_ptr<GLibSpriteBg> frame_;
    ref_ptr<NameEntryField> family_;
    ref_ptr<NameEntryField> given_;
    ref_ptr<GLibBasicButton> ok_;
    ref_ptr<GLibBasicButton> cancel_;
    ref_ptr<IGWindowCallback> callback_;
    Field active_ = kFamily;
    uint8_t leadByte_ = 0;
    bool textInputOn_ = false;
    platform::Rect textInputArea_{};
    bool okPressed_ = false;
    bool unmapped_ = false;
    bool cancelled_ = false;
};
