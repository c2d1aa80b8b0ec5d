/*
 * Drives GLibWindow objects against the scripted test platform and checks what comes out on both
 * sides. The WindowTest fixture makes one window before a test body runs; messages go through the
 * platform's pump to that window's native handle and from there down its list of callbacks.
 * Handler objects note in a shared log which messages reached them and in what order, while the
 * platform's scripted window and cursor flag show the effect. The platform has to exist before any
 * window is created and has to outlive it.
 */
#include "runtime/glib_window.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/testing/test_platform.h"
#include "platform/window_messages.h"

namespace {

using namespace win;

// "GW" and sixteen upper-case hexadecimal digits, the last eight given.
bool IsInventedClassName(const std::string& name, const std::string& tail) {
    // The length is 2 for the prefix plus 16 digits. Checking it first also keeps the substr and
    // compare offsets below within the string.
    if (name.size() != 18 || name.compare(0, 2, "GW") != 0) return false;
    for (char c : name.substr(2)) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    }
    // Offset 10 skips "GW" and the first eight digits, so for GW000000001234ABCD the part compared
    // is 1234ABCD. An empty tail accepts any digits there.
    return tail.empty() || name.compare(10, 8, tail) == 0;
}

// A handler that records the messages it sees and handles those it is told to.
class Handler {
public:
    // With the default of 0 for handles, the object only listens, as long as no message numbered 0
    // is sent. The log is borrowed and must outlive the handler.
    Handler(std::vector<std::string>* log, std::string name, uint32_t handles = 0, platform::LResult result = 0)
        : log_(log), name_(std::move(name)), handles_(handles), result_(result) {
        // The callback is bound to this object's address, so a Handler must stay where it was
        // built and not be copied or moved.
        callback = MakeCallBackProc_mr5(&Handler::Proc, this);
    }
    platform::LResult Proc(GLibWindowHandle, uint32_t message, platform::WParam, platform::LParam,
                           GLibWindowCallbackInfo& info) {
        // Logging comes before the decision to handle, so an entry proves that the message arrived
        // here, not that it ended here.
        log_->push_back(name_ + ":" + std::to_string(message));
        EXPECT_NE(info.window, nullptr);
        // The flag is only ever raised, never lowered; for other messages it keeps the value it
        // came with.
        if (message == handles_) info.handled = true;
        return result_;
    }
    // This is the owner's reference. When the Handler goes out of scope the reference goes too,
    // which is how a test abandons a callback without calling RemoveCallback.
    ref_ptr<IGWindowCallback> callback;

private:
    std::vector<std::string>* log_;
    std::string name_;
    uint32_t handles_;
    platform::LResult result_;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        // EXPECT is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(window->Create("caption", WS_VISIBLE | WS_CAPTION, 10, 20, 800, 600, nullptr), kGOk);
    }
    // The handle is fetched anew on each call, since closing or creating again changes it; after a
    // close the result is null. The cast relies on the window having been made by the test
    // platform.
    platform::ScriptedWindow* Native() { return static_cast<platform::ScriptedWindow*>(window->GetHwnd()); }
    platform::LResult Send(uint32_t message, platform::WParam w = 0, platform::LParam l = 0) {
        return platform.GetPump().Send(window->GetHwnd(), message, w, l);
    }

    // Declaration order counts: the platform is built before the window and destroyed after it.
    // The number is the tick count that invented class names must end in.
    platform::TestPlatform platform{0x1234ABCD};
    ref_ptr<GLibWindow> window{new GLibWindow};
    std::vector<std::string> log;
};

TEST_F(WindowTest, AnUnnamedClassIsNamedAfterTheObjectAndTheTickCount) {
    EXPECT_TRUE(IsInventedClassName(window->GetClassName(), "1234ABCD")) << window->GetClassName();
    // A second window on the same object keeps the name; a named class keeps its own.
    ASSERT_EQ(window->Create("again", 0, 0, 0, 100, 100, "Other"), kGOk);
    // "Other" has five characters and would fail the length check, so passing shows that the name
    // given to the second Create was not taken.
    EXPECT_TRUE(IsInventedClassName(window->GetClassName(), "1234ABCD"));
    ref_ptr<GLibWindow> named(new GLibWindow);
    ASSERT_EQ(named->Create("", 0, 0, 0, 10, 10, "Brovel_APP_CLASS"), kGOk);
    EXPECT_EQ(named->GetClassName(), "Brovel_APP_CLASS");
}

