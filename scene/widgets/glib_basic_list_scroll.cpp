// The list's scroll position: scrolling by an offset, to a point or to an item, the eased
// animation, keeping the selected item in view, the wheel, scroll buttons and scroll bars.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/clamp_int32.h"
#include "runtime/ig_input.h"
#include "scene/widgets/glib_basic_list.h"

namespace {

constexpr uint32_t kActionWheelForward = 136;
constexpr uint32_t kActionWheelBackward = 137;

// A position held to [0, content - view], or 0 when the content is smaller.
int32_t Limit(int64_t value, int64_t content, int64_t view) {
    return ClampToInt32(std::max<int64_t>(0, std::min(value, content - view)));
}

// How far an item must move to lie inside the band [low, high] of the view: none when
// it does, and none when it is wider than the band and already starts inside it.
int64_t IntoBand(int64_t start, int64_t size, int64_t low, int64_t high) {
    if (start >= low) return std::max<int64_t>(0, start + size - high);
    return start + size <= high ? start - low : 0;
}

// The eased position at t of T milliseconds: a quadratic ease-out from start to target.
int32_t Eased(int32_t start, int32_t target, int32_t t, int32_t total) {
    if (t >= total) return target;
    if (t < 0) return start;
    const double u = double(t - total) / total;
    const double d = 1.0 - u * u;
    return int32_t((1.0 - d) * start + d * target);
}

}  // namespace

void GLibBasicList::OnAttach() {
    // Any animation in flight ends at once.
    target_ = start_ = scroll_;
    scrollWatch_.Set(scrollTime_, 1);
    mode_ = Mode::kIdle;
}

GResult GLibBasicList::ScrollBy(int32_t dx, int32_t dy, bool animate) {
    return ScrollTo({ClampToInt32(int64_t(scroll_.x) + dx), ClampToInt32(int64_t(scroll_.y) + dy)}, animate);
}

GResult GLibBasicList::ScrollTo(const GPoint& point, bool animate) {
    const GSize size = GetSize();
    const int32_t x = Limit(scrollX_ ? point.x : scroll_.x, ContentWidth(), size.width);
    const int32_t y = Limit(scrollY_ ? point.y : scroll_.y, ContentHeight(), size.height);
    const bool eased = animate && (maxDistance_ == 0 || (std::abs(int64_t(x) - scroll_.x) <= maxDistance_ &&
                                                         std::abs(int64_t(y) - scroll_.y) <= maxDistance_));
    if (eased) {
        start_ = scroll_;
        scrollWatch_.Set(0, 1);
    } else {
        // The next frame ends the animation where it is.
        scroll_ = start_ = {x, y};
        scrollWatch_.Set(scrollTime_, 1);
    }
    target_ = {x, y};
    layoutDirty_ = true;
    return kGOk;
}

GResult GLibBasicList::ScrollToItem(int32_t id, bool animate) {
    const uint32_t index = GetIndex(id);
    if (index >= GetCount()) return kGOk;
    const GSize size = GetSize();
    const int64_t column = index % columns_, row = index / columns_;
    const int64_t dx = column * cell_.width + cell_.width / 2 - scroll_.x - size.width / 2;
    const int64_t dy = row * cell_.height + cell_.height / 2 - scroll_.y - size.height / 2;
    return ScrollBy(ClampToInt32(dx), ClampToInt32(dy), animate);
}

void GLibBasicList::KeepSelectionInView(const ItemRecord& item) {
    const GSize size = item.sprite ? item.sprite->GetSize() : cell_;
    const GSize view = GetSize();
    const int64_t dx = IntoBand(item.x, size.width, int64_t(scroll_.x) + margin_, int64_t(scroll_.x) + view.width - margin_);
    const int64_t dy =
        IntoBand(item.y, size.height, int64_t(scroll_.y) + margin_, int64_t(scroll_.y) + view.height - margin_);
    if (dx != 0 || dy != 0) (void)ScrollBy(ClampToInt32(dx), ClampToInt32(dy), true);  // best-effort
}

GResult GLibBasicList::SetScrollAnimation(int32_t time, int32_t largestDistance) {
    scrollTime_ = std::max(time, 0);
    maxDistance_ = largestDistance;
    return kGOk;
}

GResult GLibBasicList::SetScrollMargin(int32_t margin) {
    margin_ = margin;
    return kGOk;
}

