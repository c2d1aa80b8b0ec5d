#include "scene/sprites/glib_sprite_pattern.h"

#include <algorithm>

#include "imaging/clamp_int32.h"
#include "imaging/glib_bg_info.h"
#include "imaging/nine_slice_bg.h"

namespace {

constexpr int32_t kNoChoice = -2;  // the states choose no cell

bool Contains(const GRect& outer, const GRect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

GLibSpritePattern::GLibSpritePattern(IGBg* picture, int32_t partsIndex, const int32_t indices[kIndexCount])
    : picture_(picture), image_(new GLibSpriteBg) {
    std::copy(indices, indices + kIndexCount, indices_);
    for (int32_t state : {kDisable, kOffFocus, kOn}) {
        if (indices_[state] == -1) indices_[state] = indices_[kOff];
    }
    for (int32_t state : {kDisableOn, kOnFocus}) {
        if (indices_[state] == -1) indices_[state] = indices_[kOn];
    }

    GLibBgInfo info(picture);
    if (GFailed(info.GetLayerRect("%parts", partsIndex, &parts_))) (void)info.GetPatternRect(0, &parts_);  // infallible
    const int32_t count = info.GetPatternCount();
    cells_.resize(size_t(count));
    for (int32_t k = 0; k < count; ++k) {
        // The parts rectangle is given relative to cell 0 and moved by each cell's left edge.
        GRect cell;
        (void)info.GetPatternRect(k, &cell);  // infallible
        cells_[size_t(k)] = {ClampToInt32(int64_t(cell.left) + parts_.left), parts_.top,
                             ClampToInt32(int64_t(cell.left) + parts_.right), parts_.bottom};
    }

    (void)image_->SetImageRect(picture, &cells_[0]);  // infallible
    const GSize size = image_->GetSize();
    SetSize(size.width, size.height);
    (void)AddChild(image_.Get(), 0);  // infallible
}

int32_t GLibSpritePattern::IndexForStates() const {
    const bool focus = HasState("focus");
    if (HasState("disable")) return indices_[HasState("on") ? kDisableOn : kDisable];
    if (HasState("on")) return indices_[focus ? kOnFocus : kOn];
    if (HasState("off")) return indices_[focus ? kOffFocus : kOff];
    return kNoChoice;
}

void GLibSpritePattern::Process() {
    if (chosenBy_ != GetStateVersion()) {
        chosen_ = IndexForStates();
        chosenBy_ = GetStateVersion();
    }
    const int32_t chosen = chosen_;
    // Without a choice the last cell is shown again: at a new size it is rebuilt.
    const int32_t index = chosen != kNoChoice ? chosen : std::max(current_, 0);
    if (index < 0) return;
    const int32_t last = int32_t(cells_.size()) - 1;
    ShowCell(std::min(index, last));
    current_ = std::min(index, last);
}

void GLibSpritePattern::ShowCell(int32_t index) {
    // The image sprite is the pattern's own: the cell shown last is still there.
    if (index == current_) return;
    (void)image_->SetSourceRect(&CellRect(index));  // best-effort
}

GLibSpritePatternEx::GLibSpritePatternEx(IGBg* picture, int32_t partsIndex, const int32_t indices[kIndexCount],
                                         bool direct)
    : GLibSpritePattern(picture, partsIndex, indices), direct_(direct) {
    if (direct_) return;
    // The first "%zoom" entry inside the parts rectangle marks the part of the cell that
    // stretches; the borders around it keep their size.
    GLibBgInfo info(picture);
    const GRect& parts = PartsRect();
    const int32_t entries = info.GetLayerCount("%zoom");
    for (int32_t i = 0; i < entries; ++i) {
        GRect zoom;
        if (GFailed(info.GetLayerRect("%zoom", i, &zoom)) || !Contains(parts, zoom)) continue;
        borders_[0] = ClampToInt32(int64_t(zoom.left) - parts.left);
        borders_[1] = ClampToInt32(int64_t(zoom.top) - parts.top);
        borders_[2] = ClampToInt32(int64_t(parts.right) - zoom.right);
        borders_[3] = ClampToInt32(int64_t(parts.bottom) - zoom.bottom);
        ParseZoomOption(info.GetLayerOption("%zoom", i), &stretchEdges_, &stretchMiddle_);
        break;
    }
}

void GLibSpritePatternEx::ShowCell(int32_t index) {
    if (direct_) {
        GLibSpritePattern::ShowCell(index);
        return;
    }
    const GSize size = GetSize();
    GSize built{0, 0};
    if (sliced_) built = {sliced_->GetRect()->Width(), sliced_->GetRect()->Height()};
    if (index == CurrentIndex() && built == size) return;
    sliced_.Release();
    (void)CreateNineSliceBg(Picture(), &CellRect(index), size.width, size.height, borders_[0], borders_[1],
                            borders_[2], borders_[3], stretchEdges_, stretchMiddle_, &sliced_);  // best-effort
    (void)GetImageSprite()->SetImage(sliced_.Get());  // infallible
}
