/*
 * Builds the whole dialog when it is attached and afterwards only moves it along once per frame.
 * Attaching renders the question, stretches the frame picture around it and hangs both buttons on
 * the result, so the question has to be set before that. Animate first turns the current command
 * into a fade and an input lock, then copies the buttons' on states into answer_, which the caller
 * polls. An answer once taken is not reset here and keeps input locked through the closing fade.
 */
#include "ui/dialogs/avg_common_yes_no.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "ui/dialogs/window_fades.h"
#include "ui/parts/pattern_button.h"
#include "ui/parts/dialog_text.h"
#include "ui/parts/interface_picture.h"
#include "ui/text_presets.h"
#include "imaging/nine_slice_bg.h"

namespace {

constexpr const char* kFramePicture = "pic/parts/common/cmn_window_yesno.pgx";
constexpr int32_t kYesPart = 0;
constexpr int32_t kNoPart = 1;
constexpr int32_t kFrameKey = 0;
constexpr int32_t kButtonKey = 1;

}  // namespace

AvgCommonYesNo::AvgCommonYesNo() : bodyStyle_(StylePreset20), rubyStyle_(kFontIdDefaultRuby) {
    SetFlags(0x5001 | kJobBarrier | kJobMouseOpaque);
}

// Touches only the on states, which Animate reads at its end, so answer_ changes there and not in
// this call. Before the dialog is attached there are no buttons and the call has no effect.
void AvgCommonYesNo::PressNo() {
    if (yes_) yes_->SetOn(false);
    if (no_) no_->SetOn(true);
}

GLibBasicButton* AvgCommonYesNo::ButtonFor(int32_t answer) {
    return answer == kYes ? yes_.Get() : answer == kNo ? no_.Get() : nullptr;
}

void AvgCommonYesNo::OnAttach() {
    ref_ptr<IGBg> picture = LoadInterfacePicture(kFramePicture);
    const GRect whole = PictureRect(picture.Get());
    const GRect area = RequiredLayerRect(picture.Get(), "%text");
    const GRect zoom = RequiredLayerRect(picture.Get(), "%zoom");
    const GRect yesRect = RequiredLayerRect(picture.Get(), "%yes");
    const GRect noRect = RequiredLayerRect(picture.Get(), "%no");

    ref_ptr<IGBg> question = RenderDialogText(FormatWithoutArguments(question_), bodyStyle_, rubyStyle_);
    const GRect text = PictureRect(question.Get());
    // Never narrower than the picture; as tall as the picture with its text area, cut to
    // a multiple of 4, replaced by the text.
    const int32_t width = std::max(whole.Width(), text.Width() + SurroundOf(whole, area).width);
    // For example, a picture 200 high with a text area of 62 and a question of 90 gives 200 - 60 +
    // 90 = 230.
    const int32_t height = whole.Height() - area.Height() / 4 * 4 + text.Height();
    ref_ptr<IGBg> image;
    if (picture && GSucceeded(CreateNineSliceBg(picture.Get(), nullptr, width, height, zoom.left, zoom.top,
                                                whole.right - zoom.right, whole.bottom - zoom.bottom, true, true,
                                                &image))) {
        if (question) (void)image->Blt(question.Get(), area.left, area.top, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // infallible
    }
    // A second attach builds everything anew, so the old frame has to leave first or both would
    // stay children.
    if (frame_) (void)frame_->Detach();  // infallible
    frame_ = NewSpriteBg();
    if (frame_) {
        (void)frame_->SetImage(image.Get());  // infallible
        (void)AddChild(frame_.Get(), kFrameKey);  // infallible
        const GSize size = frame_->GetSize();
        // PlaceDialog centres by this size, and the button positions below are derived from it.
        SetSize(size.width, size.height);
    }

    ref_ptr<IGBg> buttons = LoadInterfacePicture(kCommonButtonsPicture);
    for (ref_ptr<GLibBasicButton>* button : {&yes_, &no_})
        if (*button) (void)(*button)->Detach();  // infallible
    yes_ = ref_ptr<GLibBasicButton>(new PatternButton(buttons.Get(), kYesPart, kButtonPush, false));
    no_ = ref_ptr<GLibBasicButton>(new PatternButton(buttons.Get(), kNoPart, kButtonPush, false));
    (void)AddChild(yes_.Get(), kButtonKey);  // infallible
    (void)AddChild(no_.Get(), kButtonKey);  // infallible
    // Both keep their distance from the picture's bottom-right corner.
    const GSize size = GetSize();
    // With a picture 400 wide, a button at 220 and a dialog stretched to 460, x becomes 280: still
    // 180 from the right edge.
    yes_->SetPos(float(yesRect.left + size.width - whole.right), float(yesRect.top + size.height - whole.bottom));
    no_->SetPos(float(noRect.left + size.width - whole.right), float(noRect.top + size.height - whole.bottom));
}

void AvgCommonYesNo::Animate(int32_t elapsedMs) {
    const std::string& command = GetCommand();
    if (command.empty()) {
        (void)LockInput(false);  // infallible
    } else if (command == "open") {
        // The focus is set again in every frame before the fade ends, so it cannot wander off
        // meanwhile. Clearing the default at the end means that another "open" focuses nothing
        // unless a default is set again.
        if (EaseAlphaIn(*this, elapsedMs, kOpenMs)) {
            defaultButton_ = kUndecided;
            EndCommand();
        } else if (GLibBasicButton* button = ButtonFor(defaultButton_)) {
            (void)button->SetFocus();  // infallible
        }
    } else if (command == "close") {
        (void)LockInput(true);  // infallible
        if (EaseAlphaOut(*this, elapsedMs, kCloseHoldMs, kCloseFadeMs)) EndCommand();
    } else {
        (void)LockInput(true);  // infallible
        EndCommand();
    }
    // No wins when both are on.
    if (yes_ && yes_->IsOn()) answer_ = kYes;
    if (no_ && no_->IsOn()) answer_ = kNo;
    // Has to follow the command branches, since the idle branch unlocks input in this same frame.
    if (answer_ != kUndecided) (void)LockInput(true);  // infallible
}
