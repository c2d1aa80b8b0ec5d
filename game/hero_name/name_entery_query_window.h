#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "director/director/glib_sc_window.h"
#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "ui/parts/pattern_button.h"
#include "scene/sprites/glib_sprite_bg.h"

// The three-way question about the hero's name: keep it, enter a new one, or go back to
// the default. The question is drawn into the yes/no frame stretched to it, with the three
// buttons on the right, none of them focused first; faded in over 300 ms, held 200 ms and faded out over 400 ms once
// answered. There is no cancel: one of the buttons must be pressed.
class NameEnteryQueryWindow : public GLibScWindow {
public:
    enum Answer : int32_t { kKeep = 0, kEnter = 1, kDefault = 2, kNone = 3 };
    static constexpr int32_t kOpenMs = 300;
    static constexpr int32_t kCloseHoldMs = 200;
    static constexpr int32_t kCloseFadeMs = 400;

    NameEnteryQueryWindow();

    // Shown as written, hero names and all: never read for tags or as a format.
    void SetQuestion(const std::string& question) { question_ = question; }
    const std::string& GetQuestion() const { return question_; }
    int32_t GetAnswer() const { return answer_; }
    PatternButton* GetButton(int32_t answer) { return buttons_[size_t(answer)].Get(); }

    void OnAttach() override;
    void Animate(int32_t elapsedMs) override;

private:
    std::string question_;
    ref_ptr<GLibSpriteBg> frame_;
    std::array<ref_ptr<PatternButton>, 3> buttons_;
    int32_t answer_ = kNone;
    GLibGUID bodyStyle_;
    GLibGUID rubyStyle_;
};

// Shows the question under the root job with the key, at the point (its top-left) or
// centred on the 800 x 600 screen, and returns the answer; kNone at once without a
// running application.
int32_t AskNameEntryChoice(const std::string& question, int32_t key, const GPoint* point);
