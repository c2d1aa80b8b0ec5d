// Buttons driven by the scripted mouse and keys of the headless application.
#include "scene/widgets/glib_basic_button.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace {

using namespace widget_test;

// A button that logs its hooks and every frame's state word.
class LoggingButton : public GLibBasicButton {
public:
    LoggingButton(int32_t mode, bool triggerOnRelease) : GLibBasicButton(WidgetTest::Face(20, 10).Get(), mode, triggerOnRelease) {}

    void OnPress() override { log.push_back("press"); }
    void OnRelease(bool cancelled) override { log.push_back(cancelled ? "cancel" : "release"); }
    void OnStateChanged() override { log.push_back(IsOn() ? "on" : "off"); }
    void OnFocusIn() override { log.push_back("focus-in"); }
    void OnFocusOut() override { log.push_back("focus-out"); }
    void OnInput(int32_t flags, IGMouse* mouse, IGInput* input) override {
        GLibBasicButton::OnInput(flags, mouse, input);
        states.push_back(GetState());
    }

    // The frames whose state word has all the bits.
    int FramesWith(uint32_t bits) const {
        return int(std::count_if(states.begin(), states.end(), [bits](uint32_t s) { return (s & bits) == bits; }));
    }

    std::vector<std::string> log;
    std::vector<uint32_t> states;
};

using ButtonTest = WidgetTest;

