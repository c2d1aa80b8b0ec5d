#pragma once
#include <cstdint>

#include "scene/sprites/glib_sprite.h"

// A sprite that fills its area with one colour. Registered by class GUID.
class GLibSpriteBox : public GLibSprite {
public:
    GLibSpriteBox();

    // Bytes in memory order red, green, blue, alpha (0xAABBGGRR as an integer); the
    // alpha byte multiplies the sprite's alpha. Opaque white by default.
    [[nodiscard]] GResult SetColor(uint32_t colour);
    [[nodiscard]] GResult GetColor(uint32_t* out);
    // The fill's transfer type (BgTransferType).
    [[nodiscard]] GResult SetFillMode(int32_t mode);
    int32_t GetFillMode() const { return mode_; }

    // Also a change when the colour or the fill mode changed.
    bool ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) override;
    void Draw(IGBg* dst, const GLibDrawState& world, const GRect& rect) override;

private:
    int32_t mode_ = 0;
    uint32_t colour_ = 0xFFFFFFFFu;
    int32_t drawnMode_ = 0;
    uint32_t drawnColour_ = 0xFFFFFFFFu;
};
