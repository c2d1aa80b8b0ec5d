#pragma once
#include <cstdint>
#include <string>

#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite.h"

class GLibRootJob;

// Bits of the interface state word (the draw state's interfaceState) and of the flags
// each OnInput receives.
enum GLibUIStateBit : int32_t {
    kUIInputLocked = 0x1,
    kUIDisabled = 0x2,
};

// The base of every sprite that takes part in input: widgets, text sprites and windows.
// It adds to the sprite an interface state (enabled, input locked) kept in its own draw
// state, so that a disabled or locked parent disables or locks the descendants that have
// no state of their own; the keyboard focus, which the root job holds; focus links, which
// make it reachable with the direction keys and entitle it to the input device in
// OnInput; and a tip (text, level and an attached object). It draws nothing.
//
// The root job calls OnInput on every interface sprite once a frame, from the top-most
// down, with the effective interface flags (bit 0 locked, bit 1 disabled), the mouse and,
// only for a sprite with focus links, the input device. Widgets keep their per-frame
// state there; the base does nothing.
class GLibUISprite : public GLibSprite {
public:
    GLibUISprite();

    // With reset, the focus is given up before the sprite's area is dirtied.
    void OnRemove(bool reset) override;

    // Asks the root job for the focus; nothing happens without a root job. A refused
    // request keeps the focus where it was. Returns kGOk either way.
    [[nodiscard]] virtual GResult SetFocus();
    // Gives the focus up when this sprite holds it.
    [[nodiscard]] virtual GResult KillFocus();
    virtual bool HasFocus();

    // The sprite's own state word, not the effective one; the effective word follows at
    // the next composition.
    [[nodiscard]] virtual GResult Enable(bool enable);
    virtual bool IsEnabled();
    [[nodiscard]] virtual GResult LockInput(bool lock);
    virtual bool IsInputLocked();

    // Copies the links; null leaves the sprite without links (mouse only, no input device).
    [[nodiscard]] virtual GResult SetFocusLinks(const FocusLinks* links);
    const FocusLinks* GetFocusLinks() override { return hasLinks_ ? &links_ : nullptr; }

    // The tip text when one is set and the tip level is at least level; null otherwise.
    virtual const char* GetTip(int32_t level);
    // A text sets the tip; null clears it.
    [[nodiscard]] virtual GResult SetTip(const char* text);
    // The attached tip object when the tip level is at least level; null otherwise.
    virtual IUnknown* GetTipSprite(int32_t level);
    [[nodiscard]] virtual GResult SetTipSprite(IUnknown* object);
    [[nodiscard]] virtual GResult SetTipLevel(int32_t level);
    virtual int32_t GetTipLevel();

protected:
    // The root job of the tree the sprite is in; null outside one.
    GLibRootJob* GetRootJob();
    // Focuses the sprite and locks the root job's focus to it, as a widget does while it
    // holds the mouse or the keys; false when the root job refuses.
    bool LockFocusToSelf();
    // Releases the root job's focus lock when this sprite holds it.
    void ReleaseFocusLock();
    // A mouse click that went down and came up again between two frames: the button's
    // flags show the release with the button no longer held. A widget ends such a press
    // in the frame it began, or it would wait for the next click to end it.
    static bool ReleasedBeforeFrame(uint32_t buttonFlags);
    // The mouse position in the sprite's own coordinates, truncated toward zero.
    GPoint MouseToLocal(IGMouse* mouse);
    // The point lies inside [0, width) x [0, height).
    bool ContainsLocal(const GPoint& point) const;

private:
    bool hasLinks_ = false;
    FocusLinks links_;
    int32_t tipLevel_ = 0;
    bool hasTip_ = false;
    std::string tip_;
    ref_ptr<IUnknown> tipObject_;
};
