#pragma once
#include <vector>

#include "runtime/ig_multi_rects.h"

// The dirty-rectangle set: its bounds cut into a grid of cells, each keeping the union of
// what was added inside it. It hands out, row band by row band, the runs of dirty cells
// joined where their dirty parts line up, so a frame never has more rectangles than cells.
class GLibMultiRects : public GLibUnknown<IGMultiRects> {
public:
    GLibMultiRects();

    void Clear() override;
    void Add(const GRect* rect) override;
    void AddAll(IGMultiRects* other) override;
    void AddQuad(const GPointF corners[4]) override;
    void AddDrawState(const GLibDrawState* state) override;
    int32_t GetCount() override;
    const GRect* GetRects() override;
    const GRect* GetUnion() override;

    // Sets the bounds and the cell size and empties the set. kGFail for a cell size
    // below 1 or bounds that are empty, leaving the set as it was.
    [[nodiscard]] GResult SetBounds(const GRect& bounds, const GSize& cell);
    const GRect& GetBounds() const { return bounds_; }
    int32_t GetColumns() const { return columns_; }
    int32_t GetRows() const { return rows_; }

private:
    struct Cell {
        bool dirty = false;
        GRect area;   // the cell's own rectangle
        GRect dirtyArea;
    };

    void Rebuild();

    bool stale_ = true;
    bool allDirty_ = false;
    // Some cell is dirty: an idle frame's clear and rebuild then skip the grid.
    bool anyCellDirty_ = false;
    GRect bounds_;
    GSize cell_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<GRect> merged_;
    GRect union_;
    GRect empty_;
};
