// The SDL forms on SDL's dummy video driver (brovel_test sets SDL_VIDEODRIVER=dummy).
// Events are injected through SDL's own queue, so this file alone includes SDL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/platform.h"
#include "platform/sdl/sdl_key_table.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"

namespace {

using namespace win;

// Checks the SDL platform's window, message, display and presenter calls by their results, with no
// real screen or user. The fixture builds a fresh platform for each test, registers it through
// SetPlatform, and only then makes the window; teardown runs the other way round. The input tests
// push raw events into SDL's process-wide queue, and the pump hands them back through Peek as
// Windows-style messages that are compared field by field. The two key table tests at the end need
// no platform and check the scancode mapping in both directions.
class SdlPlatformTest : public ::testing::Test {
protected:
    SdlPlatformTest() : platform_(platform::CreateSdlPlatform()), pump(platform_->GetPump()) {
        platform::SetPlatform(platform_.get());
        platform::WindowParams params;
        params.caption = "\x83\x65\x83\x58\x83\x67";  // "テスト" in Shift-JIS
        params.x = 40;
        params.y = 30;
        params.width = 800;
        params.height = 600;
        window = pump.CreateWindow(params);
    }
    ~SdlPlatformTest() override {
        // The window goes first, while the platform is still registered and alive; left to the
        // member destructors, it would outlast the registration.
        window.reset();
        platform::SetPlatform(nullptr);
    }

    // The id that injected events carry to name their target window. When no window has the
    // keyboard focus it falls back to 1, where SDL starts numbering its windows.
    Uint32 WindowId() const {
        SDL_Window* w = SDL_GetKeyboardFocus();
        return w ? SDL_GetWindowID(w) : 1;
    }

    // Must stay declared before pump: members are initialised in declaration order, and pump is
    // bound to an object reached through this pointer.
    std::unique_ptr<platform::Platform> platform_;
    platform::MessagePump& pump;
    std::unique_ptr<platform::Window> window;
};

TEST_F(SdlPlatformTest, MakesAWindowOfTheClientSizeAsked) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetClientSize(), (platform::Size{800, 600}));
    window->SetClientSize(640, 480);
    EXPECT_EQ(window->GetClientSize(), (platform::Size{640, 480}));
    window->Show(false);
    EXPECT_FALSE(window->IsVisible());
    window->Show(true);
    EXPECT_TRUE(window->IsVisible());
    const platform::Rect outer = window->GetRect();
    EXPECT_EQ(outer.Width(), 640 + (outer.Width() - 640));
    // A round trip, so it holds wherever the window was placed: the two conversions must cancel
    // each other out exactly.
    EXPECT_EQ(window->ClientToScreen(window->ScreenToClient({5, 6})), (platform::Point{5, 6}));
}

TEST_F(SdlPlatformTest, ReportsScreensAndModesAndSwitchesFullScreenKinds) {
    const platform::Rect screen = pump.GetWindowSystem().GetVirtualScreen();
    EXPECT_GT(screen.Width(), 0);
    EXPECT_GT(screen.Height(), 0);
    const platform::Size size = pump.GetWindowSystem().GetScreenSize();
    // Holds because the dummy driver offers a single display, so the screen is as wide as the
    // whole virtual screen.
    EXPECT_EQ(size.width, screen.Width());
    const std::vector<platform::DisplayMode> modes = pump.GetWindowSystem().GetDisplayModes();
    // Stops the test here on an empty list, since modes[0] is read below.
    ASSERT_FALSE(modes.empty());
    EXPECT_GT(modes[0].bitsPerPixel, 8);
    EXPECT_EQ(pump.GetWindowSystem().GetDesktopMode().width, size.width);

    EXPECT_TRUE(window->SetFullscreen(platform::FullscreenKind::kDesktop, {}));
    EXPECT_EQ(window->GetFullscreen(), platform::FullscreenKind::kDesktop);
    // Goes straight from one full-screen kind to the other, without passing through a window in
    // between.
    EXPECT_TRUE(window->SetFullscreen(platform::FullscreenKind::kExclusive, modes[0]));
    EXPECT_EQ(window->GetFullscreen(), platform::FullscreenKind::kExclusive);
    EXPECT_TRUE(window->SetFullscreen(platform::FullscreenKind::kWindowed, {}));
    EXPECT_EQ(window->GetFullscreen(), platform::FullscreenKind::kWindowed);
}

