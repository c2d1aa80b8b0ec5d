/*
 * Feeds made-up input events to the message pump and checks the Windows-style messages that come
 * out. Events go into a test platform's window system, Peek turns them into messages, and Dispatch
 * hands a message to its window's handler. Some notices skip the queue and reach the handler
 * directly, which is why the fixture records delivered messages apart from drained ones. Time
 * comes from the test platform's clock, so waits and timers are checked to the millisecond. Key,
 * focus, capture and text-input state lives on between events, so the order of pushes matters
 * within a test.
 */
#include "platform/message_pump.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/accelerator_table.h"
#include "platform/testing/test_platform.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"

namespace {

using namespace win;
using platform::InputEvent;
using platform::Message;
using Kind = platform::InputEvent::Kind;

// Holds one 800 by 600 window on a test platform, with helpers that push events for it and collect
// the resulting messages.
class MessagePumpTest : public ::testing::Test {
protected:
    MessagePumpTest() : pump(platform_.GetPump()) {
        platform::WindowParams params;
        params.width = 800;
        params.height = 600;
        window = pump.CreateWindow(params);
        // The handler returns 7, a value that a dispatch without a handler would not give, so a
        // test can tell that the result came from here.
        window->SetHandler([this](const Message& m) {
            delivered.push_back(m);
            return platform::LResult(7);
        });
    }

    void Push(InputEvent event) {
        event.window = window.get();
        platform_.windows.Push(event);
    }
    // Every key gets scancode 0x1C, whichever virtual key it is, so the scancode part of lParam is
    // the same throughout.
    void Key(Kind kind, uint8_t vk, uint8_t sided = 0, bool repeat = false) {
        InputEvent e;
        e.kind = kind;
        e.vk = vk;
        e.sidedVk = sided;
        e.scancode = 0x1C;
        e.repeat = repeat;
        Push(e);
    }
    void Mouse(Kind kind, int x, int y, uint8_t button = InputEvent::kLeft) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        Push(e);
    }
    // Takes messages with Peek and does not dispatch them; anything that shows up in "delivered"
    // during a drain was sent to the handler by the pump itself.
    std::vector<Message> Drain() {
        std::vector<Message> out;
        Message m;
        while (pump.Peek(m)) out.push_back(m);
        return out;
    }
    // The messages of one kind among those drained.
    static std::vector<Message> Only(const std::vector<Message>& all, uint32_t message) {
        std::vector<Message> out;
        for (const Message& m : all) {
            if (m.message == message) out.push_back(m);
        }
        return out;
    }

    // The platform owns the pump that the next member refers to, so it is declared first; it also
    // outlives the window, which is destroyed before it.
    platform::TestPlatform platform_;
    platform::MessagePump& pump;
    std::unique_ptr<platform::Window> window;
    std::vector<Message> delivered;
};

