/*
 * Runs one platform window, either created here and held in owned_ or taken over through Subclass,
 * with handle_ pointing at the current one. Install routes the window's messages into WindowProc,
 * which offers them to the callbacks and then to the previous handler of a subclassed window or to
 * DefaultProc. The style words, caption and cursor flag are kept in the object; ApplyStyles and
 * CursorCallback carry styles and cursor over to the platform. Destroy undoes either kind of
 * window and empties the callback list.
 */
#include "runtime/glib_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"
#include "platform/window_messages.h"

GLibWindow::GLibWindow() = default;

GLibWindow::~GLibWindow() { (void)Destroy(); }  // teardown

int32_t GLibWindow::OnRegisterClass(GLibWindowClassInfo&) { return 1; }

GResult GLibWindow::Create(const char* caption, uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                           const char* className) {
    return CreateEx(0, caption, style, x, y, width, height, className);
}

// The class name is settled by the first call: later calls keep it, ignore className and do not
// run OnRegisterClass again. An earlier window is given up before the new one is made, so after
// kGFail there is no window at all.
GResult GLibWindow::CreateEx(uint32_t exStyle, const char* caption, uint32_t style, int32_t x, int32_t y,
                             int32_t width, int32_t height, const char* className) {
    if (className_.empty()) {
        if (className && *className) {
            className_ = className;
        } else {
            // A name of its own for every object: its address, then the tick count.
            char name[24];
            // Two letters and two groups of eight hex digits make 18 characters, 19 with the
            // terminator, which fits the 24 bytes. Only the low 32 bits of the address are used.
            std::snprintf(name, sizeof name, "GW%08X%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)),
                          static_cast<unsigned>(platform::GetPlatform().GetClock().NowMs()));
            className_ = name;
        }
        GLibWindowClassInfo info{className_, 0};
        OnRegisterClass(info);
    }
    // A second window replaces the first rather than leaving it orphaned.
    if (owned_ || subclassed_) (void)Destroy();  // infallible

    platform::WindowParams params;
    params.caption = caption ? caption : "";
    params.x = x;
    params.y = y;
    params.width = width;
    params.height = height;
    params.visible = (style & win::WS_VISIBLE) != 0;
    params.resizable = (style & win::WS_THICKFRAME) != 0;
    owned_ = platform::GetPlatform().GetPump().CreateWindow(params);
    if (!owned_) return kGFail;
    Install(owned_.get());
    caption_ = params.caption;
    style_ = style;
    exStyle_ = exStyle;
    ApplyStyles();
    // The member holds the strong reference; the list entry is weak and would expire without it.
    // Callbacks added later go in front and can handle the cursor message first.
    cursorCallback_ = MakeCallBackProc_mr5(&GLibWindow::CursorCallback, this);
    (void)AddCallback(cursorCallback_);  // infallible
    return kGOk;
}

void GLibWindow::Install(GLibWindowHandle window) {
    handle_ = window;
    // The lambda captures a bare this, so the window must lose this handler or be destroyed before
    // the object goes; Destroy sees to both cases.
    window->SetHandler([this](const platform::Message& m) { return WindowProc(m.message, m.wParam, m.lParam); });
}

// Destroy has to come before GetHandler: when the same window is subclassed again, it first puts
// the original handler back, so previousHandler_ does not end up holding this object's own lambda.
GResult GLibWindow::Subclass(GLibWindowHandle window) {
    if (!window) return kGFail;
    if (owned_ || subclassed_) (void)Destroy();  // infallible
    previousHandler_ = window->GetHandler();
    Install(window);
    subclassed_ = true;
    return kGOk;
}

// Handlers are dropped with the window, so they must be added again after a new Create. The class
// name, caption and style words stay. A second call finds nothing left to undo.
GResult GLibWindow::Destroy() {
    cursorCallback_.Release();
    callbacks_.clear();
    if (subclassed_) {
        if (handle_) handle_->SetHandler(previousHandler_);
        previousHandler_ = nullptr;
    }
    owned_.reset();
    subclassed_ = false;
    handle_ = nullptr;
    return kGOk;
}

