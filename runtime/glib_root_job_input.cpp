// The root job's input dispatch: mouse hit and focus, keyboard focus, and the input hook
// of every interface sprite, all from the top-most sprite down.
#include "runtime/focus_navigator.h"
#include "runtime/glib_mouse.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_sprite_base.h"

// Settles the focus for one frame and only then runs the sprites' input hooks, so they start from
// what mouse and keyboard have decided. The mouse search yields at most one hit. If a move or
// press leaves that hit focused, MoveKeyboardFocus is skipped for the frame; otherwise it receives
// the hit and may act on the arrow actions. interfaces_ is read backwards because its last entry
// is the top-most, and focus_ is the state these steps share.
void GLibRootJob::DispatchInput() {
    GLibSpriteBase* hit = nullptr;
    bool mouseSetFocus = false;
    if (mouse_ && !interfaces_.empty()) {
        const GPoint* pos = mouse_->GetPos();
        const GPoint point = pos ? *pos : GPoint{};
        for (auto it = interfaces_.rbegin(); it != interfaces_.rend(); ++it) {
            GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(it->job);
            const GLibDrawState* world = sprite->GetWorld();
            if (!world || !world->visible) continue;
            // A visible barrier ends the search before its own hit test, so neither it nor
            // anything beneath it can be hit.
            if (it->flags & kJobBarrier) break;
            if (!IsInScope(sprite) || world->interfaceState != 0) continue;
            if (!sprite->HitTest(point)) continue;
            // The search stops here with no hit, whereas the locked or out-of-scope sprites
            // skipped above let the pointer through to what lies beneath.
            if (it->flags & kJobMouseOpaque) break;
            hit = sprite;
            // A press counts as well as a move: a pointer resting where a button has just
            // appeared would otherwise click it in vain until it was moved.
            if (mouse_->IsMoved() || (mouse_->GetButton(0) & GLibMouse::kPressed)) {
                (void)SetFocus(sprite);  // best-effort
                // The outcome is read back from focus_, so a request that did not take effect
                // leaves the keyboard its turn.
                mouseSetFocus = focus_ == sprite;
            }
            break;
        }
    }
    if (input_ && !mouseSetFocus) MoveKeyboardFocus(hit);
    if (mouse_ && focus_) {
        // A sprite without focus links is worked with the mouse: keep the cursor shown.
        GLibSpriteBase* focus = AsSprite(focus_);
        if (!focus || !focus->GetFocusLinks()) mouse_->ResetAutoHide();
    }
    bool focusSeen = false;
    for (auto it = interfaces_.rbegin(); it != interfaces_.rend(); ++it) {
        GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(it->job);
        // A focus not met by the time a barrier comes up is not above it, so it is dropped before
        // the barrier's own hook runs. A focus on the barrier itself stays.
        if (sprite == focus_) focusSeen = true;
        else if ((it->flags & kJobBarrier) && focus_ && !focusSeen) (void)SetFocus(nullptr);  // best-effort
        const GLibDrawState* world = sprite->GetWorld();
        int32_t lock = world ? world->interfaceState : 0;
        // Adds the locked bit and keeps the others: a state of 2 outside the scope is passed on as
        // 3.
        if (scope_ && !IsInScope(sprite)) lock |= 1;
        sprite->OnInput(lock, mouse_.Get(), sprite->GetFocusLinks() ? input_.Get() : nullptr);
    }
}

void GLibRootJob::MoveKeyboardFocus(GLibSpriteBase* hit) {
    using Direction = FocusNavigator::Direction;
    auto triggered = [this](uint32_t action) { return (input_->GetState(action) & kInputTrigger) != 0; };
    const FocusNavigator navigator(*this);
    if (!focus_) {
        if (triggered(kActionUp) || triggered(kActionDown) || triggered(kActionLeft) || triggered(kActionRight)) {
            if (GLibSpriteBase* nearest = navigator.FindNearest()) (void)SetFocus(nearest);  // best-effort
        }
        // The press that picks a first focus is used up here; links are followed from a later
        // frame on.
        return;
    }
    GLibSpriteBase* focus = AsSprite(focus_);
    const FocusLinks* record = focus ? focus->GetFocusLinks() : nullptr;
    if (!record) {
        // A focus without links lasts only while the pointer hits some sprite.
        if (!hit) (void)SetFocus(nullptr);  // best-effort
        return;
    }
    const struct {
        const FocusLink& link;
        uint32_t action;
        Direction direction;
    } order[] = {
        {record->left, kActionLeft, Direction::kLeft},
        {record->right, kActionRight, Direction::kRight},
        {record->up, kActionUp, Direction::kUp},
        {record->down, kActionDown, Direction::kDown},
    };
    for (const auto& step : order) {
        // The first row that is both set and triggered wins: left and down together follow left,
        // unless the left link is kNone.
        if (!step.link.IsSet() || !triggered(step.action)) continue;
        GLibSpriteBase* target = nullptr;
        switch (step.link.GetCode()) {
            case FocusLink::kSprite: target = FindInterfaceSprite(step.link.GetSpriteId()); break;
            case FocusLink::kPressed: target = navigator.Navigate(focus, step.direction); break;
            case FocusLink::kLeft: target = navigator.Navigate(focus, Direction::kLeft); break;
            case FocusLink::kRight: target = navigator.Navigate(focus, Direction::kRight); break;
            case FocusLink::kUp: target = navigator.Navigate(focus, Direction::kUp); break;
            case FocusLink::kDown: target = navigator.Navigate(focus, Direction::kDown); break;
            case FocusLink::kNone: break;
        }
        if (target) (void)SetFocus(target);  // best-effort
        // The key counts as used even when no target was found, so no later row is tried.
        return;
    }
}

// Link ids start at 1 and are not reused, so at most one entry matches and an id of 0 finds
// nothing.
GLibSpriteBase* GLibRootJob::FindInterfaceSprite(uint64_t linkId) const {
    for (const GLibJobEntry& entry : interfaces_) {
        GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(entry.job);
        if (sprite->GetLinkId() == linkId) return sprite;
    }
    return nullptr;
}
