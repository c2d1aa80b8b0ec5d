#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"
#include "foundation/glib_object.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// Reads a picture's information node: the pattern strip under "PgxInfo" (a row of equal
// cells from x = 0) and the named rectangles under "LayerInfo/<name>/<n>" with their
// "rect" and "option" items. Lives on the caller's stack for one query.
//
// The numbers come from picture files, so cells are kept inside the picture: an index past
// the last cell that fits takes that cell, and a cell reaching past the picture is cut.
class GLibBgInfo {
public:
    explicit GLibBgInfo(IGBg* image);
    virtual ~GLibBgInfo() = default;

    // "PgxInfo/num", at least 1, and no more than the cells that fit in the picture.
    int32_t GetPatternCount();
    // The cell's rectangle, or the whole picture without pattern information. Always 0.
    [[nodiscard]] GResult GetPatternRect(int32_t index, GRect* out);
    // The entries 0, 1, ... of the layer, up to the first number missing.
    int32_t GetLayerCount(const char* name);
    // kGFail without the entry or without an integer-array "rect" of four numbers.
    [[nodiscard]] GResult GetLayerRect(const char* name, int32_t index, GRect* out);
    // The entry's "option" (made empty when missing); null without the entry.
    const char* GetLayerOption(const char* name, int32_t index);
    // The cell's width and height ("PgxInfo/width" and "height", made 0 when missing);
    // a value below 1 stands for the picture's own extent.
    GSize GetCellSize();

private:
    ref_ptr<IGCDBNode> info_;
    GRect rect_;
};

// The entry's node "LayerInfo/<name>/<index>" of an information node; null when missing.
IGCDBNode* FindLayerEntry(IGCDBNode* info, const char* name, int32_t index);
// The entry's "rect" as a rectangle: kGFail when the item is missing, no integer array, or
// shorter than four numbers.
[[nodiscard]] GResult ReadLayerRect(IGCDBNode* entry, GRect* out);
// GLibBgInfo::GetLayerRect on the image's own information node.
[[nodiscard]] GResult GetBgLayerRect(IGBg* image, const char* name, int32_t index, GRect* out);
