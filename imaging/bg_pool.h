#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// Images kept for reuse by whoever draws into large scratch images every time: making one
// costs its zeroing and the page faults of fresh memory, often more than the drawing into
// it. An image handed out is free again once nothing but the pool holds it.
class BgPool {
public:
    // Keeps at most that many images.
    explicit BgPool(size_t capacity) : capacity_(capacity) {}

    // An image of that size and alpha kind whose pixels are as its last user left them
    // (all 0 when it is new); empty when one cannot be made.
    ref_ptr<IGBg> Take(int32_t width, int32_t height, uint8_t alpha);

private:
    size_t capacity_;
    std::vector<ref_ptr<IGBg>> images_;
};
