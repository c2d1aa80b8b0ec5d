#pragma once
#include <cstdint>

#include "director/director/glib_sc_window.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "ui/parts/pattern_button.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_text_sprite.h"

// A modal notice: a short text in a frame picture stretched to it, faded in over 300 ms,
// shown until its display time has passed or the player presses a key (with an OK button
// in mode 1: until the button is pressed), faded out over 200 ms.
class AvgCommonMsgBox : public GLibScWindow {
public:
    enum Mode : int32_t { kPlain = 0, kWithOk = 1 };
    static constexpr int32_t kMaxTextWidth = 700;
    static constexpr int32_t kOpenMs = 300;
    static constexpr int32_t kCloseMs = 200;

    AvgCommonMsgBox();

    // The text as written (a notice of the system's, never read for tags), wrapped at 700
    // pixels when it is wider. Set it before the mode.
    void SetText(const char* text);
    // kPlain or kWithOk (any other value is taken as kPlain); lays the box out.
    void SetMode(int32_t mode);
    // Stretches the frame to the text and places the text and the button.
    void Layout();
    // Time is up, the OK button was pressed, or (plain) a key was pressed in this frame.
    bool IsFinished();

    void OnAttach() override;
    void Animate(int32_t elapsedMs) override;

    // Milliseconds at full opacity before the box closes by itself; 0 never.
    int32_t displayTime = 0;

private:
    ref_ptr<GLibSpriteBg> frame_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    ref_ptr<GLibTextSprite> text_;
    int32_t mode_ = kPlain;
    ref_ptr<PatternButton> button_;
    GLibTimeCounter displayTimer_;
};
