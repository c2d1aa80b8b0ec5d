#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"

class IGBg;
class IGMultiRects;

// An off-screen 32-bit image with a clear colour and the set of its dirty rectangles.
class IGDrawTarget : public IUnknown {
public:
    // 1 for a 2D target: the root job draws only into those.
    virtual int32_t GetType() = 0;
    [[nodiscard]] virtual GResult Init(const GSize& size) = 0;
    virtual const GSize* GetSize() = 0;
    // Bytes in memory order red, green, blue, alpha.
    [[nodiscard]] virtual GResult SetClearColor(uint32_t colour) = 0;
    virtual void Clear(const GRect& rect) = 0;
    virtual IGMultiRects* GetDirtyRects() = 0;
    virtual IGBg* GetBg() = 0;
};
