#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite_parts.h"
#include "scene/widgets/glib_ui_sprite.h"

// Bits of a slider's state word, rebuilt in every frame's input pass.
enum GLibSliderState : uint32_t {
    kSliderGrabbedByMouse = 0x1,
    kSliderGrabBegan = 0x10,
    kSliderGrabbed = 0x20,
    kSliderGrabEnded = 0x40,
    kSliderGrabCancelled = 0x80,  // always with kSliderGrabEnded
    kSliderFocused = 0x100,
    kSliderFocusGained = 0x1000,
    kSliderFocusLost = 0x2000,
    kSliderChanged = 0x10000,  // a ratio changed in this frame's input pass
};

// A two-axis slider: a thumb (a parts sprite, child key 1) travels inside a move
// rectangle over an optional bar (child key 0). Each axis maps the thumb's place to a
// ratio from 0 to 1 and on to a value between its minimum and maximum (either may be the
// larger), snapped to its step; an axis whose minimum equals its maximum is inactive.
//
// Mouse button 0 anywhere on the slider grabs it and the thumb's centre follows the
// pointer until the button comes up (the value under the release point counts) or the
// capture is lost (the grab is cancelled). The decide action grabs it from the keys: the
// direction actions step the value (Shift: five steps, or with the page flag a page step,
// which is 0: nothing sets one), decide ends the grab and cancel or a mouse button cancels it, restoring the
// value from before the grab. While grabbed the root job's focus is locked to it.
// A disabled or locked slider starts no grab.
class GLibBasicSlider : public GLibUISprite {
public:
    // Without a thumb, a plain 1 x 1 parts sprite stands in. With a bar the slider takes
    // the bar's size. The move rectangle becomes the whole slider.
    GLibBasicSlider(GLibSpriteParts* bar, GLibSpriteParts* thumb, bool pageFlag);
    ~GLibBasicSlider() override;

    virtual void OnValueChanged() {}
    virtual void OnFocusIn() {}
    virtual void OnFocusOut() {}
    virtual void OnGrab() {}
    // A grab ended and kept its value.
    virtual void OnRelease() {}
    // A grab was cancelled and the value from before it restored.
    virtual void OnCancel() {}

    // The rectangle the thumb travels in (slider coordinates); null for the whole slider.
    void SetMoveRect(const GRect* rect);
    // Minimum, maximum and snapping step (0: no snapping). The int forms take a step of 0 as 1.
    void SetRangeX(float min, float max, float step);
    void SetRangeY(float min, float max, float step);
    void SetRangeX(int32_t min, int32_t max, int32_t step);
    void SetRangeY(int32_t min, int32_t max, int32_t step);
    // Snapped and held to the range; the thumb moves at once.
    void SetValueX(float value);
    void SetValueY(float value);
    void SetValueX(int32_t value) { SetValueX(float(value)); }
    float GetValueX() const;
    float GetValueY() const;
    // The horizontal value to the nearest integer, halves away from zero.
    int32_t GetIntValueX() const;
    uint32_t GetState() const { return state_; }
    GPoint GetThumbPos() const { return {x_.thumbPos, y_.thumbPos}; }

    // Only a slider without a bar can be resized (the move rectangle becomes the whole
    // slider); with a bar the bar decides the size.
    void SetSize(int32_t width, int32_t height) override;
    // Places the thumb and sets the part states: the thumb "focus|on" while focused and
    // grabbed, "focus|off" while focused, else "off"; the bar "off|focus" or "off".
    void Process() override;
    // A grab in progress is cancelled.
    void Terminate() override;
    void OnInput(int32_t flags, IGMouse* mouse, IGInput* input) override;

private:
    // One axis: range, ratio and the thumb's place along it.
    struct Axis {
        float min = 0, max = 0, step = 0;
        bool active = false;
        float ratio = 0;
        float savedRatio = 0;  // when the current grab began
        int32_t low = 0, high = 0;  // the move rectangle along the axis
        int32_t thumbSize = 0;
        int32_t grabSize = 0;       // the thumb's centre is held under the pointer
        int32_t thumbPos = 0, thumbEnd = 0;
    };
    enum class Key { kLeft, kRight, kUp, kDown };

    static void SetRange(Axis& axis, float min, float max, float step);
    static double Snap(const Axis& axis, double value);
    // The ratio of the value once snapped; 0 on an inactive axis.
    static float RatioOf(const Axis& axis, double value);
    static float ValueOf(const Axis& axis) { return axis.min + (axis.max - axis.min) * axis.ratio; }
    static void PlaceThumb(Axis& axis);
    // The ratio that puts the thumb's centre at the pointer's coordinate; a thumb with no
    // room to travel keeps its ratio.
    static void FollowPointer(Axis& axis, int32_t pointer);

    void UpdateThumb();
    // Moves the value by that many steps, the way the key points on the axis's range.
    void Step(Key key, float steps);
    void BeginGrab(bool byMouse);
    void FollowMouseGrab(IGMouse* mouse);
    void FollowKeyGrab(IGInput* input);
    void EndGrab();
    void CancelGrab();

    ref_ptr<GLibSpriteParts> bar_;
    ref_ptr<GLibSpriteParts> thumb_;
    bool pageFlag_ = false;
    Axis x_;
    Axis y_;
    uint32_t state_ = 0;
    uint32_t prevState_ = 0;
    bool grabbed_ = false;
    bool grabbedByMouse_ = false;
};
