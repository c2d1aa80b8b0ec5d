/*
 * Renders a caption to a picture and hangs it in the part as a child sprite, replacing the
 * previous one.
 */
#include "screens/config/avg_cfg_parts.h"

#include "scene/text/glib_text_sprite.h"

namespace {

constexpr int32_t kCaptionMargin = 10;

}  // namespace

void AvgCfgParts::SetCaption(const char* text, const GLibGUID& body, const GLibGUID& ruby) {
    if (caption_) (void)caption_->Detach();  // infallible
    caption_ = ref_ptr<GLibSpriteBg>(new GLibSpriteBg);
    ref_ptr<IGBg> picture = RenderTextToBg(text ? text : "", kCaptionMargin, body, ruby);
    if (picture) (void)caption_->SetImage(picture.Get());  // infallible
    // The part's size must be set before its caption: a 120x20 picture in a 200x30 part lands at
    // (80, 5).
    const GSize own = GetSize();
    const GSize shown = caption_->GetSize();
    caption_->SetPos(float(own.width - shown.width), float((own.height - shown.height) / 2));
    (void)AddChild(caption_.Get(), 0);  // infallible
}
