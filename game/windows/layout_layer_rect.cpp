/*
 * Looks up a layer's rectangle and turns each failure into one zero result, so callers need no
 * check of their own.
 */
#include "game/windows/layout_layer_rect.h"

#include "foundation/error_report.h"
#include "imaging/glib_bg_info.h"

GRect LayoutLayerRect(IGBg* picture, const char* pictureName, const char* layer) {
    GRect rect{0, 0, 0, 0};
    if (!picture || GFailed(GetBgLayerRect(picture, layer, 0, &rect))) {
        DebugPrint(GetErrorSink(), "%s: no layer \"%s\"; the window part is placed at 0, 0 without a size",
                   pictureName, layer);
        // Built afresh, so the result does not depend on what a failed lookup left in rect.
        return GRect{0, 0, 0, 0};
    }
    return rect;
}
