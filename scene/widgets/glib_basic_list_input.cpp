// The list's per-frame input: the selection and confirmation by mouse and keys, presses,
// and items moved with the keys or dragged with the mouse.
#include <algorithm>
#include <iterator>
#include <utility>

#include "imaging/clamp_int32.h"
#include "runtime/glib_mouse.h"
#include "runtime/ig_input.h"
#include "scene/widgets/glib_basic_list.h"

namespace {

// Key actions of the keys of the same numbers.
constexpr uint32_t kActionCtrl = 17;
constexpr uint32_t kActionPageUp = 33;
constexpr uint32_t kActionPageDown = 34;
constexpr uint32_t kActionEnd = 35;
constexpr uint32_t kActionHome = 36;

// A press that moves further than this (squared, in pixels) is no click.
constexpr double kClickDistanceSquared = 100.0;
constexpr int32_t kDragKey = 10;
constexpr uint8_t kDragAlphaOverItem = 150;
constexpr uint8_t kDragAlphaElsewhere = 90;

struct DirectionKey {
    ListDirection direction;
    uint32_t action;
    FocusLink FocusLinks::*link;
};
// In the order the keys are applied.
constexpr DirectionKey kDirectionKeys[] = {
    {ListDirection::kUp, kActionUp, &FocusLinks::up},
    {ListDirection::kDown, kActionDown, &FocusLinks::down},
    {ListDirection::kLeft, kActionLeft, &FocusLinks::left},
    {ListDirection::kRight, kActionRight, &FocusLinks::right},
};

bool Triggered(IGInput* input, uint32_t action) { return (input->GetState(action) & kInputTrigger) != 0; }

}  // namespace

void GLibBasicList::OnInput(int32_t flags, IGMouse* mouse, IGInput* input) {
    if (layoutDirty_ || flags != lastFlags_) {
        UpdateItemStates((flags & kUIDisabled) != 0);
        layoutDirty_ = false;
    }
    lastFlags_ = flags;
    Pointer pointer;
    if (mouse) {
        pointer.local = MouseToLocal(mouse);
        pointer.content = {ClampToInt32(int64_t(pointer.local.x) + scroll_.x),
                           ClampToInt32(int64_t(pointer.local.y) + scroll_.y)};
    }
    if (keyNavigation_ && input && SelectedIndex() < 0) {
        (void)SetSelect(GetId(0));  // infallible
        scrollIntoView_ = true;
        OnSelectChange(selected_);
    }
    if (HasFocus()) {
        switch (mode_) {
            case Mode::kIdle:
                // A disabled or locked list, and a confirmed one, take no input.
                if (flags != 0 || HasItem(confirmed_)) break;
                if (mouse) FollowIdleMouse(mouse, pointer);
                if (keyNavigation_ && input) FollowKeys(input);
                else (void)GLibUISprite::SetFocusLinks(nullptr);  // infallible
                break;
            case Mode::kPressed: FollowPress(mouse, pointer); break;
            case Mode::kDragging: FollowDrag(mouse, pointer); break;
        }
    }
    hadFocus_ = HasFocus();
    ServeWheel(flags, input);
    ServeScrollControls();
    Animate();
}

void GLibBasicList::FollowIdleMouse(IGMouse* mouse, const Pointer& pointer) {
    if (!ContainsLocal(pointer.local)) return;
    const int64_t k = IndexAt(pointer.content);
    if (k < 0) return;
    // The selection follows the pointer only when it moves, so a click after the keys
    // moved the selection confirms what they selected.
    if (mouse->IsMoved()) {
        const int64_t previous = SelectedIndex();
        selected_ = GetId(uint32_t(k));
        if (k != previous) {
            layoutDirty_ = true;
            OnSelectChange(selected_);
        }
    }
    const uint32_t buttons = mouse->GetButton(0);
    if (!(buttons & GLibMouse::kPressed)) return;
    pressPoint_ = pointer.local;
    mode_ = Mode::kPressed;
    scrollIntoView_ = true;
    LockFocusToSelf();
    // A click that came and went between two frames ends in the frame it began in.
    if (ReleasedBeforeFrame(buttons)) FollowPress(mouse, pointer);
}

