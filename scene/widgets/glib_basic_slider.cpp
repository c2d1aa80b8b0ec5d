/*
 * Turns mouse and key input into one position ratio per axis, which the setters, the keys and the
 * pointer all write. OnInput rebuilds the state bits and runs the grab, then has UpdateThumb limit
 * and snap the ratios before comparing them with those at entry and calling the hooks. Process
 * only shows the result on the sprites. A new range or move rect reaches the thumb at the next
 * UpdateThumb, not at once.
 */
#include "scene/widgets/glib_basic_slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "imaging/clamp_int32.h"
#include "runtime/glib_mouse.h"
#include "runtime/ig_input.h"

namespace {

// To the nearest integer, halves away from zero, held to the 32-bit range (NaN gives 0).
int32_t RoundToInt32(double v) {
    // NaN has to go first: std::clamp would pass it through, and converting it to an integer is
    // undefined.
    if (!(v == v)) return 0;
    v = std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    return int32_t(std::round(v));
}

constexpr uint32_t kActionShift = 16;
// Mouse buttons as key actions: left, right, middle.
constexpr uint32_t kMouseButtonActions[] = {1, 2, 4};

}  // namespace

GLibBasicSlider::GLibBasicSlider(GLibSpriteParts* bar, GLibSpriteParts* thumb, bool pageFlag)
    : bar_(bar), thumb_(thumb), pageFlag_(pageFlag) {
    if (bar_) (void)AddChild(bar_.Get(), 0);  // infallible
    // Without a thumb a 1 by 1 sprite takes its place, so later code uses thumb_ without a null
    // check.
    if (!thumb_) {
        thumb_ = ref_ptr<GLibSpriteParts>(new GLibSpriteParts);
        thumb_->SetSize(1, 1);
    }
    (void)AddChild(thumb_.Get(), 1);  // infallible
    const GSize thumbSize = thumb_->GetSize();
    x_.thumbSize = x_.grabSize = thumbSize.width;
    y_.thumbSize = y_.grabSize = thumbSize.height;
    if (bar_) {
        const GSize barSize = bar_->GetSize();
        // The base version is called because this class's SetSize does nothing once there is a
        // bar.
        GLibSprite::SetSize(barSize.width, barSize.height);
    }
    SetMoveRect(nullptr);
}

GLibBasicSlider::~GLibBasicSlider() = default;

// Null means the whole slider at its present size, so the size must be set before the call.
void GLibBasicSlider::SetMoveRect(const GRect* rect) {
    const GSize size = GetSize();
    const GRect r = rect ? *rect : GRect{0, 0, size.width, size.height};
    x_.low = r.left;
    x_.high = r.right;
    y_.low = r.top;
    y_.high = r.bottom;
}

// With a bar the size stays the bar's. Otherwise resizing also replaces a custom move rect by the
// full area.
void GLibBasicSlider::SetSize(int32_t width, int32_t height) {
    if (bar_) return;
    GLibSprite::SetSize(width, height);
    SetMoveRect(nullptr);
}

void GLibBasicSlider::SetRange(Axis& axis, float min, float max, float step) {
    axis.min = min;
    axis.max = max;
    axis.step = step;
    // The range may fall (min above max); only equal ends make the axis inactive, which keeps
    // RatioOf from dividing by zero.
    axis.active = min != max;
}

void GLibBasicSlider::SetRangeX(float min, float max, float step) { SetRange(x_, min, max, step); }
void GLibBasicSlider::SetRangeY(float min, float max, float step) { SetRange(y_, min, max, step); }

void GLibBasicSlider::SetRangeX(int32_t min, int32_t max, int32_t step) {
    // An integer step of 0 becomes 1, while the float overload keeps 0, which turns snapping off.
    SetRangeX(float(min), float(max), float(step ? step : 1));
}

void GLibBasicSlider::SetRangeY(int32_t min, int32_t max, int32_t step) {
    SetRangeY(float(min), float(max), float(step ? step : 1));
}

// Steps count from the lower end, and both ends can be reached even when the step does not divide
// the range. With 0 to 10 and step 6, 2 gives 0, 3 gives 6, and 9.5 rounds up to 12 and is held to
// 10.
double GLibBasicSlider::Snap(const Axis& axis, double value) {
    if (axis.step == 0) return value;
    const double lo = std::min(axis.min, axis.max), hi = std::max(axis.min, axis.max);
    if (value <= lo) return lo;
    if (value >= hi) return hi;
    const double d = value - lo;
    const double r = std::fmod(d, double(axis.step));
    // A remainder of exactly half a step goes up.
    const double snapped = r < axis.step / 2.0 ? lo + (d - r) : lo + (d + axis.step - r);
    return std::clamp(snapped, lo, hi);
}

