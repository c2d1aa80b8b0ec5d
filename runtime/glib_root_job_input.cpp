// The root job's input dispatch: mouse hit and focus, keyboard focus, and the input hook
// of every interface sprite, all from the top-most sprite down.
#include "runtime/focus_navigator.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_sprite_base.h"

void GLibRootJob::DispatchInput() {
    GLibSpriteBase* hit = nullptr;
    bool mouseSetFocus = false;
    if (mouse_ && !interfaces_.empty()) {
        const GPoint* pos = mouse_->GetPos();
        const GPoint point = pos ? *pos : GPoint{};
        for (auto it = interfaces_.rbegin(); it != interfaces_.rend(); ++it) {
            GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(it->job);
            const GLibSpriteWorld* world = sprite->GetWorld();
            if (!world || !world->visible) continue;
            if (it->flags & kJobBarrier) break;
            if (!IsInScope(sprite) || world->inputLock != 0) continue;
            if (!sprite->HitTest(point)) continue;
            if (it->flags & kJobMouseOpaque) break;
            hit = sprite;
            if (mouse_->IsMoved()) {
                SetFocus(sprite);
                mouseSetFocus = focus_ == sprite;
            }
            break;
        }
    }
    if (input_ && !mouseSetFocus) MoveKeyboardFocus(hit);
    if (mouse_ && focus_) {
        // A sprite without keyboard navigation is worked with the mouse: keep the cursor shown.
        GLibSpriteBase* focus = AsSprite(focus_);
        if (!focus || !focus->GetNavigation()) mouse_->ResetAutoHide();
    }
    bool focusSeen = false;
    for (auto it = interfaces_.rbegin(); it != interfaces_.rend(); ++it) {
        GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(it->job);
        if (sprite == focus_) focusSeen = true;
        else if ((it->flags & kJobBarrier) && focus_ && !focusSeen) SetFocus(nullptr);
        const GLibSpriteWorld* world = sprite->GetWorld();
        int32_t lock = world ? world->inputLock : 0;
        if (scope_ && !IsInScope(sprite)) lock |= 1;
        sprite->OnInput(lock, mouse_.Get(), sprite->GetNavigation() ? input_.Get() : nullptr);
    }
}

void GLibRootJob::MoveKeyboardFocus(GLibSpriteBase* hit) {
    using Direction = FocusNavigator::Direction;
    auto triggered = [this](uint32_t action) { return (input_->GetState(action) & kInputTrigger) != 0; };
    const FocusNavigator navigator(*this);
    if (!focus_) {
        if (triggered(kActionUp) || triggered(kActionDown) || triggered(kActionLeft) || triggered(kActionRight)) {
            if (GLibSpriteBase* nearest = navigator.FindNearest()) SetFocus(nearest);
        }
        return;
    }
    GLibSpriteBase* focus = AsSprite(focus_);
    const GLibNavigation* record = focus ? focus->GetNavigation() : nullptr;
    if (!record) {
        if (!hit) SetFocus(nullptr);
        return;
    }
    const struct {
        const GLibNavigationLink& link;
        uint32_t action;
        Direction direction;
    } order[] = {
        {record->left, kActionLeft, Direction::kLeft},
        {record->right, kActionRight, Direction::kRight},
        {record->up, kActionUp, Direction::kUp},
        {record->down, kActionDown, Direction::kDown},
    };
    for (const auto& step : order) {
        if (!step.link.IsSet() || !triggered(step.action)) continue;
        GLibSpriteBase* target = nullptr;
        switch (step.link.code) {
            case GLibNavigationLink::kSprite: target = step.link.sprite; break;
            case GLibNavigationLink::kPressed: target = navigator.Navigate(focus, step.direction); break;
            case GLibNavigationLink::kLeft: target = navigator.Navigate(focus, Direction::kLeft); break;
            case GLibNavigationLink::kRight: target = navigator.Navigate(focus, Direction::kRight); break;
            case GLibNavigationLink::kUp: target = navigator.Navigate(focus, Direction::kUp); break;
            case GLibNavigationLink::kDown: target = navigator.Navigate(focus, Direction::kDown); break;
            default: break;
        }
        if (target) SetFocus(target);
        return;
    }
}
