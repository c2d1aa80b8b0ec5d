#pragma once
#include <cstdint>

#include "platform/geometry.h"

namespace platform {

// A 32-bit frame in memory: pixels 0xAARRGGBB, rows top-down, pitch in bytes.
struct FrameView {
    const uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
};

// Shows a software-drawn frame in a window. The presenter keeps its own copy of the
// frame, so each present uploads only the part that changed; the whole frame is then
// shown in the destination rectangle of the client area (scaled when the sizes differ)
// and the client area around it is black.
class Presenter {
public:
    virtual ~Presenter() = default;
    // changed: the part of the frame that differs from the previous present.
    // False when the window can no longer be presented to.
    virtual bool Present(const FrameView& frame, const Rect& changed, const Rect& destination) = 0;
};

}  // namespace platform
