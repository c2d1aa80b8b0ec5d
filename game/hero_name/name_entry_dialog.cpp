/*
 * Lets the player type a family and a given name into two fields and leaves the outcome for the
 * owner to collect. Once attached, the dialog receives the window's messages: OnMessage passes
 * character bytes to OnChar, which edits the active field or notes an OK or a cancel. Process, run
 * each frame, follows the buttons and the mouse and keeps the input method at the caret. The owner
 * polls the Take methods, which clear what they report. The rules for names are not applied here,
 * beyond OK needing both fields filled.
 */
#include "game/hero_name/name_entry_dialog.h"

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/sjis.h"
#include "ui/parts/app_services.h"
#include "ui/parts/avg_pattern_sprite.h"
#include "ui/parts/dialog_text.h"
#include "ui/parts/interface_picture.h"
#include "ui/text_presets.h"
#include "imaging/nine_slice_bg.h"
#include "platform/message_pump.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"
#include "runtime/display_geometry.h"
#include "runtime/glib_mouse.h"

namespace {

constexpr const char* kFramePicture = "pic/parts/common/cmn_window.pgx";
constexpr int32_t kOkPart = 2;
constexpr int32_t kCancelPart = 3;
constexpr const char* kCaption = "\x96\xBC\x91\x4F\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";  // 名前を入力してください
constexpr const char* kFamilyLabel = "\x90\xA9";  // 姓
constexpr const char* kGivenLabel = "\x96\xBC";   // 名

// The layout, after the two fields side by side of the system dialog it stands for.
constexpr GSize kDialog = {400, 200};
constexpr GPoint kCaptionAt = {16, 12};
constexpr int32_t kLabelTop = 48;
constexpr int32_t kFieldTop = 80;
constexpr GSize kField = {170, 36};
// With fields 170 wide these cover 20 to 190 and 210 to 380, leaving 20 pixels between them and at
// either edge of the 400.
constexpr int32_t kFieldLeft[2] = {20, 210};
constexpr int32_t kButtonGap = 20;
constexpr int32_t kBottomMargin = 14;

constexpr GSize kScreen = {800, 600};

// These control codes lie below 0x20, apart from both printable text and Shift-JIS lead bytes.
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;

// Returns null when no sprite can be made; the callers then leave out that caption or label and go
// on.
ref_ptr<GLibSpriteBg> TextPicture(const char* text) {
    ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    if (sprite) (void)sprite->SetImage(RenderDialogText(text, StylePreset20, kFontIdDefaultRuby).Get());  // infallible
    return sprite;
}

ref_ptr<GLibBasicButton> MakeButton(IGBg* picture, int32_t part) {
    ref_ptr<AvgPatternSprite> face(new AvgPatternSprite(picture, part, true));
    return ref_ptr<GLibBasicButton>(new GLibBasicButton(face.Get(), kButtonPush, false));
}

// Compares with the world position, since a field's own position is relative to the dialog. The
// right and bottom edges are outside: a field 170 wide at world x 20 covers 20 to 189.
bool Contains(GLibSprite* sprite, const GPoint& p) {
    const GLibDrawState* world = sprite->GetWorld();
    const GSize size = sprite->GetSize();
    return p.x >= int32_t(world->x) && p.x < int32_t(world->x) + size.width && p.y >= int32_t(world->y) &&
           p.y < int32_t(world->y) + size.height;
}

// A rectangle of the 800 x 600 screen in the window's client pixels, where the picture is
// scaled into its letterbox.
platform::Rect ToClient(const GRect& rect) {
    IGWindow* window = GLibIfSingleton<IGWindow>::GetInstance(kInstanceWindow);
    platform::Window* handle = window ? window->GetHwnd() : nullptr;
    // Without a native window there is nothing to scale to, and the rectangle is returned
    // unchanged.
    if (!handle) return platform::Rect{rect.left, rect.top, rect.right, rect.bottom};
    const platform::Size client = handle->GetClientSize();
    const GRect box = LetterboxRect(GSize{client.width, client.height}, kScreen);
    // In a box 1600 wide starting at 100, x 20 becomes 100 + 20 * 1600 / 800 = 140. Multiplying
    // first matters with integers: for a width of 1000, 1000 / 800 would already be cut to 1.
    auto x = [&](int32_t v) { return box.left + v * box.Width() / kScreen.width; };
    auto y = [&](int32_t v) { return box.top + v * box.Height() / kScreen.height; };
    return platform::Rect{x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}

}  // namespace

// The fields are made here and not on attaching, so names can be set and read before the dialog is
// shown.
NameEntryDialog::NameEntryDialog(const HeroNames& names) {
    SetFlags(0x5001 | kJobBarrier | kJobMouseOpaque);
    SetSize(kDialog.width, kDialog.height);
    family_ = ref_ptr<NameEntryField>(new NameEntryField(kField.width, kField.height));
    given_ = ref_ptr<NameEntryField>(new NameEntryField(kField.width, kField.height));
    family_->SetText(names.family);
    given_->SetText(names.given);
}

// Covers a dialog destroyed with the input method still on. The fields still exist at this point,
// which StopTextInput needs to clear the composition.
NameEntryDialog::~NameEntryDialog() { StopTextInput(); }

HeroNames NameEntryDialog::GetNames() const { return HeroNames{family_->GetText(), given_->GetText()}; }

void NameEntryDialog::SetField(Field field, const std::string& text) { GetField(field)->SetText(text); }

// A press comes from the Enter key or from the button, and is reported once. Switching the button
// off again lets the player press it anew after a refusal.
bool NameEntryDialog::TakeOkPress() {
    const bool pressed = okPressed_ || (ok_ && ok_->IsOn());
    okPressed_ = false;
    if (ok_) ok_->SetOn(false);
    return pressed;
}

bool NameEntryDialog::TakeUnmappedChar() {
    const bool noted = unmapped_;
    unmapped_ = false;
    return noted;
}

void NameEntryDialog::OnAttach() {
    if (frame_) return;
    frame_ = NewSpriteBg();
    if (frame_) {
        ref_ptr<IGBg> picture = LoadInterfacePicture(kFramePicture);
        if (picture) (void)frame_->SetImage(CreateBgFromInfo(picture.Get(), nullptr, kDialog.width, kDialog.height).Get());  // infallible
        (void)AddChild(frame_.Get(), 0);  // infallible
    }
    if (ref_ptr<GLibSpriteBg> caption = TextPicture(kCaption)) {
        caption->SetPos(float(kCaptionAt.x), float(kCaptionAt.y));
        AddDecoration(caption.Get(), 1);
    }
    const char* labels[2] = {kFamilyLabel, kGivenLabel};
    NameEntryField* fields[2] = {family_.Get(), given_.Get()};
    for (int32_t i = 0; i < 2; ++i) {
        if (ref_ptr<GLibSpriteBg> label = TextPicture(labels[i])) {
            label->SetPos(float(kFieldLeft[i]), float(kLabelTop));
            AddDecoration(label.Get(), 1);
        }
        fields[i]->SetPos(float(kFieldLeft[i]), float(kFieldTop));
        (void)AddChild(fields[i], 1);  // infallible
    }
    ref_ptr<IGBg> buttons = LoadInterfacePicture(kCommonButtonsPicture);
    ok_ = MakeButton(buttons.Get(), kOkPart);
    cancel_ = MakeButton(buttons.Get(), kCancelPart);
    const GSize okSize = ok_->GetSize();
    const GSize cancelSize = cancel_->GetSize();
    // OK ends at 200 - 10 = 190 and Cancel starts at 210, so the gap stays centred whatever the
    // widths of the buttons.
    ok_->SetPos(float(kDialog.width / 2 - kButtonGap / 2 - okSize.width),
                float(kDialog.height - kBottomMargin - okSize.height));
    cancel_->SetPos(float(kDialog.width / 2 + kButtonGap / 2), float(kDialog.height - kBottomMargin - cancelSize.height));
    (void)AddChild(ok_.Get(), 1);  // infallible
    (void)AddChild(cancel_.Get(), 1);  // infallible

    // The member has to hold the handler for as long as the dialog listens: the window's list does
    // not keep it alive.
    callback_ = MakeCallBackProc_mr5(&NameEntryDialog::OnMessage, this);
    if (IGWindow* window = GLibIfSingleton<IGWindow>::GetInstance(kInstanceWindow)) (void)window->AddCallback(callback_);  // infallible
    Activate(kFamily);
}

// Ends what reaches outside the dialog, the message handler and the input method. The typed texts
// stay in the fields, so GetNames still works afterwards.
void NameEntryDialog::OnRemove(bool reset) {
    GLibUISprite::OnRemove(reset);
    // The window forgets a handler that nobody holds any more.
    callback_.Release();
    family_->SetActive(false);
    given_->SetActive(false);
    StopTextInput();
}

void NameEntryDialog::Activate(Field field) {
    active_ = field;
    // Drops a half-received character, so that its second byte cannot complete it in the other
    // field.
    leadByte_ = 0;
    family_->SetActive(field == kFamily);
    given_->SetActive(field == kGiven);
    PlaceTextInput();
}

// Called on a change of field and on each unlocked frame; it starts the input method only when
// that is off or the caret's area has moved. Without a parent it does nothing.
void NameEntryDialog::PlaceTextInput() {
    if (!HasParent()) return;
    const platform::Rect area = ToClient(Active()->GetCaretRect());
    // Restarting the input method every frame could drop a composition in progress.
    if (textInputOn_ && area == textInputArea_) return;
    platform::GetPlatform().GetWindowSystem().StartTextInput(area);
    textInputOn_ = true;
    textInputArea_ = area;
}

void NameEntryDialog::StopTextInput() {
    // Makes repeated calls harmless: Process calls this on each locked frame, and removal and
    // destruction call it again.
    if (!textInputOn_) return;
    platform::GetPlatform().GetWindowSystem().StopTextInput();
    textInputOn_ = false;
    // The input method drops what it was composing.
    Active()->SetComposition("");
}

void NameEntryDialog::Process() {
    GLibUISprite::Process();
    // The caret moves as the player types, and the field with its dialog. While the owner
    // holds the dialog (a refusal shows over it) the input method is off, as the system's
    // message box would take it: nothing is composed or typed beneath the refusal.
    if (IsInputLocked()) StopTextInput();
    else PlaceTextInput();
    // Enter tests this same state in OnChar, so the key and the button agree on when the names can
    // be confirmed.
    if (ok_) (void)ok_->Enable(!family_->GetText().empty() && !given_->GetText().empty());  // infallible
    // Escape sets the same flag, so the owner has one thing to ask for either way of cancelling.
    if (cancel_ && cancel_->IsOn()) cancelled_ = true;
    // From the mouse, as the buttons read it: the game's input is held while the dialog shows.
    IGMouse* mouse = AppMouse();
    if (!IsInputLocked() && mouse && (mouse->GetButton(0) & GLibMouse::kPressed)) {
        const GPoint pointer = *mouse->GetPos();
        // A click outside both fields leaves the active one as it is.
        if (Contains(family_.Get(), pointer)) Activate(kFamily);
        else if (Contains(given_.Get(), pointer)) Activate(kGiven);
    }
}

void NameEntryDialog::OnChar(uint8_t byte) {
    // Shift-JIS characters arrive one byte at a time: for 0x96 0xBC the first byte is kept and the
    // second completes the character. This test must come first, because a second byte may itself
    // look like a lead byte or a plain letter, as in 0x83 0x83.
    if (leadByte_) {
        const char character[2] = {char(leadByte_), char(byte)};
        leadByte_ = 0;
        Active()->Type(std::string(character, 2));
    } else if (IsSjisLeadByte(byte)) {
        leadByte_ = byte;
    } else if (byte == kBackspace) {
        Active()->Backspace();
    } else if (byte == kTab) {
        Activate(active_ == kFamily ? kGiven : kFamily);
    } else if (byte == kEnter) {
        // Enter counts only while OK is enabled, as Process last left it; otherwise it is ignored.
        okPressed_ = ok_ && ok_->IsEnabled();
    } else if (byte == kEscape) {
        cancelled_ = true;
    } else if (byte >= 0x20 && byte != 0x7F) {
        // Typed as on any edit field; the name's rules refuse it on OK.
        Active()->Type(std::string(1, char(byte)));
    }
}

platform::LResult NameEntryDialog::OnMessage(GLibWindowHandle, uint32_t message, platform::WParam wParam,
                                             platform::LParam, GLibWindowCallbackInfo& info) {
    // While the owner holds the dialog, messages are neither used nor marked as handled.
    if (IsInputLocked()) return 0;
    switch (message) {
    // Only the low byte counts, as a two-byte character comes as two messages.
    case win::WM_CHAR: OnChar(uint8_t(wParam)); break;
    // Nothing is typed into the field; the character is only noted, for the owner to collect with
    // TakeUnmappedChar.
    case win::WM_UNICHAR: unmapped_ = true; break;
    case win::WM_IME_COMPOSITION:
        // The message only signals a change, so the text being composed is fetched from the pump
        // and replaces what the field showed before.
        Active()->SetComposition(platform::GetPlatform().GetPump().GetComposition());
        break;
    default: return 0;
    }
    // Reached only for the three kinds of message above; the default case returns earlier and
    // leaves the rest to the window.
    info.handled = true;
    return 0;
}
