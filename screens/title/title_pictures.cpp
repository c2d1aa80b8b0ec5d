/*
 * Loads interface pictures and reads the places of the title's parts from their layers. A failed
 * lookup never stops the title: LayerRect falls back to zeros, and CheckButtonPlaces gathers the
 * gaps into a single log line.
 */
#include "screens/title/title_pictures.h"

#include <string>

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
    // Filled by the lookup; on failure a fresh rectangle is returned instead, so nothing a failed
    // call left here gets out.
    GRect rect;
    if (GSucceeded(GetBgLayerRect(picture, layer, index, &rect))) return rect;
    DebugPrint(GetDebugSink(), "title: the picture has no layer %s %d", layer, index);
    return GRect{};
}

void CheckButtonPlaces(IGBg* title, int32_t count) {
    if (!title) return;  // the image manager has said why
    std::string missing;
    for (const char* layer : {"%btn", "%sel"}) {
        // Counted per layer: with six buttons and entries 0 to 3 present, it reports 2 of 6.
        int32_t lacking = 0;
        GRect rect;
        for (int32_t i = 0; i < count; ++i) lacking += GFailed(GetBgLayerRect(title, layer, i, &rect)) ? 1 : 0;
        if (lacking > 0)
            missing += FormatToString("%slayer %s lacks %d of %d", missing.empty() ? "" : ", ", layer, lacking, count);
    }
    if (!missing.empty())
        GetSystemLog().Print("title: %s gives no place to its buttons (%s); they are shown at 0,0", kTitle,
                             missing.c_str());
}

}  // namespace title_pictures
