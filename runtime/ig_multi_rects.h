#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"
#include "runtime/glib_draw_state.h"

// A set of dirty rectangles: the areas to clear and redraw in the next frame.
class IGMultiRects : public IUnknown {
public:
    virtual void Clear() = 0;
    // Null marks the whole bounds dirty.
    virtual void Add(const GRect* rect) = 0;
    virtual void AddAll(IGMultiRects* other) = 0;
    virtual void AddQuad(const GPointF corners[4]) = 0;
    // The screen area of a draw state (GLibDrawState::GetScreenArea); nothing for null.
    virtual void AddDrawState(const GLibDrawState* state) = 0;
    virtual int32_t GetCount() = 0;
    // The first of GetCount() rectangles.
    virtual const GRect* GetRects() = 0;
    // Null when the set is empty.
    virtual const GRect* GetUnion() = 0;
};
