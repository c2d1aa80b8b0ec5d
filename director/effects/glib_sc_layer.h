#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "director/director/plane_info.h"
#include "scene/sprites/glib_sprite.h"

// A named layer of the scene: shows one content sprite as its child and, when the content
// is replaced with a duration, cross-fades the old content out and the new one in by
// itself, frame by frame, changing only the two children's alpha. It places its content
// with the bottom edge measured from the bottom of the 600-pixel screen.
class GLibScLayer : public GLibSprite {
public:
    static constexpr int32_t kScreenHeight = 600;

    GLibScLayer();

    // Shows the sprite (null: nothing) at once for time 0, else by a cross-fade of that
    // many milliseconds. A running fade is finished first. Returns 0.
    [[nodiscard]] virtual GResult SetContent(GLibSprite* sprite, int32_t timeMs);
    // Ends a running cross-fade at once: the old content leaves, the new one is shown at
    // its full alpha. Returns 0.
    [[nodiscard]] virtual GResult FinishFade();
    virtual bool IsFading();
    // Keeps the placement and applies it to the content and to a sprite fading in, which
    // then fades in to the placement's alpha. A zoom of 100 percent on both axes leaves a
    // sprite's transform as it was. Returns 0.
    [[nodiscard]] virtual GResult SetPlacement(const PlaneInfo* placement);

    GLibSprite* GetContent() const { return content_.Get(); }
    GLibSprite* GetIncoming() const { return incoming_.Get(); }
    const PlaneInfo& GetPlacement() const { return placement_; }

    void OnAttach() override;
    void Process() override;
    void Terminate() override;

private:
    void StepFade();
    // Position and zoom of the placement, not its alpha.
    void Place(GLibSprite* sprite) const;

    ref_ptr<GLibSprite> content_;
    ref_ptr<GLibSprite> incoming_;
    uint8_t outgoingAlpha_ = 0;
    uint8_t incomingAlpha_ = 0;
    GLibTimeCounter fadeClock_;
    int32_t fadeTime_ = 0;
    bool fading_ = false;
    PlaneInfo placement_;
};
