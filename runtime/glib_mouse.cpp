/*
 * Gathers mouse input between frames and presents it as per-frame state. The window callback only
 * adds button flags and wheel turns to pending state; Update moves these into the frame state that
 * GetButton reads, then reads or moves the cursor. The position is polled from the system cursor,
 * not taken from messages, and is kept in screen coordinates, so GetPos and SetPos convert it on
 * the way out and in. A job attached under the root job uses the same movement test to hide an
 * idle cursor.
 */
#include "runtime/glib_mouse.h"

#include "foundation/callback.h"
#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "platform/window_messages.h"
#include "runtime/display_geometry.h"

namespace {

platform::WindowSystem& System() { return platform::GetPlatform().GetWindowSystem(); }
platform::MessagePump& Pump() { return platform::GetPlatform().GetPump(); }

// The button a message is about, or -1; kind 0 down, 1 up, 2 double click.
int32_t ButtonOf(uint32_t message, int32_t& kind) {
    switch (message) {
    case win::WM_LBUTTONDOWN: kind = 0; return 0;
    case win::WM_RBUTTONDOWN: kind = 0; return 1;
    case win::WM_MBUTTONDOWN: kind = 0; return 2;
    case win::WM_LBUTTONUP: kind = 1; return 0;
    case win::WM_RBUTTONUP: kind = 1; return 1;
    case win::WM_MBUTTONUP: kind = 1; return 2;
    case win::WM_LBUTTONDBLCLK: kind = 2; return 0;
    case win::WM_RBUTTONDBLCLK: kind = 2; return 1;
    case win::WM_MBUTTONDBLCLK: kind = 2; return 2;
    default: return -1;
    }
}

}  // namespace

GLibMouse::GLibMouse() {
    // All three positions start at the real cursor, so IsMoved is false until an Update sees a
    // change.
    pos_ = ReadCursor();
    moveStart_ = pos_;
    previous_ = pos_;
    hider_ = ref_ptr<MouseMng>(new MouseMng(this));
    IGInterfaceMng* mng = GetInterfaceMng();
    ref_ptr<IUnknown> root;
    // hider_ keeps its own reference, so GLibJob::Update does not drop the job as one held only by
    // its parent. Without a root job it stays outside the tree and no tree update reaches its
    // Process.
    if (mng && GSucceeded(mng->GetInstance(kInstanceRootJob, root.PrepareOutPtr())) && root)
        (void)static_cast<GLibJob*>(root.Get())->AddChild(hider_.Get(), 0);  // infallible
    (void)Init(nullptr);  // infallible
}

GLibMouse::~GLibMouse() {
    (void)Init(nullptr);  // teardown
    if (hider_) {
        // Forget must come before Detach: the parent carries out the removal in its own Update, so
        // the hider can outlive this object.
        hider_->Forget();
        (void)hider_->Detach();  // infallible
    }
}

GResult GLibMouse::Init(IGWindow* window) {
    cursorObject_ = nullptr;
    window_ = ref_ptr<IGWindow>(window);
    if (window) {
        callback_ = MakeCallBackProc_mr5(&GLibMouse::OnMessage, this);
        (void)window->AddCallback(callback_);  // infallible
    } else {
        callback_.Release();
    }
    return kGOk;
}

bool GLibMouse::SetCursorObject(void* handle) {
    cursorObject_ = handle;
    return true;
}

GLibWindowHandle GLibMouse::Handle() { return window_ ? window_->GetHwnd() : nullptr; }

platform::Point GLibMouse::ReadCursor() { return System().GetCursorPos(); }

platform::LResult GLibMouse::OnMessage(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                       platform::LParam, GLibWindowCallbackInfo&) {
    int32_t kind = 0;
    const int32_t button = ButtonOf(message, kind);
    if (button >= 0) {
        Pending& pending = pending_[button];
        if (kind == 1) {
            if (pending.captured) {
                // Cleared before the capture is released, so that a WM_CAPTURECHANGED arriving
                // from that call does not mark this button as lost too.
                pending.captured = false;
                Pump().ReleaseCapture();
                pending.flags |= kReleased;
            }
        } else if (!pending.captured) {
            Pump().SetCapture(window);
            // Flags accumulate until Update: a press and release between two frames yield both
            // bits, without kHeld.
            pending.flags |= kind == 0 ? kPressed : kDoubleClicked;
            pending.captured = true;
        } else {
            // A second press while captured: the capture is gone, for every button.
            Pump().ReleaseCapture();
            LoseCapture();
        }
    } else if (message == win::WM_MOUSEWHEEL) {
        // The turn is the signed high word: 0xFF88 becomes -120, and two such messages before an
        // Update add up to -240.
        wheelSum_ += static_cast<int16_t>(wParam >> 16);
    } else if (message == win::WM_CAPTURECHANGED) {
        LoseCapture();
    }
    return 0;
}

void GLibMouse::LoseCapture() {
    for (Pending& pending : pending_) {
        if (!pending.captured) continue;
        pending.flags |= kCaptureLost;
        pending.captured = false;
    }
}

uint32_t GLibMouse::GetButton(int32_t button) {
    // Disabling lasts until the next Update, which clears buttonsDisabled_.
    if (button < 0 || button > 2 || buttonsDisabled_) return 0;
    return frame_[button].flags;
}

const GPoint* GLibMouse::GetPos() {
    GLibWindowHandle window = Handle();
    const platform::Point client = window ? window->ScreenToClient(pos_) : platform::Point{0, 0};
    // The result points to a member that the next call overwrites. Without a window the client
    // point is 0,0, and the mapping still applies to it.
    answer_ = {client.x, client.y};
    if (mapping_) {
        if (screen_.Width() != 0)
            answer_.x = MapCoordinate(client.x, screen_.left, screen_.Width(), view_.left, view_.Width());
        if (screen_.Height() != 0)
            answer_.y = MapCoordinate(client.y, screen_.top, screen_.Height(), view_.top, view_.Height());
    }
    return &answer_;
}

