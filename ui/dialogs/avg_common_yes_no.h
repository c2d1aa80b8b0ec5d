#pragma once
#include <cstdint>
#include <string>

#include "director/director/glib_sc_window.h"
#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_button.h"

// The modal confirmation: a question drawn into a frame picture stretched to it, with a
// Yes and a No button, faded in over 300 ms with the default button focused, answered by
// mouse or keys (the direction keys pass the focus between the buttons), held for 200 ms
// and faded out over 400 ms.
class AvgCommonYesNo : public GLibScWindow {
public:
    enum Answer : int32_t { kUndecided = -1, kNo = 0, kYes = 1 };
    static constexpr int32_t kOpenMs = 300;
    static constexpr int32_t kCloseHoldMs = 200;
    static constexpr int32_t kCloseFadeMs = 400;

    AvgCommonYesNo();

    // Shown as written, never read for tags, but as a format without arguments: "%%"
    // shows one "%".
    void SetQuestion(const char* question) { question_ = question ? question : ""; }
    // kNo or kYes gets the focus while the dialog opens; kUndecided neither.
    void SetDefaultButton(int32_t button) { defaultButton_ = button; }
    int32_t GetAnswer() const { return answer_; }
    // Answers No at the next frame, whichever button holds the focus.
    void PressNo();

    // Builds the frame with the question and the two buttons.
    void OnAttach() override;
    void Animate(int32_t elapsedMs) override;

private:
    GLibBasicButton* ButtonFor(int32_t answer);

    int32_t defaultButton_ = kUndecided;
    int32_t answer_ = kUndecided;
    ref_ptr<GLibSpriteBg> frame_;
    ref_ptr<GLibBasicButton> yes_;
    ref_ptr<GLibBasicButton> no_;
    std::string question_;
    GLibGUID bodyStyle_;
    GLibGUID rubyStyle_;
};
