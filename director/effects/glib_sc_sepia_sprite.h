#pragma once
#include <array>
#include <cstdint>

#include "scene/sprites/glib_sprite.h"

class IGBg;

// The sepia (or grey) overlay of the scenario screen. It has no picture of its own: in its
// area it recolours what the sprites below have already drawn, each pixel becoming the
// table's colour for its brightness (the plain mean of red, green and blue). The table is
// a grey ramp with the palette picture's colours, in row order, over its first entries.
// It draws nothing while it has a transform matrix.
class GLibScSepiaSprite : public GLibSprite {
public:
    explicit GLibScSepiaSprite(IGBg* palette = nullptr);

    // Rebuilds the table from the palette (null: grey only); the area is redrawn with it
    // at the next frame. Returns 0.
    [[nodiscard]] virtual GResult SetPalette(IGBg* palette);

    // Also a change once after a new palette.
    bool ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) override;
    void Draw(IGBg* dst, const GLibDrawState& world, const GRect& rect) override;

private:
    bool paletteChanged_ = false;
    std::array<uint32_t, 256> table_{};  // 0x00RRGGBB by brightness
};
