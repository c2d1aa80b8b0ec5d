/*
 * Tracks which parts of a bounded area need redrawing and reports them as a list of rectangles.
 * Add clips its input to the bounds and records it in the grid cells it touches, or sets one flag
 * when the whole area is dirty. The list and its union are built lazily: changes only mark them
 * stale, and the getters run Rebuild when needed. Until SetBounds first succeeds there are no
 * cells to record into.
 */
#include "runtime/glib_multi_rects.h"

#include <algorithm>


GLibMultiRects::GLibMultiRects() { merged_.reserve(10000); }

GResult GLibMultiRects::SetBounds(const GRect& bounds, const GSize& cell) {
    if (cell.width < 1 || cell.height < 1 || bounds.IsEmpty()) return kGFail;
    bounds_ = bounds;
    cell_ = cell;
    // Counts round up, so the last column and row may be cut short: a width of 100 with cells 16
    // wide gives (100 + 15) / 16 = 7 columns, the last one 4 wide.
    columns_ = (bounds.Width() + cell.width - 1) / cell.width;
    rows_ = (bounds.Height() + cell.height - 1) / cell.height;
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), Cell{});
    for (int32_t i = 0; i < rows_; ++i) {
        for (int32_t j = 0; j < columns_; ++j) {
            const GRect area{bounds.left + j * cell.width, bounds.top + i * cell.height,
                             bounds.left + (j + 1) * cell.width, bounds.top + (i + 1) * cell.height};
            cells_[static_cast<size_t>(i) * columns_ + j].area = IntersectRect(area, bounds);
        }
    }
    allDirty_ = false;
    anyCellDirty_ = false;
    stale_ = true;
    return kGOk;
}

void GLibMultiRects::Clear() {
    if (anyCellDirty_) {
        for (Cell& cell : cells_) {
            cell.dirty = false;
            cell.dirtyArea = GRect{};
        }
    }
    anyCellDirty_ = false;
    allDirty_ = false;
    stale_ = true;
}

// Null stands for the whole bounds. The all-dirty flag overrides the cells without touching them,
// so later partial adds change nothing the getters report until the set is emptied.
void GLibMultiRects::Add(const GRect* rect) {
    if (!rect) {
        allDirty_ = true;
        stale_ = true;
        return;
    }
    const GRect cut = IntersectRect(*rect, bounds_);
    if (cut.IsEmpty()) return;
    if (cut == bounds_) {
        allDirty_ = true;
        stale_ = true;
        return;
    }
    stale_ = true;
    const int32_t firstColumn = (cut.left - bounds_.left) / cell_.width;
    // Right and bottom edges are exclusive, hence the minus 1: with cells 16 wide from 0, a
    // rectangle from 10 to 32 ends in column 31 / 16 = 1, not 2.
    const int32_t lastColumn = (cut.right - bounds_.left - 1) / cell_.width;
    const int32_t firstRow = (cut.top - bounds_.top) / cell_.height;
    const int32_t lastRow = (cut.bottom - bounds_.top - 1) / cell_.height;
    for (int32_t i = firstRow; i <= lastRow; ++i) {
        for (int32_t j = firstColumn; j <= lastColumn; ++j) {
            Cell& cell = cells_[static_cast<size_t>(i) * columns_ + j];
            const GRect part = IntersectRect(cut, cell.area);
            if (part.IsEmpty()) continue;
            // Parts within a cell grow into one enclosing rectangle, so the reported area can be
            // larger than what was added.
            cell.dirtyArea = cell.dirty ? MergeRect(cell.dirtyArea, part) : part;
            cell.dirty = true;
            anyCellDirty_ = true;
        }
    }
}

void GLibMultiRects::AddAll(IGMultiRects* other) {
    if (!other || other == this) return;
    const int32_t count = other->GetCount();
    const GRect* rects = other->GetRects();
    for (int32_t i = 0; i < count; ++i) Add(&rects[i]);
}

void GLibMultiRects::AddQuad(const GPointF corners[4]) {
    GLibDrawState quad;
    quad.transformed = true;
    std::copy(corners, corners + 4, quad.corners);
    AddDrawState(&quad);
}

void GLibMultiRects::AddDrawState(const GLibDrawState* state) {
    GRect area;
    if (state && state->GetScreenArea(&area)) Add(&area);
}

void GLibMultiRects::Rebuild() {
    merged_.clear();
    union_ = GRect{};
    bool any = false;
    auto append = [&](const GRect& run) {
        merged_.push_back(run);
        union_ = any ? MergeRect(union_, run) : run;
        any = true;
    };
    for (int32_t i = 0; i < rows_ && anyCellDirty_; ++i) {
        bool open = false;
        GRect run;
        for (int32_t j = 0; j < columns_; ++j) {
            const Cell& cell = cells_[static_cast<size_t>(i) * columns_ + j];
            if (!cell.dirty) {
                if (open) append(run);
                open = false;
                continue;
            }
            const GRect& part = cell.dirtyArea;
            // Runs join only without a gap and at equal height: 10 to 40 is stored as 10-16, 16-32
            // and 32-40 and comes out as one rectangle again.
            if (open && part.left == run.right && part.top == run.top && part.bottom == run.bottom) {
                run.right = part.right;
                continue;
            }
            if (open) append(run);
            run = part;
            open = true;
        }
        if (open) append(run);
    }
    stale_ = false;
}

int32_t GLibMultiRects::GetCount() {
    if (allDirty_) return 1;
    if (stale_) Rebuild();
    return static_cast<int32_t>(merged_.size());
}

// The result is non-null even for an empty set, where GetUnion returns null. Its contents hold
// until the next rebuild.
const GRect* GLibMultiRects::GetRects() {
    if (allDirty_) return &bounds_;
    if (stale_) Rebuild();
    return merged_.empty() ? &empty_ : merged_.data();
}

const GRect* GLibMultiRects::GetUnion() {
    if (allDirty_) return &bounds_;
    if (stale_) Rebuild();
    return merged_.empty() ? nullptr : &union_;
}
