/*
 * Builds a new image from a source picture, painted from back to front: shadow, outline, then the
 * source and its body colour. Shadow and outline share one mask, widened by the edge size on each
 * side and blended at different positions. The image grows once by each shadow offset; a positive
 * offset moves the shadow right or down, a negative one moves the outline and body instead.
 */
#include "imaging/glib_image_effector.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/create_bg.h"
#include "imaging/edge_mask.h"
#include "imaging/gradient_blend.h"

namespace {

// Another nonzero edge or shadow mode still takes up its room in Apply but paints nothing.
bool Draws(int32_t mode) { return mode == 1 || mode == 2; }

uint32_t* PixelAt(IGBg* image, int32_t x, int32_t y) { return image->GetLines()[y] + x; }

}  // namespace

GResult GLibImageEffector::Apply(const ImageEffectParams* params, IGBg* source, ref_ptr<IGBg>* out) {
    if (!params || !source || !source->GetBits()) return kGFail;
    // BlendGradientAlpha32 steps through the source by w pixels a row, with no separate pitch, so
    // w has to be the buffer's width.
    const GSize size = *source->GetBufferSize();
    const int32_t w = size.width, h = size.height;
    const int32_t e = params->edgeMode != 0 ? ClampEdgeSize(params->edgeSize) : 0;
    // Without a shadow its offsets count for nothing: the image does not grow for them,
    // so the outline must not move by them either.
    const bool shadow = params->shadowMode != 0;
    const int32_t dx = shadow ? std::clamp(params->shadowDx, -kMaxShadowOffset, kMaxShadowOffset) : 0;
    const int32_t dy = shadow ? std::clamp(params->shadowDy, -kMaxShadowOffset, kMaxShadowOffset) : 0;
    const int32_t maskWidth = w + 2 * e, maskHeight = h + 2 * e;

    // With w = 100, e = 3 and dx = -5 the mask is 106 wide and the image 111: the shadow starts at
    // x = 0, the outline at 5 and the body at 8.
    ref_ptr<IGBg> image = CreateBg(maskWidth + std::abs(dx), maskHeight + std::abs(dy), 1, 0);
    if (!image || !image->GetBits()) return kGEffectorNoImage;
    const int32_t pitch = image->GetPitch();
    const std::vector<uint8_t> mask = BuildEdgeMask(source->GetBits(), w, h, e, EdgeMaskRule::kSaturatingSum);

    if (Draws(params->shadowMode)) {
        const ColourPair colours = params->shadow.Drawn(params->shadowMode == 2);
        BlendGradientMask8(PixelAt(image.Get(), std::max(dx, 0), std::max(dy, 0)), pitch, mask.data(), maskWidth,
                           maskHeight, colours.top, colours.bottom);
    }
    if (Draws(params->edgeMode)) {
        const ColourPair colours = params->edge.Drawn(params->edgeMode == 2);
        BlendGradientMask8(PixelAt(image.Get(), std::max(-dx, 0), std::max(-dy, 0)), pitch, mask.data(), maskWidth,
                           maskHeight, colours.top, colours.bottom);
    }
    const int32_t ox = e + std::max(-dx, 0), oy = e + std::max(-dy, 0);
    const ColourPair& body = params->body;
    // The source is laid down first only if it can show through the body; mode 1 is judged by the
    // top colour alone.
    const bool bodyHidesSource = (params->bodyMode == 1 && body.top.IsOpaque()) ||
                                 (params->bodyMode == 2 && body.top.IsOpaque() && body.bottom.IsOpaque());
    if (params->bodyMode == 0 || (Draws(params->bodyMode) && !bodyHidesSource))
        (void)image->Blt(source, ox, oy, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // best-effort
    if (Draws(params->bodyMode)) {
        const ColourPair colours = body.Drawn(params->bodyMode == 2);
        // The source's alpha serves as the coverage, keeping the body to its shape; without alpha
        // the whole rectangle is covered.
        if (source->HasAlpha())
            BlendGradientAlpha32(PixelAt(image.Get(), ox, oy), pitch, source->GetBits(), w, h, colours.top,
                                 colours.bottom);
        else
            BlendGradientFill(PixelAt(image.Get(), ox, oy), pitch, w, h, colours.top, colours.bottom);
    }
    if (out) *out = image;
    return kGOk;
}