TEST_F(MessagePumpTest, KeysBecomeKeyMessagesWithTheWindowsParameters) {
    struct Case {
        const char* name;
        std::vector<std::pair<Kind, uint8_t>> keys;  // all with the same sided code 0
        uint32_t lastMessage;
        uint32_t lastWParam;
        uint32_t lastLParam;
    };
    // In lParam the low word is the repeat count 1 and bits 16 to 23 hold scancode 0x1C. Bit 29
    // means Alt is down, and bits 30 and 31 mark a release: 0xC01C0001 has both of those, while
    // 0x201C0001 is a press with Alt held. Alt's own release lacks bit 29, since Alt is up by
    // then. F10 is a system key even without Alt. Ctrl with Alt gives an ordinary WM_KEYDOWN,
    // though bit 29 stays set.
    const Case cases[] = {
        {"plain key", {{Kind::kKeyDown, 'A'}}, WM_KEYDOWN, 'A', 0x001C0001},
        {"release", {{Kind::kKeyDown, 'A'}, {Kind::kKeyUp, 'A'}}, WM_KEYUP, 'A', 0xC01C0001},
        {"with Alt", {{Kind::kKeyDown, VK_MENU}, {Kind::kKeyDown, 'X'}}, WM_SYSKEYDOWN, 'X', 0x201C0001},
        {"Alt itself", {{Kind::kKeyDown, VK_MENU}}, WM_SYSKEYDOWN, VK_MENU, 0x201C0001},
        {"Alt released", {{Kind::kKeyDown, VK_MENU}, {Kind::kKeyUp, VK_MENU}}, WM_SYSKEYUP, VK_MENU, 0xC01C0001},
        {"F10", {{Kind::kKeyDown, VK_F10}}, WM_SYSKEYDOWN, VK_F10, 0x001C0001},
        {"AltGr", {{Kind::kKeyDown, VK_CONTROL}, {Kind::kKeyDown, VK_MENU}, {Kind::kKeyDown, 'Q'}}, WM_KEYDOWN, 'Q',
         0x201C0001},
        {"OEM key", {{Kind::kKeyDown, VK_OEM_MINUS}}, WM_KEYDOWN, VK_OEM_MINUS, 0x001C0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A platform for each case keeps the keys held in one, such as Alt, from changing the
        // next.
        platform::TestPlatform platform;
        auto w = platform.GetPump().CreateWindow({});
        for (auto [kind, vk] : c.keys) {
            InputEvent e;
            e.kind = kind;
            e.vk = vk;
            e.scancode = 0x1C;
            e.window = w.get();
            platform.windows.Push(e);
        }
        std::vector<Message> all;
        Message m;
        while (platform.GetPump().Peek(m)) all.push_back(m);
        ASSERT_FALSE(all.empty());
        // The key message is also the last one for letters: a letter's press adds no WM_CHAR,
        // because its character arrives as a text event.
        const Message& last = all.back();
        EXPECT_EQ(last.message, c.lastMessage);
        EXPECT_EQ(last.wParam, c.lastWParam);
        EXPECT_EQ(static_cast<uint32_t>(last.lParam), c.lastLParam);
        EXPECT_EQ(last.window, w.get());
    }
}

TEST_F(MessagePumpTest, RepeatsCarryThePreviousStateBitAndControlKeysTypeCharacters) {
    Key(Kind::kKeyDown, VK_RETURN);
    Key(Kind::kKeyDown, VK_RETURN, 0, true);
    const std::vector<Message> all = Drain();
    // Each of the two presses gives WM_KEYDOWN and then WM_CHAR with 13, the carriage return;
    // Enter needs no text event for it.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].message, WM_KEYDOWN);
    EXPECT_EQ(all[1].message, WM_CHAR);
    EXPECT_EQ(all[1].wParam, 13u);
    // Bit 30 says the key was already down before this message, which marks it as a repeat.
    EXPECT_EQ(static_cast<uint32_t>(all[2].lParam) & 0x40000000u, 0x40000000u);
    EXPECT_EQ(all[3].message, WM_CHAR);
}

TEST_F(MessagePumpTest, TextBecomesShiftJisCharacterBytesAndACharacterTheCodePageLacksItsCodePoint) {
    // Text input must be on before the event is pushed, or the text would not arrive.
    platform_.windows.StartTextInput({});
    InputEvent e;
    e.kind = Kind::kText;
    // The UTF-8 bytes E3 81 82 become the Shift-JIS pair 82 A0, sent as two WM_CHAR messages with
    // the lead byte first. The emoji has no such pair and goes out whole as one WM_UNICHAR with
    // 0x1F600.
    e.text = "a\xE3\x81\x82\xF0\x9F\x98\x80z";  // "a", HIRAGANA A, an emoji the code page lacks, "z"
    Push(e);
    std::vector<std::pair<uint32_t, uint32_t>> got;
    for (const Message& m : Drain()) got.push_back({m.message, uint32_t(m.wParam)});
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, uint32_t>>{
                       {WM_CHAR, 'a'}, {WM_CHAR, 0x82}, {WM_CHAR, 0xA0}, {WM_UNICHAR, 0x1F600}, {WM_CHAR, 'z'}}));
}

TEST_F(MessagePumpTest, TheCompositionIsKeptInShiftJisAndAnnouncedByAMessage) {
    platform_.windows.StartTextInput({});
    InputEvent e;
    e.kind = Kind::kTextEditing;
    e.text = "\xE3\x82\x84\xF0\x9F\x98\x80";  // HIRAGANA YA, an emoji the code page lacks
    e.x = 1;
    Push(e);
    const std::vector<Message> all = Drain();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].message, WM_IME_COMPOSITION);
    // Here the emoji turns into a question mark, unlike in typed text, because the composition is
    // kept as one Shift-JIS string.
    EXPECT_EQ(pump.GetComposition(), "\x82\xE2?");
    // The cursor counts characters, not bytes: after HIRAGANA YA it stands at 1, where a byte
    // offset would be 2.
    EXPECT_EQ(pump.GetCompositionCursor(), 1);
    // An empty editing event ends the composition, so the kept string must be emptied too.
    e.text.clear();
    e.x = 0;
    Push(e);
    Drain();
    EXPECT_EQ(pump.GetComposition(), "");
}

