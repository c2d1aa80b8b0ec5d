/*
 * Chooses which part of an image a sprite shows and paints it with the transfer that fits its
 * world state. Whole image, pattern cell and layer entry all end in SetSourceRect, which stores
 * the rectangle and sets the sprite's size from it. ComposeWorld copies image, rectangle and
 * transfer type into the drawn members, and Draw and GetOpaqueArea read those, so a setter called
 * after composition shows only from the next one.
 */
#include "scene/sprites/glib_sprite_bg.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "imaging/clamp_int32.h"
#include "imaging/glib_bg_info.h"
#include "scene/sprites/sprite_paint.h"

namespace {

// A number of the picture information; 0 when missing or of another kind.
int32_t ReadInfoLong(IGCDBNode* info, const char* path) {
    IGCDBData* item = info->FindData(path);
    // The type is checked first because the static_cast itself checks nothing.
    return item && item->GetType() == kCDBLong ? static_cast<IGCDBDataLong*>(item)->GetValue() : 0;
}

}  // namespace

GLibSpriteBg::GLibSpriteBg() { SetFlags(kJobSprite | kJobDrawable); }

bool GLibSpriteBg::HoldImage(IGBg* image) {
    if (!image) {
        image_.Release();
        return false;
    }
    if (image != image_.Get()) image_ = ref_ptr<IGBg>(image);
    return true;
}

GResult GLibSpriteBg::SetImageLayer(IGBg* image, const char* layer, int32_t index) {
    // Letting go of the image with null is a success, whereas SetLayer called without an image
    // gives kGFail.
    return HoldImage(image) ? SetLayer(layer, index) : kGOk;
}

GResult GLibSpriteBg::SetImageRect(IGBg* image, const GRect* rect) {
    return HoldImage(image) ? SetSourceRect(rect) : kGOk;
}

GResult GLibSpriteBg::SetImage(IGBg* image) { return HoldImage(image) ? SetPattern(0) : kGOk; }

GResult GLibSpriteBg::GetImage(ref_ptr<IGBg>* out, GRect* rectOut) {
    if (!image_) return kGFail;
    if (out) *out = image_;
    if (rectOut) *rectOut = rect_;
    return kGOk;
}

GResult GLibSpriteBg::SetLayer(const char* layer, int32_t index) {
    if (!image_) return kGFail;
    GRect rect;
    // A failed lookup is not passed on: the empty rectangle makes the size 0 by 0 and the call
    // still returns kGOk.
    if (GFailed(GetBgLayerRect(image_.Get(), layer, index, &rect))) rect = GRect{};
    return SetSourceRect(&rect);
}

GResult GLibSpriteBg::SetSourceRect(const GRect* rect) {
    if (!image_) return kGFail;
    // The rectangle is kept as given, also where it reaches past the image: the transfers
    // read only the pixels the image has.
    rect_ = rect ? *rect : *image_->GetRect();
    // This overwrites any size set before, so a caller that wants scaling must call SetSize after
    // choosing the rectangle.
    SetSize(ClampToInt32(int64_t(rect_.right) - rect_.left), ClampToInt32(int64_t(rect_.bottom) - rect_.top));
    return kGOk;
}

GResult GLibSpriteBg::SetPattern(int32_t index) {
    if (!image_) return kGFail;
    IGCDBNode* info = image_->GetInfo();
    const int32_t count = info ? ReadInfoLong(info, "PgxInfo/num") : 0;
    if (count <= 1) return SetSourceRect(nullptr);
    // Cells stand side by side from the left edge; the count given is the count used.
    const int64_t width = ReadInfoLong(info, "PgxInfo/width");
    // Index 9 in a strip of 4 cells, each 64 wide, is held to cell 3, which spans 192 to 256. The
    // products are formed in 64 bits and clamped afterwards.
    const int64_t cell = std::clamp(index, 0, count - 1);
    const GRect rect{ClampToInt32(width * cell), 0, ClampToInt32(width * (cell + 1)),
                     ReadInfoLong(info, "PgxInfo/height")};
    return SetSourceRect(&rect);
}