TEST_F(WindowTest, TheWindowIsMadeWhereAndAsLargeAsAsked) {
    ASSERT_NE(Native(), nullptr);
    EXPECT_EQ(Native()->caption, "caption");
    EXPECT_TRUE(window->IsVisible());
    int32_t x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(window->GetPos(&x, &y), kGOk);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // The height comes back as the return value as well as through the pointer; the width comes
    // only through the pointer.
    EXPECT_EQ(window->GetClientSize(&w, &h), 600);
    EXPECT_EQ(w, 800);
    // The outer size includes the frame; setting it leaves the frame around the client.
    const platform::Rect frame = platform::ScriptedWindow::kFrame;
    EXPECT_EQ(window->GetSize(&w, &h), 600 + frame.top + frame.bottom);
    ASSERT_EQ(window->SetSize(700, 500), kGOk);
    window->GetClientSize(&w, &h);
    // SetSize takes outer sizes, so a width of 700 leaves 700 less the left and right frame for
    // the client.
    EXPECT_EQ(w, 700 - frame.left - frame.right);
    EXPECT_EQ(h, 500 - frame.top - frame.bottom);
    // The caption has to reach the platform window byte for byte.
    ASSERT_EQ(window->SetText("\x83\x65"), kGOk);
    EXPECT_EQ(Native()->caption, "\x83\x65");
}

TEST_F(WindowTest, StylesReachThePlatformWindow) {
    // The extended style is the first argument and the plain style the second. Without WS_CAPTION
    // the popup has no border.
    ASSERT_EQ(window->SetStyles(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN), kGOk);
    EXPECT_TRUE(Native()->topmost);
    EXPECT_FALSE(Native()->bordered);
    ASSERT_EQ(window->SetStyle(WS_VISIBLE | WS_CAPTION | WS_THICKFRAME), kGOk);
    EXPECT_TRUE(Native()->bordered);
    EXPECT_TRUE(Native()->resizable);
    // A modified style shows only when a repositioning is asked for.
    ASSERT_EQ(window->ModifyStyle(WS_THICKFRAME, 0, 0), kGOk);
    // The third argument was 0, so the platform window still shows the old style although the call
    // succeeded.
    EXPECT_TRUE(Native()->resizable);
    // The bit is put back first, so that the removal on the next step has something to clear and
    // the change seen is its own.
    ASSERT_EQ(window->ModifyStyle(0, WS_THICKFRAME, 0x20), kGOk);
    ASSERT_EQ(window->ModifyStyle(WS_THICKFRAME, 0, 0x20), kGOk);
    EXPECT_FALSE(Native()->resizable);
}