void GLibBasicList::FollowKeys(IGInput* input) {
    const int64_t c = SelectedIndex();
    if (c < 0 || !hadFocus_) return;
    const int64_t n = GetCount();
    auto neighbour = [this, n](int64_t i, ListDirection d, bool wrap) {
        return ListGridNeighbour(i, d, wrap, columns_, n);
    };
    // Inside the grid the direction keys move the selection; at an edge the root job
    // takes the focus out by the list's own link for that direction.
    FocusLinks working = outerLinks_;
    int64_t next[std::size(kDirectionKeys)];
    for (size_t d = 0; d < std::size(kDirectionKeys); ++d) {
        next[d] = neighbour(c, kDirectionKeys[d].direction, wrap_);
        if (next[d] != c) working.*kDirectionKeys[d].link = FocusLink::kNone;
    }
    (void)GLibUISprite::SetFocusLinks(&working);  // infallible

    if (input->GetState(kActionCtrl) & kInputHeld) {
        if (filter_ || !reorderable_) return;
        int64_t r = c;
        for (const DirectionKey& key : kDirectionKeys) {
            if (Triggered(input, key.action)) r = neighbour(r, key.direction, false);
        }
        if (r == c) return;
        (void)MoveItem(selected_, uint32_t(r));  // infallible
        OnItemMoved(selected_);
        scrollIntoView_ = layoutDirty_ = true;
        return;
    }

    int64_t r = c;
    const int64_t page = cell_.height > 0 ? std::max<int64_t>(1, GetSize().height / cell_.height) : 1;
    for (const auto& [action, direction] : {std::pair{kActionPageUp, ListDirection::kUp},
                                            std::pair{kActionPageDown, ListDirection::kDown}}) {
        if (!Triggered(input, action)) continue;
        // Stops at the grid's edge, however many rows a page holds.
        for (int64_t k = 0; k < page; ++k) {
            const int64_t moved = neighbour(r, direction, false);
            if (moved == r) break;
            r = moved;
        }
    }
    if (Triggered(input, kActionHome)) r = 0;
    if (Triggered(input, kActionEnd)) r = n - 1;
    for (size_t d = 0; d < std::size(kDirectionKeys); ++d) {
        if (Triggered(input, kDirectionKeys[d].action)) r = next[d];
    }
    if (r != c) {
        selected_ = GetId(uint32_t(r));
        layoutDirty_ = true;
        OnSelectChange(selected_);
    }
    if (input->GetState(kActionDecide) & kInputReleased) ConfirmSelected();
}

void GLibBasicList::ConfirmSelected() {
    const ItemRecord* item = Find(selected_);
    if (!item) return;
    if (!item->enabled) return OnConfirmDisabled(selected_);
    confirmed_ = selected_;
    layoutDirty_ = true;
    OnConfirm(selected_);
}

void GLibBasicList::FollowPress(IGMouse* mouse, const Pointer& pointer) {
    if (!mouse) return EndPress();
    const uint32_t buttons = mouse->GetButton(0);
    const double dx = double(pointer.local.x) - pressPoint_.x, dy = double(pointer.local.y) - pressPoint_.y;
    if (dx * dx + dy * dy > kClickDistanceSquared) {
        if (filter_ || !reorderable_ || !HasItem(selected_)) return EndPress();
        BeginDrag(mouse);
        // Dropped in the same frame: the button is already up.
        if (buttons & (GLibMouse::kReleased | GLibMouse::kCaptureLost)) FollowDrag(mouse, pointer);
        return;
    }
    if (buttons & GLibMouse::kCaptureLost) {
        EndPress();
    } else if (buttons & GLibMouse::kReleased) {
        ConfirmSelected();
        EndPress();
        layoutDirty_ = true;
    }
}

void GLibBasicList::EndPress() {
    mode_ = Mode::kIdle;
    ReleaseFocusLock();
}

void GLibBasicList::BeginDrag(IGMouse* mouse) {
    savedOrder_ = OrderIds();
    mode_ = Mode::kDragging;
    drag_ = CreateItemSprite(selected_, &cell_);
    if (!drag_) return;
    // Placed on the screen, whatever the list's place.
    drag_->SetInheritFlags(0);
    drag_->SetAlpha(kDragAlphaOverItem);
    const GPoint pos = *mouse->GetPos();
    drag_->SetPos(float(pos.x), float(pos.y));
    (void)AddChild(drag_.Get(), kDragKey);  // infallible
}

void GLibBasicList::FollowDrag(IGMouse* mouse, const Pointer& pointer) {
    if (!mouse) return EndDrag(false);
    const int64_t k = IndexAt(pointer.content);
    const bool overItem = k >= 0;
    if (overItem && mouse->IsMoved() && k != SelectedIndex()) {
        (void)MoveItem(selected_, uint32_t(k));  // infallible
        scrollIntoView_ = true;
    }
    if (drag_) {
        const GPoint pos = *mouse->GetPos();
        drag_->SetPos(float(pos.x), float(pos.y));
        drag_->SetAlpha(overItem ? kDragAlphaOverItem : kDragAlphaElsewhere);
    }
    if (!overItem) {
        SetOrder(savedOrder_);
        scrollIntoView_ = true;
    }
    const uint32_t buttons = mouse->GetButton(0);
    if (buttons & (GLibMouse::kReleased | GLibMouse::kCaptureLost)) {
        EndDrag(overItem && !(buttons & GLibMouse::kCaptureLost));
    }
}

void GLibBasicList::EndDrag(bool keep) {
    mode_ = Mode::kIdle;
    ReleaseFocusLock();
    if (drag_) {
        (void)drag_->Detach();  // infallible
        drag_.Release();
    }
    if (keep) OnItemMoved(selected_);
    else SetOrder(savedOrder_);
    savedOrder_.clear();
    scrollIntoView_ = layoutDirty_ = true;
}

void GLibBasicList::Terminate() {
    // A drag cut short drops nothing; the focus lock goes with the press.
    if (mode_ == Mode::kDragging) EndDrag(false);
    else if (mode_ == Mode::kPressed) EndPress();
    (void)KillFocus();  // infallible
}