// As from a window system, typed text and compositions come only while text input is on;
// keys come all the time.
TEST_F(MessagePumpTest, TextAndCompositionsArriveOnlyWhileTextInputIsOn) {
    // Pushes one text event, one composition and one Tab press, and returns the kinds of message
    // that came through.
    const auto typeAll = [&] {
        InputEvent text;
        text.kind = Kind::kText;
        text.text = "a";
        Push(text);
        InputEvent composition;
        composition.kind = Kind::kTextEditing;
        composition.text = "b";
        Push(composition);
        Key(Kind::kKeyDown, VK_TAB);
        std::vector<uint32_t> got;
        for (const Message& m : Drain()) got.push_back(m.message);
        return got;
    };
    // The WM_CHAR here belongs to the Tab key, not to the text event, so it appears even with text
    // input off.
    const std::vector<uint32_t> keyOnly{WM_KEYDOWN, WM_CHAR};
    EXPECT_EQ(typeAll(), keyOnly);
    platform_.windows.StartTextInput({0, 0, 2, 20});
    EXPECT_EQ(typeAll(), (std::vector<uint32_t>{WM_CHAR, WM_IME_COMPOSITION, WM_KEYDOWN, WM_CHAR}));
    platform_.windows.StopTextInput();
    EXPECT_EQ(typeAll(), keyOnly);
}

TEST_F(MessagePumpTest, MouseMessagesCarryButtonsAndClientPositionAndNeverDoubleClicks) {
    Mouse(Kind::kMouseDown, 10, 20);
    Mouse(Kind::kMouseUp, 10, 20);
    Mouse(Kind::kMouseDown, 10, 20);
    Mouse(Kind::kMouseMove, -3, 599);
    Mouse(Kind::kMouseUp, 11, 21);
    Mouse(Kind::kMouseDown, 1, 2, InputEvent::kRight);
    Mouse(Kind::kMouseUp, 1, 2, InputEvent::kMiddle);
    const std::vector<Message> all = Drain();
    std::vector<uint32_t> kinds;
    for (const Message& m : all) kinds.push_back(m.message);
    // The second press at the same spot stays a plain WM_LBUTTONDOWN. A move gives two messages,
    // WM_SETCURSOR before WM_MOUSEMOVE, so the five events up to the left button's last release
    // make six messages.
    EXPECT_EQ(kinds, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_SETCURSOR, WM_MOUSEMOVE,
                                            WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MBUTTONUP}));
    EXPECT_EQ(all[0].wParam, MK_LBUTTON);
    // On a release wParam holds the buttons still down, so the one just released is no longer in
    // it.
    EXPECT_EQ(all[1].wParam, 0u);
    EXPECT_EQ(LoWord(static_cast<uint32_t>(all[3].lParam)), HTCLIENT);
    const Message& move = all[4];
    EXPECT_EQ(move.wParam, MK_LBUTTON);
    // The coordinates must be read as signed words: x = -3 is stored as 0xFFFD and would otherwise
    // read as 65533.
    EXPECT_EQ(SignedLoWord(static_cast<uint32_t>(move.lParam)), -3);
    EXPECT_EQ(SignedHiWord(static_cast<uint32_t>(move.lParam)), 599);
    EXPECT_EQ(all[6].wParam, MK_RBUTTON);
}

TEST_F(MessagePumpTest, WheelNotchesBecomeMultiplesOf120WithTheScreenPosition) {
    // The wheel event carries no position of its own; the message takes the cursor's place on the
    // screen.
    platform_.windows.cursor = {300, 400};
    InputEvent e;
    e.kind = Kind::kWheel;
    e.wheel = -2;
    Push(e);
    const std::vector<Message> all = Drain();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].message, WM_MOUSEWHEEL);
    // Two notches towards the user give -2 * 120 = -240 in the high word of wParam.
    EXPECT_EQ(SignedHiWord(all[0].wParam), -240);
    EXPECT_EQ(SignedLoWord(static_cast<uint32_t>(all[0].lParam)), 300);
    EXPECT_EQ(SignedHiWord(static_cast<uint32_t>(all[0].lParam)), 400);
}

