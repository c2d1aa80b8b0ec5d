#pragma once
#include <cstdint>
#include <vector>

#include "imaging/geometry.h"
#include "runtime/glib_root_job.h"

class GLibSpriteBase;

// Keyboard focus search over a frame's interface sprites, top-most (last) first: the
// sprite nearest the view's top-left, and the best neighbour in a direction.
class FocusNavigator {
public:
    enum class Direction { kLeft, kRight, kUp, kDown };

    // A sprite's box for navigation: its transformed corners' bounds, or its position and size.
    struct Box {
        int32_t x, y, w, h;
    };

    explicit FocusNavigator(GLibRootJob& root) : root_(root) {}

    // The lowest x² + 10·y² of the sprites whose box has its top-left corner (or, without a
    // transform, its bottom-right corner) in the view; the higher sprite wins a tie.
    GLibSpriteBase* FindNearest() const;
    // The best candidate beyond `from` in the direction, searched with a widening spread.
    GLibSpriteBase* Navigate(GLibSpriteBase* from, Direction direction) const;

    static Box BoxOf(GLibSpriteBase* sprite);

private:
    // Visible, not input-locked, with focus links and inside the focus scope.
    bool CanTakeFocus(GLibSpriteBase* sprite) const;
    GLibSpriteBase* Search(const Box& from, GLibSpriteBase* self, Direction direction, double spread) const;

    GLibRootJob& root_;
};
