/*
 * Builds the decorated picture of one glyph in a fresh image. The margins are measured from the
 * style first, the image is sized from them, and the layers are then blended from back to front at
 * offsets from the glyph's cell, so measuring and drawing must limit offsets and outline width
 * alike. Shadow and outline share one mask, while the second shadow and the body use the glyph's
 * own shape.
 */
#include "scene/text/glyph_composer.h"

#include <algorithm>

#include "imaging/create_bg.h"
#include "imaging/decoration_limits.h"
#include "imaging/edge_mask.h"
#include "imaging/gradient_blend.h"

namespace {

// Measuring and drawing both go through this limit; a shadow drawn at an unlimited offset could
// land outside the image its margins made room for.
GPoint ClampOffset(const GPoint& offset) {
    return {std::clamp(offset.x, -kMaxShadowOffset, kMaxShadowOffset),
            std::clamp(offset.y, -kMaxShadowOffset, kMaxShadowOffset)};
}

// Does not check bounds: the margins must keep the block drawn from here inside the image.
uint32_t* PixelAt(IGBg* image, int32_t x, int32_t y) { return image->GetLines()[y] + x; }

}  // namespace

GlyphMargins MeasureGlyphMargins(const FontStyle& style) {
    GlyphMargins m;
    const int32_t e = style.Has(FontStyle::kEdge) ? ClampEdgeSize(style.edgeSize) : 0;
    int32_t l = 0, t = 0, r = 0, b = 0;
    if (style.Has(FontStyle::kShadow)) {
        const GPoint d = ClampOffset(style.shadowOffset);
        // The shadow is the outlined shape moved by d. With e = 2 and d = (3, -1) its reaches
        // left, top, right and bottom are 0, 3, 5 and 1, which the outline then raises to 2, 3, 5
        // and 2.
        l = std::max(e - d.x, 0);
        t = std::max(e - d.y, 0);
        r = std::max(e + d.x, 0);
        b = std::max(e + d.y, 0);
    }
    if (style.Has(FontStyle::kShadow2)) {
        const GPoint d = ClampOffset(style.shadow2Offset);
        // This shadow is laid without the outline, so e is not added.
        l = std::max(l, -d.x);
        t = std::max(t, -d.y);
        r = std::max(r, d.x);
        b = std::max(b, d.y);
    }
    m.edge = e;
    m.left = std::max(l, e);
    m.top = std::max(t, e);
    m.right = std::max(r, e);
    m.bottom = std::max(b, e);
    if (style.Has(FontStyle::kBlur)) {
        m.blurX = std::clamp(style.blurX, 0, kMaxBlur);
        m.blurY = std::clamp(style.blurY, 0, kMaxBlur);
    }
    return m;
}

GRect ComposedGlyphCell(const GSize& glyph, const GlyphMargins& margins) {
    const int32_t left = margins.left + margins.blurX, top = margins.top + margins.blurY;
    return {left, top, left + glyph.width, top + glyph.height};
}

bool ComposeStyledGlyph(IGBg* glyph, const FontStyle& style, ref_ptr<IGBg>& out, GRect* cell) {
    if (!glyph || !glyph->GetBits()) return false;
    const GSize size = *glyph->GetBufferSize();
    const int32_t w = size.width, h = size.height;
    const GlyphMargins m = MeasureGlyphMargins(style);
    const GRect inner = ComposedGlyphCell(size, m);
    const int32_t left = inner.left, top = inner.top, e = m.edge;
    // left and top already hold one blur margin; the far sides add theirs here.
    ref_ptr<IGBg> image = CreateBg(w + left + m.right + m.blurX, h + top + m.bottom + m.blurY, 1, 0);
    if (!image || !image->GetBits()) return false;
    const int32_t pitch = image->GetPitch();
    const uint32_t* pixels = glyph->GetBits();
    const bool alpha = glyph->HasAlpha() != 0;
    const bool needsMask = style.Has(FontStyle::kShadow) || style.Has(FontStyle::kEdge);
    // Without an outline e is 0, and the mask is no larger than the glyph.
    const std::vector<uint8_t> mask = needsMask ? BuildEdgeMask(pixels, w, h, e, EdgeMaskRule::kUnion) : std::vector<uint8_t>();
    const int32_t maskWidth = w + 2 * e, maskHeight = h + 2 * e;
    // The glyph's own shape in a pair of colours at (x, y): through its alpha, or as a
    // block when it has none.
    const auto layGlyph = [&](int32_t x, int32_t y, const ColourPair& colours) {
        if (alpha)
            BlendGradientAlpha32(PixelAt(image.Get(), x, y), pitch, pixels, w, h, colours.top, colours.bottom);
        else
            BlendGradientFill(PixelAt(image.Get(), x, y), pitch, w, h, colours.top, colours.bottom);
    };

    if (style.Has(FontStyle::kShadow)) {
        const GPoint d = ClampOffset(style.shadowOffset);
        const ColourPair colours = style.shadow.Drawn(style.Has(FontStyle::kShadowGradient));
        BlendGradientMask8(PixelAt(image.Get(), left + d.x - e, top + d.y - e), pitch, mask.data(), maskWidth,
                           maskHeight, colours.top, colours.bottom);
    }
    if (style.Has(FontStyle::kShadow2)) {
        const GPoint d = ClampOffset(style.shadow2Offset);
        layGlyph(left + d.x, top + d.y, style.shadow2.Drawn(style.Has(FontStyle::kShadow2Gradient)));
    }
    if (style.Has(FontStyle::kEdge)) {
        const ColourPair colours = style.edge.Drawn(style.Has(FontStyle::kEdgeGradient));
        BlendGradientMask8(PixelAt(image.Get(), left - e, top - e), pitch, mask.data(), maskWidth, maskHeight,
                           colours.top, colours.bottom);
    }
    if (style.Has(FontStyle::kPlainGlyph))
        (void)image->Blt(glyph, left, top, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // best-effort
    if (style.Has(FontStyle::kBody)) layGlyph(left, top, style.body.Drawn(style.Has(FontStyle::kBodyGradient)));

    if (style.Has(FontStyle::kBlur)) {
        const int32_t bx = m.blurX, by = m.blurY;
        // The two passes add up to the margin: bx = 5 gives 2, then 3. When neither size exceeds 1
        // the first half would be 0, so one pass is enough.
        if (bx > 1 || by > 1) {
            (void)image->Blur(bx / 2, by / 2, bx / 2, by / 2, nullptr);  // best-effort
            (void)image->Blur(bx - bx / 2, by - by / 2, bx - bx / 2, by - by / 2, nullptr);  // best-effort
        } else {
            (void)image->Blur(bx, by, bx, by, nullptr);  // best-effort
        }
    }
    // Set only on success, so a failed call leaves the caller's image as it was.
    out = image;
    if (cell) *cell = inner;
    return true;
}