GResult GLibBasicList::SetScrollAxes(bool horizontal, bool vertical) {
    scrollX_ = horizontal;
    scrollY_ = vertical;
    return kGOk;
}

GResult GLibBasicList::SetWrap(bool wrap) {
    wrap_ = wrap;
    return kGOk;
}

GResult GLibBasicList::SetWheelStep(int32_t rows) {
    wheelStep_ = rows;
    return kGOk;
}

GResult GLibBasicList::SetScrollBar(GLibBasicSlider* slider, bool vertical) {
    if (!slider) return kGFail;
    (void)slider->SetFocusLinks(nullptr);  // infallible
    scrollBars_.push_back({ref_ptr<GLibBasicSlider>(slider), vertical, false});
    return kGOk;
}

GResult GLibBasicList::SetScrollButtons(GLibUIButton* button, int32_t rows, int32_t pages, int32_t columns) {
    if (!button) return kGFail;
    (void)button->SetFocusLinks(nullptr);  // infallible
    scrollButtons_.push_back({ref_ptr<GLibUIButton>(button), rows, pages, columns});
    return kGOk;
}

GResult GLibBasicList::ClearScrollControls() {
    scrollButtons_.clear();
    scrollBars_.clear();
    return kGOk;
}

void GLibBasicList::ServeWheel(int32_t flags, IGInput* input) {
    // Over the list or not, focused or not.
    if (flags != 0 || !GetWorld()->visible || HasItem(confirmed_) || !input) return;
    const int64_t step = int64_t(wheelStep_) * cell_.height;
    if (input->GetState(kActionWheelForward) & kInputTrigger)
        (void)ScrollBy(0, ClampToInt32(-step), true);  // best-effort
    if (input->GetState(kActionWheelBackward) & kInputTrigger)
        (void)ScrollBy(0, ClampToInt32(step), true);  // best-effort
}

void GLibBasicList::ServeScrollControls() {
    const bool confirmed = HasItem(confirmed_);
    const GSize size = GetSize();
    for (const ScrollButton& entry : scrollButtons_) {
        if (entry.button->GetState() & kButtonChanged) {
            const int64_t dx = int64_t(entry.columns) * cell_.width;
            const int64_t dy = int64_t(entry.rows) * cell_.height + int64_t(entry.pages) * size.height;
            (void)ScrollBy(ClampToInt32(dx), ClampToInt32(dy), true);  // best-effort
        }
        // Every button, so that one locked while an item was confirmed works again after.
        (void)entry.button->LockInput(confirmed);  // infallible
    }
    for (ScrollBar& entry : scrollBars_) {
        GLibBasicSlider& slider = *entry.slider;
        (void)slider.LockInput(confirmed);  // infallible
        const int64_t content = entry.vertical ? ContentHeight() : ContentWidth();
        const float range = float(std::max<int64_t>(0, content - (entry.vertical ? size.height : size.width)));
        if (entry.vertical) slider.SetRangeY(0.0f, range, 1.0f);
        else slider.SetRangeX(0.0f, range, 1.0f);
        const bool changed = (slider.GetState() & kSliderChanged) != 0;
        if (changed) {
            // The first frame of a change eases; a thumb dragged on scrolls directly.
            const int32_t value = TruncateCoordinate(entry.vertical ? slider.GetValueY() : slider.GetValueX());
            (void)ScrollTo(entry.vertical ? GPoint{scroll_.x, value} : GPoint{value, scroll_.y},
                           !entry.changedBefore);  // best-effort
        } else if (entry.vertical) {
            slider.SetValueY(float(target_.y));
        } else {
            slider.SetValueX(float(target_.x));
        }
        entry.changedBefore = changed;
    }
}

void GLibBasicList::Animate() {
    if (scrollWatch_.GetState() != 1) return;
    const int32_t t = scrollWatch_.GetTime();
    if (scrollTime_ == 0) {
        scroll_ = target_;
    } else {
        if (start_.x != target_.x) scroll_.x = Eased(start_.x, target_.x, t, scrollTime_);
        if (start_.y != target_.y) scroll_.y = Eased(start_.y, target_.y, t, scrollTime_);
    }
    // A negative time (the clock went back) ends the animation too.
    if (uint32_t(t) > uint32_t(scrollTime_)) scrollWatch_.Set(0, 0);
    layoutDirty_ = true;
}
