/*
 * Looks up a layer rectangle and keeps its left and top; a null picture skips the lookup and is
 * logged too.
 */
#include "game/select/layer_corner.h"

#include "foundation/error_report.h"
#include "imaging/glib_bg_info.h"

GPoint LayerCorner(IGBg* picture, const char* layer, int32_t index) {
    GRect rect;
    if (picture && GSucceeded(GetBgLayerRect(picture, layer, index, &rect))) return {rect.left, rect.top};
    GetSystemLog().Print("interface picture: no layer rectangle %s %d", layer, int(index));
    return {0, 0};
}