float GLibBasicSlider::RatioOf(const Axis& axis, double value) {
    return axis.active ? float((Snap(axis, value) - axis.min) / (double(axis.max) - axis.min)) : 0.0f;
}

// OnInput compares with the ratio at its own entry, so a value set between two calls does not
// count as a change.
void GLibBasicSlider::SetValueX(float value) {
    x_.ratio = RatioOf(x_, value);
    UpdateThumb();
}

void GLibBasicSlider::SetValueY(float value) {
    y_.ratio = RatioOf(y_, value);
    UpdateThumb();
}

float GLibBasicSlider::GetValueX() const { return ValueOf(x_); }
float GLibBasicSlider::GetValueY() const { return ValueOf(y_); }
int32_t GLibBasicSlider::GetIntValueX() const { return RoundToInt32(GetValueX()); }

void GLibBasicSlider::PlaceThumb(Axis& axis) {
    // Also NaN becomes 0.
    axis.ratio = axis.ratio > 0.0f ? std::min(axis.ratio, 1.0f) : 0.0f;
    // An inactive axis rests at 0 itself, not at the low edge of the move rect.
    if (!axis.active) {
        axis.ratio = 0.0f;
        axis.thumbPos = 0;
        axis.thumbEnd = axis.thumbSize;
        return;
    }
    // Snapped again, in case the range changed under the ratio.
    if (axis.step != 0) axis.ratio = RatioOf(axis, axis.min + (double(axis.max) - axis.min) * axis.ratio);
    // The thumb's own size is taken off the way it can go: from 0 to 100 with a thumb of 20, ratio
    // 0.5 gives position 40 and end 60.
    const double travel = double(axis.high) - axis.low - axis.thumbSize;
    axis.thumbPos = ClampToInt32(int64_t(axis.low) + RoundToInt32(axis.ratio * travel));
    axis.thumbEnd = ClampToInt32(int64_t(axis.thumbPos) + axis.thumbSize);
}

void GLibBasicSlider::UpdateThumb() {
    PlaceThumb(x_);
    PlaceThumb(y_);
}

// Centres the thumb on the pointer. The ratio may leave 0 to 1 here, as UpdateThumb limits it
// later in the same OnInput. With no room to travel the ratio stays, which also avoids a division
// by zero.
void GLibBasicSlider::FollowPointer(Axis& axis, int32_t pointer) {
    const int64_t travel = int64_t(axis.high) - axis.thumbSize - axis.low;
    if (travel <= 0) return;
    const int64_t left = int64_t(pointer) - axis.grabSize / 2;
    axis.ratio = float(double(left - axis.low) / double(travel));
}

void GLibBasicSlider::Step(Key key, float steps) {
    const bool horizontal = key == Key::kLeft || key == Key::kRight;
    Axis& axis = horizontal ? x_ : y_;
    const float amount = steps * axis.step;
    // Left and up lower the value on a rising range and raise it on a falling one.
    const bool towardMin = (key == Key::kLeft || key == Key::kUp) == (axis.max > axis.min);
    // Snap holds the result to the range: 4 plus five steps of 2 on 0 to 10 ends at 10. With a
    // step of 0 the keys move nothing.
    axis.ratio = RatioOf(axis, double(ValueOf(axis)) + (towardMin ? -amount : amount));
    UpdateThumb();
}

// The saved ratios are what CancelGrab and Terminate go back to, and each way out of a grab must
// release the focus lock taken here.
void GLibBasicSlider::BeginGrab(bool byMouse) {
    x_.savedRatio = x_.ratio;
    y_.savedRatio = y_.ratio;
    grabbed_ = true;
    grabbedByMouse_ = byMouse;
    LockFocusToSelf();
    state_ |= byMouse ? kSliderGrabBegan | kSliderGrabbedByMouse : kSliderGrabBegan;
}

void GLibBasicSlider::EndGrab() {
    ReleaseFocusLock();
    grabbed_ = false;
    state_ |= kSliderGrabEnded;
}

// Sets the ended bit as well, so OnInput tests the cancelled bit first and calls OnCancel instead
// of OnRelease. Going back to the saved ratio can itself count as a change.
void GLibBasicSlider::CancelGrab() {
    EndGrab();
    state_ |= kSliderGrabCancelled;
    x_.ratio = x_.savedRatio;
    y_.ratio = y_.savedRatio;
}

