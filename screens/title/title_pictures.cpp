#include "screens/title/title_pictures.h"

#include "foundation/error_report.h"
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"

namespace title_pictures {

namespace {
// Cached, as every interface picture is.
constexpr int32_t kInterfaceFlags = 5;
}  // namespace

ref_ptr<IGBg> Load(const char* path) { return LoadBg(path, kInterfaceFlags); }

GRect LayerRect(IGBg* picture, const char* layer, int32_t index) {
    GRect rect;
    if (GSucceeded(GetBgLayerRect(picture, layer, index, &rect))) return rect;
    DebugPrint(GetDebugSink(), "title: the picture has no layer %s %d", layer, index);
    return GRect{};
}

}  // namespace title_pictures
