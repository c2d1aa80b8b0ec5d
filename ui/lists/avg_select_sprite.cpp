/*
 * Shows a frame through four sprites that share one image, each with its own source rectangle. The
 * box's answer to SetSize tells whether anything has to be redone.
 */
#include "ui/lists/avg_select_sprite.h"

#include "ui/parts/interface_picture.h"

AvgSelectSprite::AvgSelectSprite(IGBg* picture) : box_(new AvgSelectBox(picture)) {
    for (ref_ptr<GLibSpriteBg>& strip : strips_) {
        strip = NewSpriteBg();
        if (strip) AddChild(strip.Get(), 0);
    }
}

void AvgSelectSprite::Process() {
    if (!box_->SetSize(GetSize())) return;
    IGBg* frame = box_->GetImage();
    const GRect whole = PictureRect(frame);
    const FrameInsets& zoom = box_->GetZoomInsets();
    const FrameInsets& select = box_->GetSelectInsets();
    const int32_t fw = whole.right, fh = whole.bottom;
    // The sides span only the height between top and bottom, so no corner is drawn twice: in a
    // frame 52 high with zoom insets of 10 they run from 10 to 42.
    const GRect rects[kStripCount] = {
        {0, 0, fw, zoom.top},
        {0, fh - zoom.bottom, fw, fh},
        {0, zoom.top, zoom.left, fh - zoom.bottom},
        {fw - zoom.right, zoom.top, fw, fh - zoom.bottom},
    };
    for (int32_t i = 0; i < kStripCount; ++i) {
        GLibSpriteBg* strip = strips_[size_t(i)].Get();
        if (!strip) continue;
        const GRect& rect = rects[i];
        strip->SetPos(float(rect.left - select.left), float(rect.top - select.top));
        strip->SetImage(frame);
        strip->SetSourceRect(&rect);
    }
}