void GLibBasicSlider::FollowMouseGrab(IGMouse* mouse) {
    state_ |= kSliderGrabbed | kSliderGrabbedByMouse;
    if (!mouse) return CancelGrab();
    const GPoint local = MouseToLocal(mouse);
    // Followed before the buttons are read, so the place of release counts; a cancel then
    // overwrites it.
    FollowPointer(x_, local.x);
    FollowPointer(y_, local.y);
    const uint32_t buttons = mouse->GetButton(0);
    if (buttons & GLibMouse::kReleased) EndGrab();
    else if (buttons & GLibMouse::kCaptureLost) CancelGrab();
}

void GLibBasicSlider::FollowKeyGrab(IGInput* input) {
    state_ |= kSliderGrabbed;
    if (!input) return CancelGrab();
    // Returns before the direction keys are read, so the frame that ends the grab takes no further
    // step.
    if (input->GetState(kActionDecide) & kInputFirst) return EndGrab();
    bool cancel = input->GetState(kActionCancel) != 0;
    for (uint32_t action : kMouseButtonActions) cancel = cancel || (input->GetState(action) & kInputFirst);
    if (cancel) return CancelGrab();
    // With shift held an arrow moves five steps, or none when pageFlag_ is set.
    const float steps = input->GetState(kActionShift) & kInputHeld ? (pageFlag_ ? 0.0f : 5.0f) : 1.0f;
    const struct {
        uint32_t action;
        Key key;
    } keys[] = {{kActionLeft, Key::kLeft}, {kActionRight, Key::kRight}, {kActionUp, Key::kUp}, {kActionDown, Key::kDown}};
    for (const auto& k : keys) {
        if (input->GetState(k.action) & kInputTrigger) Step(k.key, steps);
    }
}

void GLibBasicSlider::OnInput(int32_t flags, IGMouse* mouse, IGInput* input) {
    const float ratioX = x_.ratio, ratioY = y_.ratio;
    prevState_ = state_;
    state_ = 0;
    if (HasFocus()) {
        state_ |= kSliderFocused;
        bool began = false;
        if (!grabbed_ && flags == 0) {
            if (mouse && (mouse->GetButton(0) & GLibMouse::kPressed) && ContainsLocal(MouseToLocal(mouse))) {
                BeginGrab(true);
            }
            // Tested only if the mouse began no grab, so the mouse wins when both come in one
            // frame.
            if (!grabbed_ && input && (input->GetState(kActionDecide) & kInputFirst)) BeginGrab(false);
            began = grabbed_;
        }
        // The thumb follows the mouse from the frame of the grab on (a click that came and
        // went between two frames ends there); a key grab answers keys from the next frame.
        if (grabbed_ && grabbedByMouse_) FollowMouseGrab(mouse);
        else if (grabbed_ && !began) FollowKeyGrab(input);
    }
    // Has to come before the comparison below: a thumb already at the end and dragged further, to
    // a ratio of 1.3, is held to 1 again and reports no change.
    UpdateThumb();
    if (!(prevState_ & kSliderFocused) && (state_ & kSliderFocused)) {
        state_ |= kSliderFocusGained;
        OnFocusIn();
    } else if ((prevState_ & kSliderFocused) && !(state_ & kSliderFocused)) {
        state_ |= kSliderFocusLost;
        OnFocusOut();
    }
    if (x_.ratio != ratioX || y_.ratio != ratioY) {
        state_ |= kSliderChanged;
        OnValueChanged();
    }
    // Not exclusive with the calls below: a click within one frame gives OnGrab and then
    // OnRelease.
    if (state_ & kSliderGrabBegan) OnGrab();
    if (state_ & kSliderGrabCancelled) OnCancel();
    else if (state_ & kSliderGrabEnded) OnRelease();
}

void GLibBasicSlider::Process() {
    thumb_->SetPos(float(x_.thumbPos), float(y_.thumbPos));
    const bool focused = (state_ & kSliderFocused) != 0;
    (void)thumb_->SetState(!focused ? "off" : (state_ & kSliderGrabbed) ? "focus|on" : "focus|off");  // infallible
    if (bar_) (void)bar_->SetState(focused ? "off|focus" : "off");  // infallible
}

// Undoes an open grab like a cancel, but calls no hook and sets no state bit; the thumb's place
// follows at the next UpdateThumb.
void GLibBasicSlider::Terminate() {
    if (!grabbed_) return;
    ReleaseFocusLock();
    grabbed_ = false;
    x_.ratio = x_.savedRatio;
    y_.ratio = y_.savedRatio;
}
