#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite.h"

// The image sprite: paints a rectangle of an image, chosen directly, as a pattern cell or
// as an entry of a named layer of the image's information. Its size follows the source
// rectangle; a size set afterwards scales the image to it. Registered by class GUID.
class GLibSpriteBg : public GLibSprite {
public:
    GLibSpriteBg();

    // The three ways to set the image: a null image lets go of it (the rectangle and size
    // stay, and nothing is drawn); any other is held and its rectangle chosen.
    [[nodiscard]] GResult SetImageLayer(IGBg* image, const char* layer, int32_t index);
    [[nodiscard]] GResult SetImageRect(IGBg* image, const GRect* rect);
    // The image with its pattern cell 0 (the whole image when it has no cells).
    [[nodiscard]] GResult SetImage(IGBg* image);
    // The image and its source rectangle; kGFail without an image.
    [[nodiscard]] GResult GetImage(ref_ptr<IGBg>* out, GRect* rectOut);

    // The rectangle of the entry of the image's layer; a missing layer or entry, or a
    // "rect" that is not four numbers, leaves the sprite empty. kGFail without an image.
    [[nodiscard]] GResult SetLayer(const char* layer, int32_t index);
    // The rectangle (null: the whole image), cut to the image, and the size to match.
    // kGFail without an image.
    [[nodiscard]] GResult SetSourceRect(const GRect* rect);
    // Pattern cell index of the image's strip, held to the cells there are; the whole image
    // when it has fewer than two.
    [[nodiscard]] GResult SetPattern(int32_t index);
    [[nodiscard]] GResult GetSourceRect(GRect* out);

    // The transfer type every Blt of the sprite uses (BgTransferType; 1 draws additively).
    void SetBltType(int32_t type) { type_ = type; }
    int32_t GetBltType() const { return type_; }
    // Stored and reported only: hit tests use the sprite's rectangle or quad either way.
    void SetPixelHitTest(bool on) { pixelHitTest_ = on; }
    bool GetPixelHitTest() const { return pixelHitTest_; }

    // Also a change when the image, its rectangle or the transfer type changed.
    bool ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) override;
    // A plain (scaled) Blt, or a parallelogram or quadrilateral transfer for a transformed quad.
    void Draw(IGBg* dst, const GLibDrawState& world, const GRect& rect) override;
    // An untransformed, unscaled plain copy at full alpha of an opaque picture sets every
    // pixel it covers.
    bool GetOpaqueArea(GRect* out) override;

private:
    // Holds the image; false for null, which lets go of the one held.
    bool HoldImage(IGBg* image);

    ref_ptr<IGBg> image_;
    GRect rect_;
    int32_t type_ = kBgBltNormal;
    // What the last composition took, for this frame's Draw.
    ref_ptr<IGBg> drawnImage_;
    GRect drawnRect_;
    int32_t drawnType_ = kBgBltNormal;
    bool pixelHitTest_ = false;
};

// A new image sprite without an image, made by its class GUID; empty when that class is
// not registered.
ref_ptr<GLibSpriteBg> NewSpriteBg();