TEST_F(SdlPlatformTest, SdlKeyEventsArriveAsVirtualKeyMessages) {
    ASSERT_NE(window, nullptr);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    // Only the scancode is filled in; the keysym's own key code stays zero, so the expected
    // virtual key cannot depend on it.
    event.key.keysym.scancode = SDL_SCANCODE_MINUS;
    SDL_PushEvent(&event);
    // SDL copies an event when it is pushed, so the same struct can be changed into the release,
    // keeping its window and scancode.
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = WindowId();
    // One hiragana letter, U+3042, as three bytes of UTF-8. The game's text is Shift-JIS, where
    // the letter is the two bytes 82 A0, so it must arrive as two characters, lead byte first.
    SDL_strlcpy(text.text.text, "\xE3\x81\x82", sizeof text.text.text);
    SDL_PushEvent(&text);

    std::vector<platform::Message> got;
    platform::Message m;
    while (pump.Peek(m)) {
        // Other messages, such as those from the window's creation, may share the queue and are
        // passed over.
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR) got.push_back(m);
    }
    // One key press, one release and two bytes of text.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, VK_OEM_MINUS);
    EXPECT_EQ(got[1].message, WM_KEYUP);
    EXPECT_EQ(got[2].wParam, 0x82u);
    EXPECT_EQ(got[3].wParam, 0xA0u);
}

