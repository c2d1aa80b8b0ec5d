#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// A picture treatment: Apply makes the destination a new picture made from the source,
// which stays unchanged. This base makes nothing.
class BgFilter {
public:
    explicit BgFilter(IGBg* source) : source_(source) {}
    virtual ~BgFilter() = default;
    virtual void Apply(IGBg*) {}

protected:
    ref_ptr<IGBg> source_;
};
