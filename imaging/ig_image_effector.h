#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "imaging/rgba_colour.h"

// The new image of the effector could not be made.
inline constexpr GResult kGEffectorNoImage = static_cast<GResult>(0x80010004u);

// What the image effector draws. Modes: 0 none, 1 one colour (the top colour), 2 a
// vertical gradient from top to bottom; any other body mode draws no body.
struct ImageEffectParams {
    int32_t bodyMode = 0;
    ColourPair body;
    int32_t edgeMode = 0;
    int32_t edgeSize = 0;  // outline width in pixels, 0 … kMaxEdgeSize
    ColourPair edge;
    int32_t shadowMode = 0;
    int32_t shadowDx = 0;  // signed offset, at most kMaxShadowOffset either way
    int32_t shadowDy = 0;
    ColourPair shadow;
};

// Decorates a picture (a glyph, a line of text) with a drop shadow, an outline and a
// coloured body, into a new image large enough for all of them. Made by class GUID for
// the modules; the engine's own text goes through the font maker.
class IGImageEffector : public IUnknown {
public:
    // 0 and the new image (with alpha) in out; kGEffectorNoImage when it cannot be made,
    // kGFail without parameters or a source with pixels.
    [[nodiscard]] virtual GResult Apply(const ImageEffectParams* params, IGBg* source, ref_ptr<IGBg>* out) = 0;
};
