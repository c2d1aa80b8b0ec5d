#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

// What a list shows, and in which order: items that Exclude accepts are left out, the
// rest sorted by Less (a stable sort of the ids in ascending order).
class GLibBasicListFilter : public IUnknown {
public:
    virtual bool Exclude(int32_t id) = 0;
    // True when the item a goes before the item b.
    virtual bool Less(int32_t a, int32_t b) = 0;
};
