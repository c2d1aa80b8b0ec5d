/*
 * Pairs an image with a grid of dirty rectangles over the same bounds, and fills parts of the
 * image with the clear colour. The grid object exists from construction, but Init must succeed
 * before Clear has an image to fill.
 */
#include "runtime/glib_draw_target_2d.h"

#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/ig_bg.h"

GLibDrawTarget2D::GLibDrawTarget2D() : rects_(new GLibMultiRects) {}

GResult GLibDrawTarget2D::Init(const GSize& size) {
    size_ = size;
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng) return kGFail;
    ref_ptr<IGBg> image;
    if (GFailed(mng->CreateInstance(kClassGLibBg, image.PrepareOutPtr())) || !image) return kGFail;
    if (GFailed(image->Create(size.width, size.height, 0, 1))) return kGFail;
    const GRect* rect = image->GetRect();
    // The grid covers the image actually made, so nothing outside it is ever stored.
    if (!rect || rect->Width() != size.width || rect->Height() != size.height) return kGFail;
    if (GFailed(rects_->SetBounds(*rect, kCellSize))) return kGFail;
    // Stored last, so a first Init that fails leaves no image behind.
    image_ = image;
    return kGOk;
}

GResult GLibDrawTarget2D::SetClearColor(uint32_t colour) {
    clearColor_ = colour;
    return kGOk;
}

void GLibDrawTarget2D::Clear(const GRect& rect) {
    // Colour 0x80332211 has alpha 0x80, red 0x11, green 0x22 and blue 0x33, and reaches the image
    // as 0x112233.
    const uint32_t alpha = clearColor_ >> 24;
    if (alpha == 0 || !image_) return;
    // Stored red first in memory; the image wants 0xRRGGBB.
    const uint32_t red = clearColor_ & 0xFF, green = (clearColor_ >> 8) & 0xFF, blue = (clearColor_ >> 16) & 0xFF;
    (void)image_->FillRect(red << 16 | green << 8 | blue, alpha, &rect, nullptr, 0);  // best-effort
}
