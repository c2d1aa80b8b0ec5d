#pragma once
#include <cstdint>
#include <map>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/widgets/glib_basic_list.h"

// The grid of the gallery's picture and scene windows: each item a TeshMemoryCgThumb with
// the frame and seen flag given when it was added.
class MemoryThumbList : public GLibBasicList {
public:
    MemoryThumbList(const GSize& pitch, int32_t columns) : GLibBasicList(&pitch, columns) {}

    // The frame picture's name must outlive the list (a literal).
    void AddThumb(int32_t id, IGBg* picture, const char* framePicture, bool seen);

    ref_ptr<GLibBasicListItem> CreateItem(int32_t id, IGBg* picture, const GSize* cellSize) override;

private:
    struct Look {
        const char* frame;
        bool seen;
    };
    std::map<int32_t, Look> looks_;
};