TEST_F(MessagePumpTest, WindowEventsBecomeWindowMessages) {
    struct Case {
        Kind kind;
        int x, y;
        uint32_t message;
        uint32_t wParam;
        uint32_t lParam;
    };
    // Maximizing and restoring events carry no size here, so their messages report the window's
    // client size, 640 by 480. The resize event before them does not alter that size. Setting it
    // queues no message, or the first case would find two.
    window->SetClientSize(640, 480);
    const Case cases[] = {
        {Kind::kMoved, 100, 50, WM_MOVE, 0, MakeLong(100, 50)},
        {Kind::kResized, 1024, 768, WM_SIZE, SIZE_RESTORED, MakeLong(1024, 768)},
        {Kind::kMinimized, 0, 0, WM_SIZE, SIZE_MINIMIZED, 0},
        {Kind::kMaximized, 0, 0, WM_SIZE, SIZE_MAXIMIZED, MakeLong(640, 480)},
        {Kind::kRestored, 0, 0, WM_SIZE, SIZE_RESTORED, MakeLong(640, 480)},
        {Kind::kFocusGained, 0, 0, WM_ACTIVATEAPP, 1, 0},
        {Kind::kFocusLost, 0, 0, WM_ACTIVATEAPP, 0, 0},
        {Kind::kExposed, 0, 0, WM_PAINT, 0, 0},
        {Kind::kCloseRequested, 0, 0, WM_CLOSE, 0, 0},
    };
    for (const Case& c : cases) {
        InputEvent e;
        e.kind = c.kind;
        e.x = c.x;
        e.y = c.y;
        Push(e);
        const std::vector<Message> all = Drain();
        // Exactly one message may come of each event, so an extra notice counts as a failure as
        // well.
        ASSERT_EQ(all.size(), 1u) << int(c.kind);
        EXPECT_EQ(all[0].message, c.message) << int(c.kind);
        EXPECT_EQ(all[0].wParam, c.wParam) << int(c.kind);
        EXPECT_EQ(static_cast<uint32_t>(all[0].lParam), c.lParam) << int(c.kind);
    }
}

TEST_F(MessagePumpTest, FocusFollowsActivationAndItsLossReleasesKeysAndCapture) {
    InputEvent gained;
    gained.kind = Kind::kFocusGained;
    Push(gained);
    Key(Kind::kKeyDown, VK_SPACE);
    Drain();
    EXPECT_EQ(pump.GetForegroundWindow(), window.get());
    pump.SetCapture(window.get());
    EXPECT_TRUE(platform_.windows.captured);

    InputEvent lost;
    lost.kind = Kind::kFocusLost;
    Push(lost);
    // Drops whatever was delivered earlier, so that what is left afterwards comes from the loss of
    // focus alone.
    delivered.clear();
    const std::vector<Message> all = Drain();
    EXPECT_EQ(pump.GetForegroundWindow(), nullptr);
    // Space was never released by an event; losing the focus has to release it, since its key-up
    // would go to another program.
    EXPECT_FALSE(pump.IsKeyDown(VK_SPACE));
    EXPECT_EQ(pump.GetCapture(), nullptr);
    EXPECT_FALSE(platform_.windows.captured);
    // The capture-lost notice is sent at once, before the activation message is taken.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].message, WM_CAPTURECHANGED);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].message, WM_ACTIVATEAPP);
}

TEST_F(MessagePumpTest, CaptureChangesTellTheWindowThatLosesIt) {
    // A second window with a record of its own shows which of the two is told about each change.
    auto other = pump.CreateWindow({});
    std::vector<uint32_t> otherGot;
    other->SetHandler([&](const Message& m) {
        otherGot.push_back(m.message);
        return 0;
    });
    pump.SetCapture(window.get());
    pump.SetCapture(window.get());  // already held: no notice
    EXPECT_TRUE(delivered.empty());
    pump.SetCapture(other.get());
    // The old holder is told, not the new one: the notice lands in this window's record when the
    // other takes over.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].message, WM_CAPTURECHANGED);
    pump.ReleaseCapture();
    EXPECT_EQ(otherGot, std::vector<uint32_t>{WM_CAPTURECHANGED});
    pump.ReleaseCapture();  // nothing held: no notice
    EXPECT_EQ(otherGot.size(), 1u);
}

