/*
 * Remembers each item's frame name and seen flag by id, so that CreateItem can build the matching
 * thumbnail; an id without an entry gets one with no frame, marked unseen.
 */
#include "screens/gallery/memory_thumb_list.h"

#include "screens/gallery/tesh_memory_cg_thumb.h"

void MemoryThumbList::AddThumb(int32_t id, IGBg* picture, const char* framePicture, bool seen) {
    // Stored before SetItem, so the look is already there should the item be created during that
    // call.
    looks_[id] = Look{framePicture, seen};
    (void)SetItem(id, picture);  // infallible
}

ref_ptr<GLibBasicListItem> MemoryThumbList::CreateItem(int32_t id, IGBg* picture, const GSize* cellSize) {
    const auto look = looks_.find(id);
    ref_ptr<TeshMemoryCgThumb> thumb(look == looks_.end() ? new TeshMemoryCgThumb(nullptr, false)
                                                          : new TeshMemoryCgThumb(look->second.frame, look->second.seen));
    if (cellSize) thumb->SetSize(cellSize->width, cellSize->height);
    thumb->SetPicture(picture);
    return ref_ptr<GLibBasicListItem>(thumb.Get());
}