void GLibWindow::ApplyStyles() {
    if (!handle_) return;
    handle_->SetResizable((style_ & win::WS_THICKFRAME) != 0);
    handle_->SetBordered((style_ & win::WS_POPUP) == 0);
    handle_->SetTopmost((exStyle_ & win::WS_EX_TOPMOST) != 0);
    const bool visible = (style_ & win::WS_VISIBLE) != 0;
    if (handle_->IsVisible() != visible) handle_->Show(visible);
}

GResult GLibWindow::SetStyle(uint32_t style) {
    style_ = style;
    ApplyStyles();
    return kGOk;
}

GResult GLibWindow::SetStyles(uint32_t exStyle, uint32_t style) {
    exStyle_ = exStyle;
    style_ = style;
    ApplyStyles();
    return kGOk;
}

GResult GLibWindow::GetStyles(uint32_t* exStyle, uint32_t* style) {
    if (exStyle) *exStyle = exStyle_;
    if (style) *style = style_;
    return kGOk;
}

GResult GLibWindow::ModifyStyle(uint32_t remove, uint32_t add, uint32_t positionFlags) {
    // Removal comes first, so a bit named in both masks ends up set: 6 with remove 2 and add 1
    // gives 5, and with remove 2 and add 2 stays 6.
    const uint32_t style = (style_ & ~remove) | add;
    if (style == style_) return kGOk;
    style_ = style;
    // As on Windows, the frame shows the new style only when a repositioning is asked for.
    if (positionFlags != 0) ApplyStyles();
    return kGOk;
}

GResult GLibWindow::SetPos(int32_t x, int32_t y) {
    if (handle_) handle_->SetPosition(x, y);
    return kGOk;
}

GResult GLibWindow::SetSize(int32_t width, int32_t height) {
    if (!handle_) return kGOk;
    const platform::Rect outer = handle_->GetRect();
    const platform::Size client = handle_->GetClientSize();
    // The platform call takes the client size, so the frame is subtracted. With an outer size of
    // 816 × 639 and a client of 800 × 600, a request for 1016 × 739 sets a client of 1000 × 700.
    handle_->SetClientSize(width - (outer.Width() - client.width), height - (outer.Height() - client.height));
    return kGOk;
}

GResult GLibWindow::SetClientSize(int32_t width, int32_t height) {
    if (handle_) handle_->SetClientSize(width, height);
    return kGOk;
}

GResult GLibWindow::SetTopmost(bool topmost) {
    if (handle_) handle_->SetTopmost(topmost);
    return kGOk;
}

GResult GLibWindow::GetPos(int32_t* x, int32_t* y) {
    const platform::Rect outer = handle_ ? handle_->GetRect() : platform::Rect{};
    if (x) *x = outer.left;
    if (y) *y = outer.top;
    return kGOk;
}

int32_t GLibWindow::GetSize(int32_t* width, int32_t* height) {
    const platform::Rect outer = handle_ ? handle_->GetRect() : platform::Rect{};
    if (width) *width = outer.Width();
    if (height) *height = outer.Height();
    // The height is also the return value, so both pointers may be null.
    return outer.Height();
}

int32_t GLibWindow::GetClientSize(int32_t* width, int32_t* height) {
    const platform::Size client = handle_ ? handle_->GetClientSize() : platform::Size{};
    if (width) *width = client.width;
    if (height) *height = client.height;
    return client.height;
}

GResult GLibWindow::SetText(const char* text) {
    if (!handle_) return kGOk;
    caption_ = text ? text : "";
    handle_->SetCaption(caption_);
    return kGOk;
}

GResult GLibWindow::Show(bool visible) {
    if (IsVisible() == visible || !handle_) return kGOk;
    handle_->Show(visible);
    return kGOk;
}

bool GLibWindow::IsVisible() { return handle_ && handle_->IsVisible(); }

GResult GLibWindow::ShowCursor(bool visible) {
    // Only recorded here; it takes effect when CursorCallback handles the next cursor message over
    // the client area.
    cursorVisible_ = visible;
    return kGOk;
}

// Adding a listed callback again moves it to the front instead of making it run twice. The entry
// is weak, so the caller must keep the callback alive.
GResult GLibWindow::AddCallback(const ref_ptr<IGWindowCallback>& callback) {
    IGWindowCallback* object = callback.Get();
    if (!object) return kGFail;
    (void)RemoveCallback(object);  // infallible
    ref_ptr<IGWindowCallback> weak;
    weak.Share(callback, true);
    callbacks_.insert(callbacks_.begin(), weak);
    return kGOk;
}