bool GLibMouse::IsMoved() { return !(pos_ == previous_); }

void GLibMouse::SetAutoHideTime(int32_t ms) {
    if (hider_) hider_->SetDelay(ms);
}

void GLibMouse::ResetAutoHide() {
    if (hider_) hider_->Restart();
}

void GLibMouse::SetScreenMapping(const GRect& screen, const GRect& view) {
    screen_ = screen;
    view_ = view;
    mapping_ = true;
}

GResult GLibMouse::Update(bool) {
    buttonsDisabled_ = false;
    for (size_t i = 0; i < pending_.size(); ++i) {
        frame_[i].flags = pending_[i].flags | (pending_[i].captured ? uint32_t{kHeld} : 0u);
        frame_[i].held = pending_[i].captured;
        // Only the flags are used up; captured stays, so a button held down reports kHeld in each
        // frame.
        pending_[i].flags = 0;
    }
    wheel_ = wheelSum_;
    wheelSum_ = 0;
    // Must precede the cursor read below, since IsMoved compares the position before and after
    // this Update.
    previous_ = pos_;
    // With a cursor at rest, this one-pixel difference makes IsMoved true for one frame.
    if (forceMoved_) ++previous_.x;

    if (moving_) {
        const platform::Point cursor = ReadCursor();
        // A cursor that is not where the last step put it ends the glide. pos_ still holds the
        // target, so the next Update picks up the real position and reports it as a move.
        if (!(cursor == moveSet_)) {
            moving_ = false;  // the user took the mouse
        } else {
            const int32_t t = moveTimer_.GetTime();
            auto along = [t](int32_t from, int32_t to) {
                if (t < 0) return from;
                if (t >= kMoveMs) return to;
                // Slows towards the target, as the remaining time is squared. If kMoveMs is 200, t
                // = 100 gives k = 1 - 10000 * 0.000025 = 0.75, so a glide from 0 to 400 is at 300
                // halfway through.
                const double k = 1.0 - double(t - kMoveMs) * double(t - kMoveMs) * 0.000025;
                return static_cast<int32_t>(from * (1.0 - k) + to * k);
            };
            moveSet_ = {along(moveStart_.x, moveTarget_.x), along(moveStart_.y, moveTarget_.y)};
            System().SetCursorPos(moveSet_);
            if (t >= kMoveMs) moving_ = false;
        }
    } else {
        const platform::Point cursor = ReadCursor();
        if (!(cursor == pos_)) {
            pos_ = cursor;
            moveStart_ = cursor;
        }
    }
    forceMoved_ = false;
    return kGOk;
}

GResult GLibMouse::SetPos(int32_t x, int32_t y, bool smooth) {
    if (mapping_ && view_.Width() != 0 && view_.Height() != 0) {
        x = MapCoordinateReversibly(x, view_.left, view_.Width(), screen_.left, screen_.Width());
        y = MapCoordinateReversibly(y, view_.top, view_.Height(), screen_.top, screen_.Height());
    }
    GLibWindowHandle window = Handle();
    // A move by the user in this frame wins over the request, which is dropped while still
    // returning kGOk.
    if (!window || IsMoved()) return kGOk;
    const platform::Size client = window->GetClientSize();
    if (x < 0 || y < 0 || x >= client.width || y >= client.height) return kGOk;
    const platform::Point target = window->ClientToScreen({x, y});
    const platform::Size screen = System().GetScreenSize();
    if (target.x < 0 || target.y < 0 || target.x >= screen.width || target.y >= screen.height || target == pos_)
        return kGOk;
    moveStart_ = pos_;
    moveTarget_ = target;
    // Setting both positions keeps IsMoved false for a move made by the program. GetPos answers
    // with the target at once, even while the cursor is still gliding.
    pos_ = target;
    previous_ = target;
    if (smooth) {
        moveStart_ = ReadCursor();
        // The first Update of the glide compares the cursor with moveSet_, so it must start at the
        // real position or the glide would end immediately.
        moveSet_ = moveStart_;
        moving_ = true;
    } else {
        System().SetCursorPos(target);
    }
    moveTimer_.Set(0, 0);
    return kGOk;
}

void GLibMouse::MouseMng::SetDelay(int32_t ms) {
    // Only a changed delay restarts the idle time, so setting the same value every frame does not
    // keep the cursor visible.
    if (ms != delay_) idle_.Set(0, 0);
    delay_ = ms;
}

void GLibMouse::MouseMng::Process() {
    if (mouse_ && mouse_->IsMoved()) idle_.Set(0, 0);
    // A negative mode hides the cursor whatever the delay or movement; after that, a delay of zero
    // or less means it never hides.
    if (hideMode_ < 0) return Show(false);
    if (delay_ <= 0) return Show(true);
    const int32_t t = idle_.GetTime();
    if (t <= delay_) return Show(true);
    const int32_t over = t - delay_;
    // Blinks before hiding: the first slice past the delay divides to 0 and shows, the second
    // gives 1 and hides, and so on until kBlinkMs.
    if (over < kBlinkMs) return Show((over / kBlinkSliceMs) % 2 == 0);
    Show(false);
}

void GLibMouse::MouseMng::Show(bool shown) {
    // Process asks on each run, but only changes may reach the system: Win32's ShowCursor keeps a
    // count, so repeated hides would need as many shows to undo.
    if (shown == shown_) return;
    shown_ = shown;
    System().ShowCursor(shown);
}
