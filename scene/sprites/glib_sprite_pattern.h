#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_parts.h"

// A parts sprite that shows, through a child image sprite (key 0), the cell of a
// multi-cell picture that its part states choose. The part of each cell shown is the
// picture's "%parts" layer entry (relative to cell 0, moved to each cell), or cell 0's
// rectangle without one.
//
// Cells by state, one index each: 0 "off", 1 "on", 2 "off" with "focus", 3 "on" with
// "focus", 4 "disable", 5 "disable" with "on". An index given as -1 takes another's:
// 4, 2 and 1 take 0's; then 5 and 3 take 1's. An index still negative shows nothing new,
// and one past the picture's cells shows the last cell.
class GLibSpritePattern : public GLibSpriteParts {
public:
    enum : int32_t {
        kOff = 0,
        kOn = 1,
        kOffFocus = 2,
        kOnFocus = 3,
        kDisable = 4,
        kDisableOn = 5,
        kIndexCount = 6,
    };

    GLibSpritePattern(IGBg* picture, int32_t partsIndex, const int32_t indices[kIndexCount]);

    // Shows the cell of the current states; with none of "disable", "on" and "off" the
    // cell shown last stays.
    void Process() override;

    // The state's index, after the fallbacks.
    int32_t GetIndex(int32_t state) const { return indices_[state]; }
    // The child image sprite that paints the cell.
    GLibSpriteBg* GetImageSprite() { return image_.Get(); }

protected:
    // Shows the cell; index is already known to lie among the cells.
    virtual void ShowCell(int32_t index);
    // The index the current states choose; -1 when they choose none.
    int32_t IndexForStates() const;

    const GRect& CellRect(int32_t index) const { return cells_[size_t(index)]; }
    const GRect& PartsRect() const { return parts_; }
    IGBg* Picture() { return picture_.Get(); }
    int32_t CurrentIndex() const { return current_; }

private:
    int32_t indices_[kIndexCount];
    ref_ptr<IGBg> picture_;
    ref_ptr<GLibSpriteBg> image_;
    GRect parts_;
    std::vector<GRect> cells_;
    int32_t current_ = -1;
    // What the states chose, and the version of the states it was chosen by.
    int32_t chosen_ = -1;
    std::optional<uint32_t> chosenBy_;
};

// A pattern sprite that can also stretch its cell to any size by nine-slice scaling,
// with the borders and tiling of the picture's "%zoom" layer: resized with SetSize, it
// shows the cell at the new size from the next frame on. With direct set the cells are
// shown at their own size, as GLibSpritePattern does.
class GLibSpritePatternEx : public GLibSpritePattern {
public:
    GLibSpritePatternEx(IGBg* picture, int32_t partsIndex, const int32_t indices[kIndexCount], bool direct);

protected:
    void ShowCell(int32_t index) override;

private:
    bool direct_;
    ref_ptr<IGBg> sliced_;
    bool stretchEdges_ = true;
    bool stretchMiddle_ = true;
    // Borders of the cell that keep their size: left, top, right, bottom.
    int32_t borders_[4] = {};
};