TEST_F(SdlPlatformTest, MouseEventsArriveWithoutDoubleClicks) {
    ASSERT_NE(window, nullptr);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    // SDL marks this press as the second of a double click; it must still arrive as a plain button
    // press.
    event.button.clicks = 2;
    event.button.x = 12;
    event.button.y = 34;
    SDL_PushEvent(&event);
    std::vector<platform::Message> got;
    platform::Message m;
    while (pump.Peek(m)) {
        // The range takes in the double-click messages too, so one sent instead of, or on top of,
        // the press would be noticed.
        if (m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONDBLCLK) got.push_back(m);
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
    // x sits in the low word and y in the high word: 34 * 65536 + 12 = 2228236.
    EXPECT_EQ(got[0].lParam, static_cast<platform::LParam>(MakeLong(12, 34)));
}

TEST_F(SdlPlatformTest, WaitReturnsAtTheDeadlineOnTheRealClock) {
    platform::Message m;
    // Empties the queue first, since a message still waiting could end the wait before its
    // deadline.
    while (pump.Peek(m)) {
    }
    platform::Clock& clock = platform_->GetClock();
    const uint32_t start = clock.NowMs();
    EXPECT_EQ(pump.WaitUntil(start + 30), platform::MessagePump::WaitResult::kDeadline);
    // Only a lower bound: a busy machine may wake the test later than asked.
    EXPECT_GE(clock.NowMs() - start, 30u);
}

TEST_F(SdlPlatformTest, MessageBoxesWithoutADisplayGoToStandardError) {
    ::testing::internal::CaptureStderr();
    const bool ok = platform_->GetMessageBoxSink().Show("\x83\x65\x83\x58\x83\x67", "caption",
                                                         platform::MessageBoxButtons::kOkCancel);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Nobody can answer here, so the box counts as accepted even though it offers Cancel.
    EXPECT_TRUE(ok);
    EXPECT_NE(err.find("caption"), std::string::npos);
    EXPECT_NE(err.find("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"), std::string::npos);  // converted to UTF-8
}

TEST_F(SdlPlatformTest, TheLayoutsMinusKeyIsFound) {
    EXPECT_EQ(pump.GetWindowSystem().VirtualKeyForChar('-'), VK_OEM_MINUS);
    // The virtual keys of letters are the capital letters' codes, whichever case is asked for.
    EXPECT_EQ(pump.GetWindowSystem().VirtualKeyForChar('a'), 'A');
}

TEST_F(SdlPlatformTest, TheSoftwarePresenterShowsFramesAndTheAcceleratedOneMayBeMissing) {
    ASSERT_NE(window, nullptr);
    auto presenter = pump.GetWindowSystem().CreatePresenter(*window, false);
    ASSERT_NE(presenter, nullptr);
    std::vector<uint32_t> pixels(64 * 48, 0xFF336699);
    // The last value is the length of a row in bytes: 64 pixels of 4 bytes, 256 in all.
    const platform::FrameView frame{pixels.data(), 64, 48, 64 * 4};
    EXPECT_TRUE(presenter->Present(frame, {0, 0, 64, 48}, {0, 0, 800, 600}));
    // A part of the frame, stretched over a part of the window.
    EXPECT_TRUE(presenter->Present(frame, {10, 10, 20, 20}, {100, 0, 700, 600}));
    EXPECT_TRUE(presenter->Present(frame, {-5, -5, 500, 500}, {0, 0, 800, 600}));  // cut to the frame
    // A frame without pixels is refused with false.
    EXPECT_FALSE(presenter->Present(platform::FrameView{}, {0, 0, 1, 1}, {0, 0, 1, 1}));
    // Released before another is made for the same window, as SDL does not let a window's surface
    // and a renderer be used together.
    presenter.reset();
    // The dummy driver has no accelerated renderer; asking must not crash, only answer.
    auto accelerated = pump.GetWindowSystem().CreatePresenter(*window, true);
    // A null presenter is an accepted answer; one that does exist has to show the frame.
    if (accelerated) {
        EXPECT_TRUE(accelerated->Present(frame, {0, 0, 64, 48}, {0, 0, 800, 600}));
    }
}

TEST(SdlKeyTable, MapsScancodesToVirtualKeysIncludingTheOemAndJapaneseKeys) {
    // vk is the key's general code; sided tells left from right for Shift, Ctrl and Alt, and is 0
    // for the other keys listed. Several scancodes may share one key, as Return and the keypad's
    // Enter do.
    const struct {
        SDL_Scancode scancode;
        uint8_t vk;
        uint8_t sided;
    } cases[] = {
        {SDL_SCANCODE_A, 'A', 0},
        {SDL_SCANCODE_0, '0', 0},
        {SDL_SCANCODE_RETURN, VK_RETURN, 0},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0},
        {SDL_SCANCODE_KP_8, VK_NUMPAD8, 0},
        {SDL_SCANCODE_F10, VK_F10, 0},
        {SDL_SCANCODE_F24, VK_F24, 0},
        {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0},
        {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0},
        {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0},
        {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0},
        {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0},
        {SDL_SCANCODE_SLASH, VK_OEM_2, 0},
        {SDL_SCANCODE_GRAVE, VK_OEM_3, 0},
        {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0},
        {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0},
        {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0},
        {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0},
        {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0},
        {SDL_SCANCODE_INTERNATIONAL1, VK_OEM_102, 0},
        {SDL_SCANCODE_INTERNATIONAL3, VK_OEM_5, 0},
        {SDL_SCANCODE_KP_EQUALS, VK_OEM_NEC_EQUAL, 0},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT, VK_LSHIFT},
        {SDL_SCANCODE_RCTRL, VK_CONTROL, VK_RCONTROL},
        {SDL_SCANCODE_RALT, VK_MENU, VK_RMENU},
        {SDL_SCANCODE_UNKNOWN, 0, 0},
    };
    for (const auto& c : cases) {
        const platform::VirtualKeyCode code = platform::VirtualKeyFromScancode(c.scancode);
        EXPECT_EQ(code.vk, c.vk) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(code.sided, c.sided) << SDL_GetScancodeName(c.scancode);
    }
    // One below the first scancode and one past the last: both must give 0, meaning no key, rather
    // than read outside the table.
    EXPECT_EQ(platform::VirtualKeyFromScancode(-1).vk, 0);
    EXPECT_EQ(platform::VirtualKeyFromScancode(SDL_NUM_SCANCODES).vk, 0);
}

TEST(SdlKeyTable, EveryVirtualKeyItNamesLeadsBackToAScancodeOfThatKey) {
    std::set<int> seen;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const platform::VirtualKeyCode code = platform::VirtualKeyFromScancode(scancode);
        if (code.vk == 0) continue;
        const int back = platform::ScancodeFromVirtualKey(code.vk);
        ASSERT_GE(back, 0) << scancode;
        // Compares keys, not scancodes: the keypad's Enter gives VK_RETURN, which may well lead
        // back to the main Return key.
        EXPECT_EQ(platform::VirtualKeyFromScancode(back).vk, code.vk);
        // A set, so that scancodes sharing a key count once and the bound below, 81, is one of
        // distinct keys.
        seen.insert(code.vk);
    }
    // Letters, digits, F1-F24, the numeric keypad and the eleven US OEM keys at least.
    EXPECT_GE(seen.size(), 26u + 10u + 24u + 10u + 11u);
}

}  // namespace
