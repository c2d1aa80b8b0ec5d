#include "ui/parts/dialog_text.h"

#include "scene/text/glib_text_sprite.h"

namespace {
constexpr int32_t kTextMargin = 5;
}  // namespace

ref_ptr<IGBg> RenderDialogText(const std::string& text, const GLibGUID& body, const GLibGUID& ruby) {
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    TextFontSet fontSet;
    fontSet.Set(body, ruby, 0, TextFontSet::kDefaultLineSpacing);
    sprite->SetFontSet(fontSet);
    sprite->SetMargin(kTextMargin, kTextMargin, kTextMargin, kTextMargin);
    sprite->SetAutoSize(true, true);
    sprite->AddText(text.c_str());
    ref_ptr<IGBg> image;
    if (GFailed(sprite->RenderToBg(&image))) return {};
    return image;
}