GResult GLibWindow::RemoveCallback(IGWindowCallback* callback) {
    std::erase_if(callbacks_, [callback](const ref_ptr<IGWindowCallback>& e) { return e.Get() == callback; });
    return kGOk;
}

platform::LResult GLibWindow::WindowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    // A handler may drop the last reference to this window.
    const bool guard = GetRefCount() > 0;
    // With a count of zero nobody holds the window by reference, and a matching Release would
    // bring the count back to zero, so the pair is left out.
    if (guard) AddRef();
    // Expired entries must go first, because the snapshot calls AddRef on each one left.
    std::erase_if(callbacks_, [](const ref_ptr<IGWindowCallback>& e) { return !e.IsValid(); });
    // Handlers may add or remove handlers: walk a snapshot, each held for its call, and
    // skip those removed meanwhile.
    std::vector<IGWindowCallback*> snapshot;
    snapshot.reserve(callbacks_.size());
    for (const ref_ptr<IGWindowCallback>& e : callbacks_) {
        snapshot.push_back(e.Get());
        snapshot.back()->AddRef();
    }
    bool handled = false;
    platform::LResult result = 0;
    for (IGWindowCallback* callback : snapshot) {
        if (handled) break;
        // Checked against the live list, so a callback that removes another, or calls Destroy,
        // keeps the removed ones from hearing even this message.
        const bool listed = std::any_of(callbacks_.begin(), callbacks_.end(),
                                        [callback](const ref_ptr<IGWindowCallback>& e) { return e.Get() == callback; });
        if (!listed) continue;
        GLibWindowCallbackInfo info{false, this};
        const platform::LResult r = callback->Invoke(handle_, message, wParam, lParam, info);
        if (info.handled) {
            handled = true;
            result = r;
        }
    }
    // A loop of its own, since the walk above can stop early and each AddRef still needs its
    // Release.
    for (IGWindowCallback* callback : snapshot) callback->Release();
    const bool subclassed = subclassed_;
    if (!handled) {
        if (subclassed_ && previousHandler_) {
            // Called through a copy, because the handler may lead to Destroy, which clears
            // previousHandler_ while it would still be running.
            const platform::Window::Handler previous = previousHandler_;
            result = previous(platform::Message{handle_, message, wParam, lParam, 0, 0});
        } else {
            result = DefaultProc(message, wParam, lParam);
        }
    }
    // A window taken over is given back when it goes.
    if (subclassed && message == win::WM_DESTROY) (void)Destroy();  // teardown
    if (guard) Release();
    return result;
}

platform::LResult GLibWindow::DefaultProc(uint32_t message, platform::WParam wParam, platform::LParam) {
    switch (message) {
        case win::WM_CLOSE:
            // Closing destroys the window; the handlers hear WM_DESTROY first.
            if (handle_) {
                // Sent while handle_ is still set, so the callbacks can use the window one last
                // time. Once handle_ is null, another WM_CLOSE does nothing.
                WindowProc(win::WM_DESTROY, 0, 0);
                owned_.reset();
                handle_ = nullptr;
            }
            return 0;
        case win::WM_SYSCOMMAND:
            // The system uses the low four bits of the command itself, so they are masked off:
            // 0xF032 becomes 0xF030, the maximise command.
            if ((wParam & 0xFFF0) == win::SC_MAXIMIZE && handle_) handle_->Maximize();
            // Goes back through WindowProc, so a callback can keep the window open by handling
            // WM_CLOSE.
            if ((wParam & 0xFFF0) == win::SC_CLOSE) return WindowProc(win::WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}

platform::LResult GLibWindow::CursorCallback(GLibWindowHandle, uint32_t message, platform::WParam,
                                             platform::LParam lParam, GLibWindowCallbackInfo& info) {
    // The low word of lParam is the hit-test code. Over the frame the message stays unhandled and
    // passes on to the default step.
    if (message != win::WM_SETCURSOR || win::LoWord(static_cast<uint32_t>(lParam)) != win::HTCLIENT) return 0;
    platform::GetPlatform().GetWindowSystem().ShowCursor(cursorVisible_);
    info.handled = true;
    return 1;
}
