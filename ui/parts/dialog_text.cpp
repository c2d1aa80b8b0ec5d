/*
 * Wraps the plain text renderer with one margin for all four sides.
 */
#include "ui/parts/dialog_text.h"

#include "scene/text/glib_text_sprite.h"

namespace {
constexpr int32_t kTextMargin = 5;
}  // namespace

// Passed on as a C string, so the text ends at its first null character.
ref_ptr<IGBg> RenderDialogText(const std::string& text, const GLibGUID& body, const GLibGUID& ruby) {
    return RenderPlainTextToBg(text.c_str(), TextMargins{kTextMargin, kTextMargin, kTextMargin, kTextMargin}, body,
                               ruby);
}
