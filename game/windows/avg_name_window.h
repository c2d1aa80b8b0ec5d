#pragma once
#include <cstdint>

#include "director/director/glib_sc_window.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_text_sprite.h"

// The plate with the speaker's name above the message frame. It fades in (160 ms) when a
// named speaker starts and out (100 ms) when narration follows; the plate reaches the
// alpha the message window gives it, the name full alpha. A highlight cell is drawn
// additively over the plate.
class AVG_NameWindow : public GLibScWindow {
public:
    static constexpr int32_t kOpenMs = 160;
    static constexpr int32_t kCloseMs = 100;

    AVG_NameWindow();

    // Shows the picture's cell (the frame type) and the highlight two cells on; the
    // window, the plate's clip and the name's clip take the plate's size.
    void SetPicture(IGBg* picture, int32_t pattern);
    // The message window's name sprite, shown at x, y inside the window.
    void SetNameSprite(GLibTextSprite* name, int32_t x, int32_t y);
    // Only the plate: the window and the name keep their own visibility.
    void SetVisible(bool visible) override;
    // The alpha the plate reaches when open; takes effect at the next fade.
    void SetAlpha(uint8_t alpha) override;

    // Each acts only from the other state; the open flag follows at the next frame step.
    void Open();
    void Close();
    bool IsOpen() const { return open_; }

    void Animate(int32_t elapsedMs) override;

    GLibSpriteBg* GetPlate() { return plate_.Get(); }
    GLibSpriteBg* GetHighlight() { return highlight_.Get(); }

private:
    // The window's size from the plate, and the clips of the plate and the name.
    void FitToPlate();
    // The plate at the origin and the name at its offset, both visible, at these alphas.
    void ShowAt(uint8_t plateAlpha, uint8_t nameAlpha);

    bool open_ = false;
    ref_ptr<GLibSpriteBg> plate_;
    ref_ptr<GLibSpriteBg> highlight_;
    ref_ptr<GLibTextSprite> name_;
    int32_t nameX_ = 0;
    int32_t nameY_ = 0;
    uint8_t plateAlpha_ = 0;
};