TEST_F(MessagePumpTest, WaitReachesTheDeadlineOnTheClockWhenNothingComes) {
    // The wait moves the test clock forward itself, so no real time passes and the end time can be
    // compared exactly.
    platform_.clock.Set(1000);
    EXPECT_EQ(pump.WaitUntil(1005), platform::MessagePump::WaitResult::kDeadline);
    EXPECT_EQ(platform_.clock.NowMs(), 1005u);
    // A deadline already passed returns at once.
    EXPECT_EQ(pump.WaitUntil(900), platform::MessagePump::WaitResult::kDeadline);
    EXPECT_EQ(platform_.clock.NowMs(), 1005u);
}

TEST_F(MessagePumpTest, WaitWakesWhenAnEventArrivesBeforeTheDeadline) {
    platform_.clock.Set(0);
    InputEvent e;
    e.kind = Kind::kCloseRequested;
    e.window = window.get();
    // The event is set to arrive at 3 ms, so the wait must stop the clock there and not run on to
    // 20.
    platform_.windows.PushAt(3, e);
    EXPECT_EQ(pump.WaitUntil(20), platform::MessagePump::WaitResult::kMessages);
    EXPECT_EQ(platform_.clock.NowMs(), 3u);
    Message m;
    ASSERT_TRUE(pump.Peek(m));
    EXPECT_EQ(m.message, WM_CLOSE);
    // With the close message taken, the queue is empty again and the same deadline is now reached.
    EXPECT_EQ(pump.WaitUntil(20), platform::MessagePump::WaitResult::kDeadline);
    EXPECT_EQ(platform_.clock.NowMs(), 20u);
}

TEST_F(MessagePumpTest, QueuedMessagesWinOverADeadlineAlreadyPassed) {
    platform_.clock.Set(50);
    // At time 50 the deadline 10 is long past, yet the queued message decides the result: the
    // queue is looked at before the clock.
    pump.Post(window.get(), WM_USER, 1, 2);
    EXPECT_EQ(pump.WaitUntil(10), platform::MessagePump::WaitResult::kMessages);
}

TEST_F(MessagePumpTest, WaitTimesAreTakenAcrossTheCounterWrap) {
    // From 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms, once the 32-bit counter wraps. Comparing the two
    // numbers directly would take the deadline as passed and leave the clock where it was.
    platform_.clock.Set(0xFFFFFFF0u);
    EXPECT_EQ(pump.WaitUntil(0x10), platform::MessagePump::WaitResult::kDeadline);
    EXPECT_EQ(platform_.clock.NowMs(), 0x10u);
}

TEST_F(MessagePumpTest, PostedMessagesKeepTheirOrderAndDispatchReachesTheHandler) {
    pump.Post(window.get(), WM_USER, 1, 10);
    pump.Post(window.get(), WM_USER + 1, 2, 20);
    pump.PostQuit(3);
    const std::vector<Message> all = Drain();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].message, WM_USER);
    EXPECT_EQ(all[1].lParam, 20);
    EXPECT_EQ(all[2].message, WM_QUIT);
    // The quit message belongs to no window and carries the exit code in wParam, so dispatching it
    // reaches no handler and gives 0.
    EXPECT_EQ(all[2].window, nullptr);
    EXPECT_EQ(all[2].wParam, 3u);
    EXPECT_EQ(pump.Dispatch(all[0]), 7);
    EXPECT_EQ(pump.Dispatch(all[2]), 0);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(MessagePumpTest, TimersFireOnTheMainThreadOncePerPeriodWithoutPilingUp) {
    platform_.clock.Set(0);
    pump.SetTimer(window.get(), 5, 50);
    // The timer is due at 50, well before the deadline, and a due timer counts as a message.
    EXPECT_EQ(pump.WaitUntil(1000), platform::MessagePump::WaitResult::kMessages);
    EXPECT_EQ(platform_.clock.NowMs(), 50u);
    Message m;
    ASSERT_TRUE(pump.Peek(m));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_FALSE(pump.Peek(m));
    // A late pump finds one timer message, not one per missed period.
    platform_.clock.Advance(500);
    // The clock went from 50 to 550, which is ten periods, and still a single WM_TIMER comes out.
    EXPECT_EQ(Only(Drain(), WM_TIMER).size(), 1u);
    // The timer is due again by now, but it is killed before the pump looks, so no message may
    // follow.
    platform_.clock.Advance(50);
    pump.KillTimer(window.get(), 5);
    EXPECT_TRUE(Drain().empty());
    // A wait of 200 ms spans four periods of the killed timer; reaching the deadline shows that it
    // no longer wakes the pump.
    EXPECT_EQ(pump.WaitUntil(platform_.clock.NowMs() + 200), platform::MessagePump::WaitResult::kDeadline);
}

