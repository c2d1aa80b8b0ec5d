#pragma once
#include <cstdint>

#include "foundation/glib_object.h"
#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"

// One entry of a cache, linked into the cache's use list: next points towards the least
// recently used end, previous towards the most recently used end.
template <class Key>
class CashDataOf : public GLibObject {
public:
    explicit CashDataOf(const Key& k) : key(k) {}
    CashDataOf(const CashDataOf&) = delete;
    CashDataOf& operator=(const CashDataOf&) = delete;
    // Closes the gap in the use list; the object is released with the reference.
    ~CashDataOf() override {
        if (next) next->previous = previous;
        if (previous) previous->next = next;
    }

    CashDataOf* next = nullptr;
    CashDataOf* previous = nullptr;
    Key key;  // where the entry sits in the key table
    int32_t userValue = 0;
    uint32_t size = 0;
    ref_ptr<IUnknown> object;
};