TEST_F(WindowTest, HandlersRunNewestFirstAndTheFirstToHandleEndsTheMessage) {
    Handler older(&log, "older", WM_USER, 5), newer(&log, "newer");
    ASSERT_EQ(window->AddCallback(older.callback), kGOk);
    ASSERT_EQ(window->AddCallback(newer.callback), kGOk);
    EXPECT_EQ(Send(WM_USER), 5);
    // WM_USER is 1024. The newer handler only listens, so the message goes on to the older one,
    // whose result of 5 is what Send returned.
    EXPECT_EQ(log, (std::vector<std::string>{"newer:1024", "older:1024"}));
    // Adding a handler again moves it to the front without doubling it.
    const size_t count = window->GetCallbackCount();
    ASSERT_EQ(window->AddCallback(older.callback), kGOk);
    EXPECT_EQ(window->GetCallbackCount(), count);
    log.clear();
    Send(WM_USER);
    // Now in front, the older handler takes the message and the newer one no longer hears of it.
    EXPECT_EQ(log, (std::vector<std::string>{"older:1024"}));
    ASSERT_EQ(window->RemoveCallback(older.callback.Get()), kGOk);
    log.clear();
    // With the older handler gone nobody handles the message, and the result falls back to 0.
    EXPECT_EQ(Send(WM_USER), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:1024"}));
}

TEST_F(WindowTest, AHandlerWhoseOwnerDroppedItIsNeverCalledAgain) {
    {
        Handler gone(&log, "gone");
        ASSERT_EQ(window->AddCallback(gone.callback), kGOk);
        Send(WM_USER);
    }
    // The count is taken after the owner has gone but before the next message, because the
    // abandoned entry is dropped while a message is being delivered.
    const size_t before = window->GetCallbackCount();
    Send(WM_USER);
    EXPECT_EQ(log, (std::vector<std::string>{"gone:1024"}));
    EXPECT_EQ(window->GetCallbackCount(), before - 1);
}

TEST_F(WindowTest, TheCursorOverTheClientAreaFollowsTheVisibleFlagUnlessAnEarlierHandlerDecides) {
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high
    // word: HTCLIENT 1 and WM_MOUSEMOVE 0x200 give 0x02000001.
    const platform::LParam overClient = static_cast<platform::LParam>(MakeLong(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_EQ(window->ShowCursor(false), kGOk);
    // The result of 1 tells the system that the cursor has been dealt with.
    EXPECT_EQ(Send(WM_SETCURSOR, 0, overClient), 1);
    EXPECT_FALSE(platform.windows.cursorShown);
    ASSERT_EQ(window->ShowCursor(true), kGOk);
    Send(WM_SETCURSOR, 0, overClient);
    EXPECT_TRUE(platform.windows.cursorShown);
    // Outside the client area the window's own handler leaves it alone.
    ASSERT_EQ(window->ShowCursor(false), kGOk);
    EXPECT_EQ(Send(WM_SETCURSOR, 0, static_cast<platform::LParam>(MakeLong(2, WM_MOUSEMOVE))), 0);
    // Still true from the earlier message: ShowCursor(false) only stores the wish, and the
    // platform cursor changes when a WM_SETCURSOR over the client area is handled.
    EXPECT_TRUE(platform.windows.cursorShown);
    // Added last, this handler runs before the window's own. It answers 7, so the stored wish to
    // hide the cursor is not applied.
    Handler first(&log, "first", WM_SETCURSOR, 7);
    ASSERT_EQ(window->AddCallback(first.callback), kGOk);
    EXPECT_EQ(Send(WM_SETCURSOR, 0, overClient), 7);
    EXPECT_TRUE(platform.windows.cursorShown);
}

TEST_F(WindowTest, MouseMovesThroughThePumpSetTheCursorFirst) {
    ASSERT_EQ(window->ShowCursor(false), kGOk);
    platform::InputEvent move;
    move.kind = platform::InputEvent::Kind::kMouseMove;
    move.window = window->GetHwnd();
    platform.windows.Push(move);
    platform::Message m;
    while (platform.GetPump().Peek(m)) platform.GetPump().Dispatch(m);
    // The test sends no WM_SETCURSOR itself, so a hidden cursor shows that the pump produced one
    // for the mouse move.
    EXPECT_FALSE(platform.windows.cursorShown);
}

TEST_F(WindowTest, ClosingDestroysTheWindowAfterTheHandlersHearOfIt) {
    Handler watcher(&log, "watch");
    ASSERT_EQ(window->AddCallback(watcher.callback), kGOk);
    Send(WM_CLOSE);
    // 16 is WM_CLOSE and 2 is WM_DESTROY. The watcher handles neither, so the close goes on to
    // destroy the window, and the second message still reaches the callbacks.
    EXPECT_EQ(log, (std::vector<std::string>{"watch:16", "watch:2"}));
    EXPECT_EQ(window->GetHwnd(), nullptr);
    EXPECT_TRUE(platform.windows.GetWindows().empty());
    // A handler that takes WM_CLOSE keeps the window.
    ASSERT_EQ(window->Create("again", WS_VISIBLE, 0, 0, 10, 10, nullptr), kGOk);
    Handler keeper(&log, "keep", WM_CLOSE);
    ASSERT_EQ(window->AddCallback(keeper.callback), kGOk);
    Send(WM_CLOSE);
    EXPECT_NE(window->GetHwnd(), nullptr);
}

TEST_F(WindowTest, TheSystemsMaximiseCommandMaximisesUnlessAHandlerTakesIt) {
    Send(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_TRUE(Native()->maximized);
    // Restoring first makes the last check depend on the second command alone.
    Native()->Restore();
    Handler taker(&log, "take", WM_SYSCOMMAND);
    ASSERT_EQ(window->AddCallback(taker.callback), kGOk);
    Send(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_FALSE(Native()->maximized);
}

TEST_F(WindowTest, ShowChangesNothingWhenTheVisibilityAlreadyMatches) {
    // The fixture created the window with WS_VISIBLE, so this call already finds the state it asks
    // for.
    ASSERT_EQ(window->Show(true), kGOk);
    EXPECT_TRUE(Native()->visible);
    ASSERT_EQ(window->Show(false), kGOk);
    EXPECT_FALSE(window->IsVisible());
    ASSERT_EQ(window->Show(false), kGOk);
    EXPECT_FALSE(Native()->visible);
}

TEST_F(WindowTest, ASubclassedWindowPassesUnhandledMessagesOnAndIsGivenBackOnDestroy) {
    auto foreign = platform.GetPump().CreateWindow({});
    int previous = 0;
    // Stands for the window's handler before subclassing: it counts its calls and answers 3, a
    // value the Handler below does not return.
    foreign->SetHandler([&](const platform::Message&) {
        ++previous;
        return platform::LResult(3);
    });
    ref_ptr<GLibWindow> sub(new GLibWindow);
    ASSERT_EQ(sub->Subclass(foreign.get()), kGOk);
    Handler handler(&log, "sub", WM_USER);
    ASSERT_EQ(sub->AddCallback(handler.callback), kGOk);
    // The handler takes WM_USER with its default result of 0, so the earlier handler is not
    // called.
    EXPECT_EQ(platform.GetPump().Send(foreign.get(), WM_USER, 0, 0), 0);
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(platform.GetPump().Send(foreign.get(), WM_USER + 1, 0, 0), 3);
    EXPECT_EQ(previous, 1);
    // On WM_DESTROY the subclassing object lets go of the handle, but the foreign window itself
    // lives on, owned by this test.
    platform.GetPump().Send(foreign.get(), WM_DESTROY, 0, 0);
    EXPECT_EQ(sub->GetHwnd(), nullptr);
    log.clear();
    EXPECT_EQ(platform.GetPump().Send(foreign.get(), WM_USER, 0, 0), 3);  // the old handler again
    EXPECT_TRUE(log.empty());
    EXPECT_NE(foreign->GetHandler(), nullptr);
}

TEST_F(WindowTest, AWindowReleasedByItsOwnHandlerFinishesTheMessageSafely) {
    // A plain pointer is kept because the callback empties the fixture's reference during the
    // message. It must not be used once Send has returned.
    GLibWindow* raw = window.Get();
    class Dropper {
    public:
        explicit Dropper(ref_ptr<GLibWindow>* w) : w_(w) { callback = MakeCallBackProc_mr5(&Dropper::Proc, this); }
        platform::LResult Proc(GLibWindowHandle, uint32_t, platform::WParam, platform::LParam, GLibWindowCallbackInfo&) {
            *w_ = nullptr;
            // The message is left unhandled, so the window carries on with it after its owner's
            // reference has gone.
            return 0;
        }
        ref_ptr<IGWindowCallback> callback;

    private:
        ref_ptr<GLibWindow>* w_;
    } dropper(&window);
    ASSERT_EQ(raw->AddCallback(dropper.callback), kGOk);
    platform.GetPump().Send(raw->GetHwnd(), WM_USER, 0, 0);
    EXPECT_EQ(window.Get(), nullptr);
    EXPECT_TRUE(platform.windows.GetWindows().empty());
}

// Uses plain TEST because the fixture's constructor expects Create to succeed.
TEST(Window, CreateFailsWithoutADisplay) {
    platform::TestPlatform platform;
    platform.windows.canCreateWindows = false;
    ref_ptr<GLibWindow> window(new GLibWindow);
    EXPECT_EQ(window->Create("", 0, 0, 0, 10, 10, nullptr), kGFail);
    EXPECT_EQ(window->GetHwnd(), nullptr);
}

}  // namespace