TEST_F(MessagePumpTest, AWindowThatGoesTakesItsMessagesAndTimersWithIt) {
    auto other = pump.CreateWindow({});
    // Keeps the address for use after the window is destroyed. The pump may compare this pointer
    // with its known windows but must not follow it.
    platform::Window* gone = other.get();
    pump.Post(gone, WM_USER, 0, 0);
    pump.SetTimer(gone, 1, 10);
    pump.SetCapture(gone);
    other.reset();
    EXPECT_EQ(pump.GetCapture(), nullptr);
    // Moves past the 10 ms timer, which would fire now if it had outlived its window.
    platform_.clock.Advance(100);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(pump.Dispatch(Message{gone, WM_USER, 0, 0, 0, 0}), 0);
}

TEST_F(MessagePumpTest, AsyncKeyStateSeesTapsBetweenReads) {
    Key(Kind::kKeyDown, 'Z');
    Key(Kind::kKeyUp, 'Z');
    Drain();
    // The key is up again, so the down bit is clear; the 1 records the tap until this read clears
    // it.
    EXPECT_EQ(pump.GetAsyncKeyState('Z'), 1);
    EXPECT_EQ(pump.GetAsyncKeyState('Z'), 0);
}

TEST_F(MessagePumpTest, TheAcceleratorTurnsAltEnterIntoItsCommand) {
    platform::AcceleratorTable table;
    // The entry asks for Alt and nothing more: with Ctrl or Shift held as well, the modifiers no
    // longer match and Enter stays an ordinary key.
    table.Add({FVIRTKEY | FALT, VK_RETURN, 10004});
    struct Case {
        const char* name;
        std::vector<uint8_t> held;
        bool translated;
    };
    const Case cases[] = {
        {"Alt+Enter", {VK_MENU}, true},
        {"Enter alone", {}, false},
        {"Ctrl+Alt+Enter", {VK_CONTROL, VK_MENU}, false},
        {"Shift+Alt+Enter", {VK_SHIFT, VK_MENU}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint8_t vk : c.held) Key(Kind::kKeyDown, vk);
        Key(Kind::kKeyDown, VK_RETURN);
        delivered.clear();
        const std::vector<Message> all = Drain();
        const Message* enter = nullptr;
        for (const Message& m : all) {
            // Both kinds are accepted because Alt+Enter arrives as WM_SYSKEYDOWN, while
            // Ctrl+Alt+Enter arrives as WM_KEYDOWN.
            if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && m.wParam == VK_RETURN) enter = &m;
        }
        ASSERT_NE(enter, nullptr);
        EXPECT_EQ(table.Translate(pump, *enter), c.translated);
        if (c.translated) {
            // Translate sends the command straight to the handler, so it is there without a
            // dispatch.
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_EQ(delivered[0].message, WM_COMMAND);
            // The low word is the command's number, and the 1 in the high word says it came from
            // an accelerator, not from a menu.
            EXPECT_EQ(delivered[0].wParam, MakeLong(10004, 1));
        } else {
            EXPECT_TRUE(delivered.empty());
        }
        // The cases share one pump, so each lets go of its keys; a modifier left down would count
        // in the next case.
        Key(Kind::kKeyUp, VK_RETURN);
        for (uint8_t vk : c.held) Key(Kind::kKeyUp, vk);
        Drain();
    }
    // Only key presses are translated.
    EXPECT_FALSE(table.Translate(pump, Message{window.get(), WM_KEYUP, VK_RETURN, 0, 0, platform::kModAlt}));
}

}  // namespace
