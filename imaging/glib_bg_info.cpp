/*
 * Turns a picture's information node into pattern cells, layer rectangles and layer options. The
 * free functions walk the node tree and hand a null on from step to step, so a missing image, node
 * or entry ends as a failure or a null. The class keeps the node and the picture's rectangle from
 * construction: its layer methods go through the same free functions, and its pattern methods
 * measure cells against that rectangle.
 */
#include "imaging/glib_bg_info.h"

#include <algorithm>
#include <string>

namespace {

IGCDBNode* InfoOf(IGBg* image) { return image ? image->GetInfo() : nullptr; }

// Get-or-create: a missing value reads as 0 and is added with it.
int32_t ReadLong(IGCDBNode* node, const char* path) {
    IGCDBDataLong* item = node ? node->GetLongData(path) : nullptr;
    return item ? item->GetValue() : 0;
}

}  // namespace

IGCDBNode* FindLayerEntry(IGCDBNode* info, const char* name, int32_t index) {
    if (!info || !name) return nullptr;
    IGCDBNode* layers = info->FindChild("LayerInfo");
    IGCDBNode* layer = layers ? layers->FindChild(name) : nullptr;
    return layer ? layer->FindChild(std::to_string(index).c_str()) : nullptr;
}

[[nodiscard]] GResult ReadLayerRect(IGCDBNode* entry, GRect* out) {
    IGCDBData* item = entry ? entry->FindData("rect") : nullptr;
    if (!item || item->GetType() != kCDBLongArray || !out) return kGFail;
    auto* values = static_cast<IGCDBDataLongArray*>(item);
    // A rectangle is four numbers; a shorter array is no rectangle (and reading past its
    // end would grow it).
    if (values->GetCount() < 4) return kGFail;
    *out = {values->GetAt(0), values->GetAt(1), values->GetAt(2), values->GetAt(3)};
    return kGOk;
}

[[nodiscard]] GResult GetBgLayerRect(IGBg* image, const char* name, int32_t index, GRect* out) {
    return ReadLayerRect(FindLayerEntry(InfoOf(image), name, index), out);
}

GLibBgInfo::GLibBgInfo(IGBg* image) : info_(InfoOf(image)) {
    if (image) rect_ = *image->GetRect();
}

GSize GLibBgInfo::GetCellSize() {
    const int32_t width = ReadLong(info_.Get(), "PgxInfo/width");
    const int32_t height = ReadLong(info_.Get(), "PgxInfo/height");
    return {width >= 1 ? width : rect_.Width(), height >= 1 ? height : rect_.Height()};
}

int32_t GLibBgInfo::GetPatternCount() {
    if (!info_) return 1;
    const int32_t num = ReadLong(info_.Get(), "PgxInfo/num");
    if (num < 1) return 1;
    const GSize cell = GetCellSize();
    // A picture 100 wide with cells of 32 and a num of 5 has 3 patterns, as 100 / 32 = 3; a cell
    // wider than the picture still counts as one.
    const int32_t fitting = cell.width >= 1 ? std::max(1, rect_.Width() / cell.width) : 1;
    return std::min(num, fitting);
}

GResult GLibBgInfo::GetPatternRect(int32_t index, GRect* out) {
    if (!out) return kGOk;
    // Tested directly because GetPatternCount answers 1 both for a missing number and for a real
    // single cell, which may be narrower than the picture.
    if (!info_ || ReadLong(info_.Get(), "PgxInfo/num") <= 0) {
        *out = rect_;
        return kGOk;
    }
    const int32_t last = GetPatternCount() - 1;
    // The 64-bit cell number makes the products below 64-bit, so a huge width cannot overflow
    // before it is cut. The clamp needs last to be at least 0, which GetPatternCount's minimum of
    // 1 ensures.
    const int64_t cell = std::clamp(index, 0, last);
    const GSize size = GetCellSize();
    const int64_t left = std::min<int64_t>(size.width * cell, rect_.right);
    const int64_t right = std::min<int64_t>(size.width * (cell + 1), rect_.right);
    *out = {int32_t(left), 0, int32_t(right), std::min(size.height, rect_.bottom)};
    return kGOk;
}

int32_t GLibBgInfo::GetLayerCount(const char* name) {
    int32_t count = 0;
    while (FindLayerEntry(info_.Get(), name, count)) ++count;
    return count;
}

GResult GLibBgInfo::GetLayerRect(const char* name, int32_t index, GRect* out) {
    return ReadLayerRect(FindLayerEntry(info_.Get(), name, index), out);
}

const char* GLibBgInfo::GetLayerOption(const char* name, int32_t index) {
    IGCDBNode* entry = FindLayerEntry(info_.Get(), name, index);
    if (!entry) return nullptr;
    IGCDBDataString* option = entry->GetStringData("option");
    return option ? option->GetString() : nullptr;
}