GResult GLibSpriteBg::GetSourceRect(GRect* out) {
    if (!image_) return kGFail;
    if (out) *out = rect_;
    return kGOk;
}

bool GLibSpriteBg::ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) {
    // The previous image stays held until replaced, so comparing addresses is sound.
    const IGBg* lastImage = drawnImage_.Get();
    // The old values are saved before the drawn copies are overwritten; otherwise the comparison
    // at the end would never find a change.
    const GRect lastRect = drawnRect_;
    const int32_t lastType = drawnType_;
    if (drawnImage_.Get() != image_.Get()) drawnImage_ = image_;
    drawnRect_ = rect_;
    drawnType_ = type_;
    const bool changed = GLibSprite::ComposeWorld(parent, target);
    // A new rectangle counts only if an image was drawn before, since without one it alters no
    // pixel. An image that appears or goes is caught by the address test.
    return changed || lastType != type_ || lastImage != image_.Get() || (lastImage && !(lastRect == rect_));
}

void GLibSpriteBg::Draw(IGBg* dst, const GLibDrawState& world, const GRect& rect) {
    IGBg* image = drawnImage_.Get();
    GRect clip;
    if (!image || !ClipToScreenArea(rect, &clip)) return;
    const uint32_t alpha = world.alpha;
    if (!world.transformed) {
        // Source rectangle and target size are passed separately, and that is what scales: a 64
        // pixel wide source with a world width of 128 is drawn at double width.
        const GRect placed = world.PlacedRect();
        const GSize size{world.width, world.height};
        (void)dst->Blt(image, placed.left, placed.top, alpha, &drawnRect_, &size, &clip, drawnType_);  // best-effort
        return;
    }
    const GPointF* c = world.corners;
    GPoint corners[4];
    TruncateCorners(c, corners);
    // The simplest transfer that fits is taken. With a top edge 100 wide, a bottom edge of 100.4
    // still counts as a parallelogram, while one of 120 needs the general quadrilateral.
    if (IsUprightRect(c)) {
        const GSize size{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
        (void)dst->Blt(image, corners[0].x, corners[0].y, alpha, &drawnRect_, &size, &clip, drawnType_);  // best-effort
    } else if (TruncateCoordinate((c[3].x - c[2].x) - (c[1].x - c[0].x)) == 0) {
        // Top and bottom edges of the same extent: a parallelogram, whose fourth corner
        // the transfer completes.
        (void)dst->BltQuadEx(image, &drawnRect_, corners, alpha, &clip, drawnType_);  // best-effort
    } else {
        const GRect& r = drawnRect_;
        // Listed in the order of the world corners (top left, top right, bottom left, bottom
        // right), because the transfer pairs source and target by index.
        const GPoint source[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
        (void)dst->BltQuad(image, source, corners, alpha, &clip, 0, drawnType_);  // best-effort
    }
}

bool GLibSpriteBg::GetOpaqueArea(GRect* out) {
    const GLibDrawState* world = GetWorld();
    IGBg* image = drawnImage_.Get();
    if (!world || !world->visible || world->transformed || world->alpha != 255 || !image || image->HasAlpha() ||
        drawnType_ != kBgBltNormal)
        return false;
    const GRect& r = drawnRect_;
    const bool unscaled = world->width == r.right - r.left && world->height == r.bottom - r.top;
    // A rectangle reaching past the image would leave some target pixels unpainted, so it cannot
    // be reported as opaque.
    const bool inside = IntersectRect(r, *image->GetRect()) == r;
    return unscaled && inside && ClipToScreenArea(world->PlacedRect(), out);
}

ref_ptr<GLibSpriteBg> NewSpriteBg() {
    ref_ptr<GLibSpriteBg> sprite;
    if (GFailed(CreateInstance<GLibSpriteBg>(kClassGLibSpriteBg, sprite))) sprite.Release();
    return sprite;
}
