/*
 * Asks the three-way question about the hero's name and waits for a button. AskNameEntryChoice
 * drives the window: it sets the question, places the window, runs "open", pumps frames until
 * there is an answer, then runs "close". Attaching draws the question into the frame and lays out
 * the buttons, so the question has to be set before that. Animate both runs the two fades and
 * turns a pressed button into the answer that the waiting loop looks for.
 */
#include "game/hero_name/name_entery_query_window.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "ui/dialogs/place_dialog.h"
#include "ui/dialogs/window_fades.h"
#include "ui/parts/app_services.h"
#include "ui/parts/dialog_text.h"
#include "ui/parts/interface_picture.h"
#include "ui/text_presets.h"
#include "imaging/nine_slice_bg.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"

namespace {

constexpr const char* kFramePicture = "pic/parts/common/cmn_window_yesno.pgx";
// Decide, enter a name, default settings.
constexpr int32_t kButtonParts[3] = {2, 8, 6};
// Room for the second row of buttons.
constexpr int32_t kButtonRow = 40;

}  // namespace

NameEnteryQueryWindow::NameEnteryQueryWindow() : bodyStyle_(StylePreset20), rubyStyle_(kFontIdDefaultRuby) {
    SetFlags(0x5001 | kJobBarrier | kJobMouseOpaque);
}

void NameEnteryQueryWindow::OnAttach() {
    ref_ptr<IGBg> picture = LoadInterfacePicture(kFramePicture);
    const GRect whole = PictureRect(picture.Get());
    const GRect area = RequiredLayerRect(picture.Get(), "%text");
    const GRect yesRect = RequiredLayerRect(picture.Get(), "%yes");
    const GRect noRect = RequiredLayerRect(picture.Get(), "%no");
    ref_ptr<IGBg> question = RenderDialogText(question_, bodyStyle_, rubyStyle_);
    const GRect text = PictureRect(question.Get());
    const GSize surround = SurroundOf(whole, area);
    // The frame's own width is the minimum. With a frame 300 wide and a surround of 60, a question
    // 200 wide keeps 300 and one 400 wide gives 460.
    const int32_t width = std::max(whole.Width(), text.Width() + surround.width);
    // The height has no such minimum: it follows the text, plus 40 pixels for the upper row of
    // buttons.
    const int32_t height = text.Height() + surround.height + kButtonRow;
    ref_ptr<IGBg> image = picture ? CreateBgFromInfo(picture.Get(), nullptr, width, height) : ref_ptr<IGBg>();
    if (image && question) (void)image->Blt(question.Get(), area.left, area.top, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // infallible
    // Attaching again replaces the old frame instead of stacking a second one on it.
    if (frame_) (void)frame_->Detach();  // infallible
    frame_ = NewSpriteBg();
    if (frame_) {
        (void)frame_->SetImage(image.Get());  // infallible
        (void)AddChild(frame_.Get(), 0);  // infallible
        const GSize size = frame_->GetSize();
        SetSize(size.width, size.height);
    }

    ref_ptr<IGBg> buttons = LoadInterfacePicture(kCommonButtonsPicture);
    // Each keeps its distance from the picture's bottom-right corner.
    const GSize size = GetSize();
    // In the order of Answer, as the index of a button is the answer it gives: keep at the %no
    // place, enter and default one row above %yes and %no.
    const GPoint places[3] = {{noRect.left, noRect.top}, {yesRect.left, yesRect.top - kButtonRow},
                              {noRect.left, noRect.top - kButtonRow}};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]) (void)buttons_[i]->Detach();  // infallible
        buttons_[i] = ref_ptr<PatternButton>(new PatternButton(buttons.Get(), kButtonParts[i], kButtonPush, false));
        // For a frame 300 wide stretched to 460, a button at x 200 moves to 200 + 460 - 300 = 360,
        // still 100 from the right edge.
        buttons_[i]->SetPos(float(places[i].x + size.width - whole.right), float(places[i].y + size.height - whole.bottom));
        (void)AddChild(buttons_[i].Get(), 1);  // infallible
    }
}

void NameEnteryQueryWindow::Animate(int32_t elapsedMs) {
    const std::string& command = GetCommand();
    if (command == "open") {
        if (EaseAlphaIn(*this, elapsedMs, kOpenMs)) EndCommand();
    } else if (command == "close") {
        if (EaseAlphaOut(*this, elapsedMs, kCloseHoldMs, kCloseFadeMs)) EndCommand();
    } else if (!command.empty()) {
        // An unknown command ends at once, so that nobody waits for it to finish.
        EndCommand();
    }
    // The highest-numbered button that is on answers.
    int32_t pressed = kNone;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] && buttons_[i]->IsOn()) pressed = int32_t(i);
    if (pressed != kNone) {
        // Also reached during the opening fade, so an early press counts. The lock keeps a further
        // press from changing the answer while the window fades out.
        answer_ = pressed;
        (void)LockInput(true);  // infallible
    }
}

int32_t AskNameEntryChoice(const std::string& question, int32_t key, const GPoint* point) {
    GLibRootJob* root = AppRootJob();
    if (!root || !GetCurrentApp()) return NameEnteryQueryWindow::kNone;
    ref_ptr<NameEnteryQueryWindow> window(new NameEnteryQueryWindow);
    window->SetQuestion(question);
    PlaceDialog(*root, *window, key, point);
    window->RunCommandToEnd("open");
    while (window->GetAnswer() == NameEnteryQueryWindow::kNone) PumpFrame();
    window->RunCommandToEnd("close");
    (void)window->Detach();  // infallible
    // The local reference keeps the window alive after Detach, so its answer can still be read.
    return window->GetAnswer();
}
