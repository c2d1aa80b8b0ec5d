/*
 * Loads interface pictures and measures them for layout, giving zero rectangles instead of errors
 * so that callers can compute without checks.
 */
#include "ui/parts/interface_picture.h"

#include "foundation/error_report.h"
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"

ref_ptr<IGBg> LoadInterfacePicture(const char* path) { return LoadBg(path, kInterfaceLoadFlags); }

GRect RequiredLayerRect(IGBg* picture, const char* layer, int32_t index) {
    GRect rect;
    if (picture && GSucceeded(GetBgLayerRect(picture, layer, index, &rect))) return rect;
    GetSystemLog().Print("interface picture: no layer rectangle %s %d", layer, int(index));
    // A fresh rectangle, so that nothing a failed lookup wrote into rect gets out.
    return GRect{};
}

GRect PictureRect(IGBg* picture) {
    int32_t width = 0, height = 0;
    if (picture) (void)picture->GetSize(&width, &height);  // infallible
    return GRect{0, 0, width, height};
}

// Outer 0,0,100,60 around inner 10,8,90,50 gives 20 by 18.
GSize SurroundOf(const GRect& outer, const GRect& inner) {
    return GSize{(inner.left - outer.left) + (outer.right - inner.right),
                 (inner.top - outer.top) + (outer.bottom - inner.bottom)};
}
