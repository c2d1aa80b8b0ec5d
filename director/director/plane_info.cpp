#include "director/director/plane_info.h"

namespace {

// The element of a long array item, or the fallback when the item or element is missing.
int32_t ArrayElement(IGCDBNode* node, const char* name, uint32_t index, int32_t fallback) {
    IGCDBData* item = node->FindData(name);
    if (!item || item->GetType() != kCDBLongArray) return fallback;
    auto* values = static_cast<IGCDBDataLongArray*>(item);
    return index < values->GetCount() ? values->GetAt(int32_t(index)) : fallback;
}

}  // namespace

PlaneInfo ReadPlaneInfo(IGCDBNode* node) {
    PlaneInfo info;
    if (!node) return info;
    info.x = ArrayElement(node, "pos", 0, 0);
    info.y = ArrayElement(node, "pos", 1, 0);
    info.zoomX = ArrayElement(node, "zoom", 0, PlaneInfo::kZoomOne);
    info.zoomY = ArrayElement(node, "zoom", 1, PlaneInfo::kZoomOne);
    if (IGCDBData* alpha = node->FindData("alpha"); alpha && alpha->GetType() == kCDBLong)
        info.alpha = static_cast<IGCDBDataLong*>(alpha)->GetValue() & 0xFF;  // the low byte: 256 is 0, -1 is 255
    return info;
}