struct PressCase {
    const char* name;
    int32_t mode;
    bool onRelease;
    std::function<void(ButtonTest&, LoggingButton&)> script;
    std::vector<std::string> log;  // the hooks called
    bool on;                       // at the end
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class ButtonPressTest : public WidgetTest, public ::testing::WithParamInterface<PressCase> {};

// The button lies at (100, 100), 20 x 10.
const PressCase kPressCases[] = {
        {"a click fires a push button as the press begins", kButtonPush, false,
         [](ButtonTest& t, LoggingButton&) {
             t.MoveTo(105, 105);
             t.MouseDown();
             t.MouseUp();
         },
         {"focus-in", "press", "on", "release"}, true},
        {"released outside, a press is cancelled and a fire-on-release button does not fire", kButtonPush, true,
         [](ButtonTest& t, LoggingButton&) {
             t.MoveTo(105, 105);
             t.MouseDown();
             t.MoveTo(300, 300);  // the locked focus stays with the button
             t.MouseUp();
         },
         {"focus-in", "press", "cancel"}, false},
        {"released on it, a fire-on-release button fires", kButtonPush, true,
         [](ButtonTest& t, LoggingButton&) {
             t.MoveTo(105, 105);
             t.MouseDown();
             t.MouseUp();
         },
         {"focus-in", "press", "release", "on"}, true},
        {"a click between two frames is one whole press", kButtonPush, true,
         [](ButtonTest& t, LoggingButton&) {
             t.MoveTo(105, 105);
             t.Click();
         },
         {"focus-in", "press", "release", "on"}, true},
        {"a lost mouse capture cancels", kButtonPush, true,
         [](ButtonTest& t, LoggingButton&) {
             t.MoveTo(105, 105);
             t.MouseDown();
             t.LoseCapture();
         },
         {"focus-in", "press", "cancel"}, false},
        {"decide presses and its release ends the press", kButtonToggle, true,
         [](ButtonTest& t, LoggingButton& b) {
             ASSERT_EQ(b.SetFocus(), kGOk);
             t.KeyDown(win::VK_RETURN);
             t.KeyUp(win::VK_RETURN);
         },
         {"focus-in", "press", "release", "on"}, true},
        {"cancel before decide is released cancels", kButtonPush, true,
         [](ButtonTest& t, LoggingButton& b) {
             ASSERT_EQ(b.SetFocus(), kGOk);
             t.KeyDown(win::VK_RETURN);
             t.KeyDown(win::VK_ESCAPE);
         },
         {"focus-in", "press", "cancel"}, false},
        {"a push button already on does not change", kButtonPush, false,
         [](ButtonTest& t, LoggingButton& b) {
             b.SetOn(true);
             t.MoveTo(105, 105);
             t.Click();
         },
         {"on", "focus-in", "press", "release"}, true},
        {"a toggle flips at each click", kButtonToggle, false,
         [](ButtonTest& t, LoggingButton&) {
             t.MoveTo(105, 105);
             t.Click();
             t.Click();
         },
         {"focus-in", "press", "on", "release", "press", "off", "release"}, false},
        {"a momentary press ends in the next frame and its on state lasts one frame", kButtonMomentary, false,
         [](ButtonTest& t, LoggingButton&) {
             t.MoveTo(105, 105);
             t.MouseDown();
             t.MouseUp();
         },
         {"focus-in", "press", "on", "release"}, false},
};

TEST_P(ButtonPressTest, EndsReleasedOrCancelledWithItsEdgesInTheStateWord) {
    const PressCase& c = GetParam();
    Play([&] {
        ref_ptr<LoggingButton> b = Attach(new LoggingButton(c.mode, c.onRelease), 100, 100);
        const FocusLinks links;
        ASSERT_EQ(b->SetFocusLinks(&links), kGOk);
        Step(2);
        c.script(*this, *b);
        Step(2);
        EXPECT_EQ(b->log, c.log);
        EXPECT_EQ(b->IsOn(), c.on);
        // Every press ended, and took its focus lock with it.
        EXPECT_EQ(b->GetState() & kButtonHeld, 0u);
        EXPECT_EQ(Root()->GetFocusLock(), nullptr);
        auto logged = [&c](const char* hook) { return int(std::count(c.log.begin(), c.log.end(), hook)); };
        EXPECT_EQ(b->FramesWith(kButtonPressBegan), logged("press"));
        EXPECT_EQ(b->FramesWith(kButtonPressEnded), logged("release") + logged("cancel"));
        EXPECT_EQ(b->FramesWith(kButtonPressEnded | kButtonPressCancelled), logged("cancel"));
        // Each change of the on state shows once, also one made by SetOn; the momentary
        // button's silent return to off is none.
        EXPECT_EQ(b->FramesWith(kButtonChanged), logged("on") + logged("off"));
        if (c.mode == kButtonMomentary) {
            EXPECT_EQ(b->FramesWith(kButtonOn), 1);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Scripts, ButtonPressTest, ::testing::ValuesIn(kPressCases),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return TestName(info.param.name); });

TEST_F(ButtonTest, ThePartsShowOnOffFocusAndDisableFromTheStateWord) {
    Play([&] {
        ref_ptr<GLibBasicButton> b = Attach(new GLibBasicButton(Face(20, 10).Get(), kButtonToggle, true), 100, 100);
        EXPECT_EQ(b->GetSize(), (GSize{20, 10}));  // the face's size
        auto shown = [&] {
            Step(2);  // the part state set in one frame's input pass is drawn in the next
            return At(110, 105);
        };
        EXPECT_EQ(shown(), kOff);
        MoveTo(110, 105);
        EXPECT_EQ(shown(), kOffFocus);
        MouseDown();
        EXPECT_EQ(shown(), kOnFocus);  // held down: "on" even while off
        EXPECT_FALSE(b->IsOn());
        MouseUp();
        EXPECT_TRUE(b->IsOn());
        EXPECT_EQ(shown(), kOnFocus);
        // Disabled, it loses nothing it holds but shows "|disable" in place of "|focus".
        ASSERT_EQ(b->Enable(false), kGOk);
        EXPECT_EQ(shown(), kDisableOn);
        b->SetOn(false);
        EXPECT_EQ(shown(), kDisable);
        EXPECT_EQ(b->GetParts()->HasState("disable"), true);
    });
}

TEST_F(ButtonTest, ADisabledOrLockedButtonTakesNoFocusAndStartsNoPress) {
    Play([&] {
        ref_ptr<GLibBasicButton> b = Attach(new GLibBasicButton(Face(20, 10).Get(), kButtonPush, false), 100, 100);
        const FocusLinks links;
        ASSERT_EQ(b->SetFocusLinks(&links), kGOk);
        ASSERT_EQ(b->Enable(false), kGOk);
        Step(2);
        MoveTo(110, 105);
        EXPECT_EQ(Root()->GetFocus(), nullptr);
        EXPECT_NE(b->GetState() & kButtonDisabled, 0u);
        // Focused while enabled, then locked: neither decide nor a click presses it.
        ASSERT_EQ(b->Enable(true), kGOk);
        Step(2);
        ASSERT_EQ(b->SetFocus(), kGOk);
        ASSERT_TRUE(b->HasFocus());
        ASSERT_EQ(b->LockInput(true), kGOk);
        Step(2);
        Tap(win::VK_RETURN);
        Click();
        EXPECT_FALSE(b->IsOn());
        EXPECT_NE(b->GetState() & kButtonLocked, 0u);
        ASSERT_EQ(b->LockInput(false), kGOk);
        Tap(win::VK_RETURN);
        EXPECT_TRUE(b->IsOn());
    });
}

TEST_F(ButtonTest, AnInvalidModeIsKeptReportedAtEveryFrameAndFiringAndNeverTurnsOn) {
    Play([&] {
        ref_ptr<LoggingButton> b = Attach(new LoggingButton(3, false), 100, 100);
        int32_t mode = -1;
        ASSERT_EQ(b->GetMode(&mode, nullptr), kGOk);
        EXPECT_EQ(mode, 3);
        MoveTo(110, 105);
        Click();
        Step(2);
        // One report for each input pass, and one for the click's firing.
        EXPECT_EQ(h.boxes.size(), b->states.size() + 1);
        EXPECT_EQ(b->log, (std::vector<std::string>{"focus-in", "press", "release"}));
        EXPECT_FALSE(b->IsOn());
        EXPECT_EQ(b->FramesWith(kButtonChanged), 0);
        // Set on by its owner, it shows on, still without a change bit.
        b->SetOn(true);
        Step(1);
        EXPECT_NE(b->GetState() & kButtonOn, 0u);
        EXPECT_EQ(b->FramesWith(kButtonChanged), 0);
        // A valid mode set later ends the reports.
        ASSERT_EQ(b->SetMode(kButtonToggle, false), kGOk);
        const size_t reports = h.boxes.size();
        Step(2);
        EXPECT_EQ(h.boxes.size(), reports);
    });
}

// A 3 x 3 grid of buttons 30 pixels apart, each with links that search in their
// direction; the middle one's up link names the bottom-right button directly and its
// down link is 0.
TEST_F(ButtonTest, TheDirectionKeysMoveTheFocusAcrossAGridOfButtons) {
    Play([&] {
        std::vector<ref_ptr<GLibBasicButton>> grid;
        for (int i = 0; i < 9; ++i) {
            grid.push_back(Attach(new GLibBasicButton(Face(20, 10).Get(), kButtonPush, false), 100.0f + 30 * (i % 3),
                                  100.0f + 30 * (i / 3), i));
            const FocusLinks links;
            ASSERT_EQ(grid.back()->SetFocusLinks(&links), kGOk);
        }
        FocusLinks middle;
        middle.up = FocusLink::To(grid[8].Get());
        middle.down = FocusLink::kNone;
        ASSERT_EQ(grid[4]->SetFocusLinks(&middle), kGOk);
        ASSERT_EQ(grid[7]->Enable(false), kGOk);
        Step(2);
        auto focused = [&]() -> int {
            for (int i = 0; i < 9; ++i) {
                if (grid[i]->HasFocus()) return i;
            }
            return -1;
        };
        const struct {
            uint8_t key;
            int expected;
        } moves[] = {
            {win::VK_RIGHT, 0},  // nothing focused: the one nearest the top-left
            {win::VK_RIGHT, 1}, {win::VK_RIGHT, 2}, {win::VK_DOWN, 5}, {win::VK_LEFT, 4},
            {win::VK_DOWN, 4},   // a link of 0 keeps the focus
            {win::VK_UP, 8},     // a named link jumps
            {win::VK_LEFT, 6},   // the disabled button between is passed over
            {win::VK_UP, 3},
        };
        for (const auto& move : moves) {
            Tap(move.key);
            EXPECT_EQ(focused(), move.expected);
        }
        // The focused button shows its focus cell, the others their plain one.
        Step(2);
        EXPECT_EQ(At(105, 135), kOffFocus);
        EXPECT_EQ(At(105, 105), kOff);
        EXPECT_EQ(At(135, 165), kDisable);
        // Decide presses the focused button only.
        Tap(win::VK_RETURN);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(grid[i]->IsOn(), i == 3) << i;
        // A linked button that leaves the tree is no longer found.
        ASSERT_EQ(grid[4]->SetFocus(), kGOk);
        ASSERT_EQ(grid[8]->Detach(), kGOk);
        grid[8].Release();
        Step(2);
        Tap(win::VK_UP);
        EXPECT_EQ(focused(), 4);
    });
}

}  // namespace
