/*
 * Shows a message in a frame sized to its text, with an OK button in one of two modes. SetText
 * prepares the text and SetMode sets the button and calls Layout, which picks the frame, sizes the
 * box and places the parts; the text therefore has to be set before the mode to be measured.
 * Attaching the box adds text and frame, Animate fades it in and out, and IsFinished tells when it
 * may close.
 */
#include "ui/dialogs/avg_common_msg_box.h"

#include "foundation/easing.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "imaging/nine_slice_bg.h"
#include "runtime/glib_job.h"

namespace {

// Indexed by mode_, so the order must follow the values of kPlain and kWithOk.
constexpr const char* kFramePictures[] = {"pic/parts/common/cmn_window.pgx", "pic/parts/common/cmn_window_yesno.pgx"};
constexpr const char* kSmallFramePicture = "pic/parts/common/cmn_window2.pgx";
constexpr int32_t kOkPart = 5;
constexpr int32_t kTextMargin = 5;
constexpr int32_t kFrameKey = 0;
constexpr int32_t kContentKey = 1;
// The timer state set once the box has opened; IsFinished ignores the time until then.
constexpr int32_t kDisplayTiming = 1;

}  // namespace

AvgCommonMsgBox::AvgCommonMsgBox() { SetFlags(0x5001 | kJobBarrier | kJobMouseOpaque); }

void AvgCommonMsgBox::SetText(const char* text) {
    if (text_ && text_->HasParent()) (void)text_->Detach();  // infallible
    text_ = ref_ptr<GLibTextSprite>(new GLibTextSprite);
    text_->SetAutoSize(true, true);
    text_->SetMargin(kTextMargin, kTextMargin, kTextMargin, kTextMargin);
    (void)text_->AddPlainText(text, nullptr);  // infallible
    (void)text_->Layout();  // best-effort
    // The first layout lets the text run as wide as it likes. One that is too wide is laid out
    // again at the fixed width, growing in height instead.
    if (text_->GetSize().width > kMaxTextWidth) {
        text_->SetSize(kMaxTextWidth, 0);
        text_->SetAutoSize(false, true);
        (void)text_->Layout();  // best-effort
    }
    // Before the box is attached this is left to OnAttach.
    if (HasParent()) (void)AddChild(text_.Get(), kContentKey);  // infallible
}

void AvgCommonMsgBox::SetMode(int32_t mode) {
    // Any other value becomes kPlain, which keeps mode_ fit to index the frame pictures.
    mode_ = mode == kWithOk ? kWithOk : kPlain;
    if (button_ && button_->HasParent()) (void)button_->Detach();  // infallible
    button_.Release();
    if (mode_ == kWithOk) {
        button_ = ref_ptr<PatternButton>(
            new PatternButton(LoadInterfacePicture(kCommonButtonsPicture).Get(), kOkPart, kButtonMomentary, true));
        (void)AddChild(button_.Get(), kContentKey);  // infallible
    }
    Layout();
}

void AvgCommonMsgBox::Layout() {
    const GSize text = text_ ? text_->GetSize() : GSize{};
    // The frame is made once and later layouts just change its image. OnAttach is what adds it to
    // the box, so a first Layout must come before attaching.
    if (!frame_) frame_ = NewSpriteBg();
    ref_ptr<IGBg> picture = LoadInterfacePicture(kFramePictures[mode_]);
    GRect whole = PictureRect(picture.Get());
    GRect area = RequiredLayerRect(picture.Get(), "%text");
    GSize margins = SurroundOf(whole, area);
    // The stretchable middle cannot shrink below nothing: too short a text takes the
    // small frame instead.
    const GSize fixed = SurroundOf(whole, RequiredLayerRect(picture.Get(), "%zoom"));
    // With margins of 40 x 60, a 300 x 20 text needs 340 x 80. If the fixed border takes 100 x 90,
    // the height falls short and the small frame is used, although the width would do. Its
    // measures then replace the first picture's, so that the positions below fit it.
    if (margins.width + text.width < fixed.width || margins.height + text.height < fixed.height) {
        picture = LoadInterfacePicture(kSmallFramePicture);
        whole = PictureRect(picture.Get());
        area = RequiredLayerRect(picture.Get(), "%text");
        margins = SurroundOf(whole, area);
    }
    if (frame_) {
        const ref_ptr<IGBg> framePicture =
            CreateBgFromInfo(picture.Get(), nullptr, margins.width + text.width, margins.height + text.height);
        (void)frame_->SetImage(framePicture.Get());  // infallible
        const GSize size = frame_->GetSize();
        width_ = size.width;
        height_ = size.height;
    }
    SetSize(width_, height_);
    if (text_) text_->SetPos(float(area.left), float(area.top));
    if (mode_ == kWithOk && button_) {
        const GRect ok = RequiredLayerRect(picture.Get(), "%no");
        // Keeps the button's distance from the right and bottom edges: in a picture 400 wide with
        // the button at 300, a box 340 wide puts it at 240, still 100 from the edge.
        button_->SetPos(float(width_ - whole.Width() + ok.left), float(height_ - whole.Height() + ok.top));
    }
}

bool AvgCommonMsgBox::IsFinished() {
    // A displayTime of 0 sets no limit. The time applies in both modes, but with a button a key
    // press does not finish the box.
    if (displayTimer_.GetState() == kDisplayTiming && displayTime != 0 && displayTimer_.GetTime() > displayTime)
        return true;
    if (mode_ == kWithOk && button_) return button_->IsOn();
    IGInput* input = AppInput();
    return input && input->AnyKeyPressed();
}

void AvgCommonMsgBox::OnAttach() {
    if (text_) (void)AddChild(text_.Get(), kContentKey);  // infallible
    if (frame_) (void)AddChild(frame_.Get(), kFrameKey);  // infallible
}

void AvgCommonMsgBox::Animate(int32_t elapsedMs) {
    const std::string& command = GetCommand();
    if (command.empty()) return;
    if (command == "open") {
        // Returning early keeps the command running, so the next call carries on the fade; halfway
        // through, alpha is about 127.
        if (elapsedMs < kOpenMs) {
            (void)LockInput(true);  // infallible
            SetAlpha(uint8_t(EaseInt(kEaseLinear, kOpenMs, elapsedMs, 0, 255)));
            return;
        }
        // Started after the fade, so opening does not use up display time.
        displayTimer_.Set(0, kDisplayTiming);
        (void)LockInput(false);  // infallible
        SetAlpha(255);
    } else if (command == "close") {
        if (elapsedMs < kCloseMs) {
            (void)LockInput(true);  // infallible
            SetAlpha(uint8_t(EaseInt(kEaseLinear, kCloseMs, elapsedMs, 255, 0)));
            return;
        }
        SetAlpha(0);
    }
    // Reached when a fade is over, and at once for a command that is neither open nor close.
    EndCommand();
}
