#pragma once
#include <cstdint>

#include "foundation/glib_guid.h"
#include "foundation/status.h"

// Root of every engine interface. Objects are never reached by asking for another
// interface: QueryInterface always fails and callers use the static type they hold.
class IUnknown {
public:
    [[nodiscard]] virtual GResult QueryInterface(const GLibGUID& iid, void** out) = 0;
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    virtual ~IUnknown() = default;
};

// The object's own reference count: plain integer arithmetic, one thread.
class RefCount {
public:
    int32_t Increment() { return ++count_; }
    int32_t Decrement() { return --count_; }
    int32_t Get() const { return count_; }

private:
    int32_t count_ = 0;
};

// Implements the three IUnknown operations for a class deriving from interface I.
// Objects are born with a count of 0; Release deletes when the count returns to exactly 0.
template <class I>
class GLibUnknown : public I {
public:
    [[nodiscard]] GResult QueryInterface(const GLibGUID&, void**) override { return kGFail; }
    int32_t AddRef() override { return refs_.Increment(); }
    int32_t Release() override {
        const int32_t count = refs_.Decrement();
        if (count == 0) delete this;
        return count;
    }
    int32_t GetRefCount() const { return refs_.Get(); }

private:
    RefCount refs_;
};
