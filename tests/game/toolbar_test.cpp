// The toolbar slides in at the screen's edge, its buttons and function keys post their
// requests or write the settings, and its small windows follow auto-play and the history.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/toolbar/avg_tool_bar.h"
#include "scenario/cdb_read.h"
#include "game_ui_fixture.h"
#include "test_player.h"
#include "toolbar_pictures.h"

namespace game_ui_test {
namespace {

// Holds one player and one toolbar for the length of a test. Start builds both and may be called
// again to change the settings; Finish takes them down while the application still runs, so it
// comes last in the body given to Play. The helpers between them need a toolbar that Start has
// made.
class ToolbarTest : public GameUiTest {
public:
    // A toolbar under the root job with the settings given, the pointer in the middle of
    // the screen.
    void Start(const char* position = "bottom", const char* fix = "free") {
        for (const PictureRecipe& recipe : ToolbarPictures()) PutPicture(recipe.name, Picture(recipe).Get());
        // From the second call on, an earlier player is still there. No frame runs between its
        // Uninit and the Detach of the old bar below, so that bar is not stepped with a player
        // that has ended.
        if (player) {
            ASSERT_EQ(player->Uninit(), kGOk);
        }
        player = NewPlayer();
        IGCDBNode* global = player->GetGlobalCDB();
        // With null the setting stays unwritten. As each call makes a new player, no value from an
        // earlier case is left, and the toolbar has to fall back on its own default.
        if (position) {
            ASSERT_EQ(global->GetStringData("/config/screen/toolbar_position")->SetString(position), kGOk);
        }
        ASSERT_EQ(global->GetStringData("/config/screen/toolbar_fix")->SetString(fix), kGOk);
        // Auto-play and skipping are enabled here because the request table expects "autoplay" and
        // "skip_to_menu" to be posted.
        ASSERT_EQ(player->GetSystemCDB()->GetLongData("avg/auto_play/enable")->SetValue(1), kGOk);
        ASSERT_EQ(player->GetSystemCDB()->GetLongData("avg/skip_to_menu/enable")->SetValue(1), kGOk);
        if (bar) {
            ASSERT_EQ(bar->Detach(), kGOk);
        }
        bar = ref_ptr<AvgToolBar>(new AvgToolBar(player.Get()));
        ASSERT_EQ(Root()->AddChild(bar.Get(), 40000), kGOk);
        // The pointer rests 256 pixels from either edge's bar: 556 - 300 at the bottom and 300 -
        // 44 at the top. An unpinned toolbar therefore starts hidden, and whatever shows it later
        // is the test's own doing.
        h.MoveMouse(400, 300);
        Step(2);
    }
    // The toolbar goes first because it was built on the player's plain pointer; a frame passes
    // without it before the player is uninitialised. Either pointer may be null, as when Start
    // failed half-way.
    void Finish() {
        if (bar) (void)bar->Detach();  // teardown
        bar.Release();
        Step();
        if (player) (void)player->Uninit();  // teardown
        player.Release();
    }
    // Steps whole frames until the application's clock has passed the time, so it can overrun by
    // part of a frame. That is why the callers add 10 to 40 ms to a slide's length and do not
    // check at its exact end.
    void Wait(int32_t ms) {
        const uint32_t until = app_->GetCounter()->GetTime() + uint32_t(ms);
        while (app_->GetCounter()->GetTime() < until) Step();
    }
    GPoint BarPos() { return GPoint{int32_t(bar->GetPos().x), int32_t(bar->GetPos().y)}; }
    // The middle of a zooming button on the screen: its matrix keeps its place out of its
    // world position, so it is placed from its parent's.
    static GPoint ButtonCentre(GLibSprite* button) {
        // The cast relies on the button's parent being a sprite, which holds for the toolbar and
        // its small windows.
        const GLibDrawState* parent = static_cast<GLibSprite*>(button->GetParent())->GetWorld();
        const GSize size = button->GetSize();
        // For example, a parent at (0, 556) with a 44 x 34 button at (10, 5) gives (10 + 22, 556 +
        // 5 + 17) = (32, 578).
        return GPoint{int32_t(parent->x + button->GetPos().x) + size.width / 2,
                      int32_t(parent->y + button->GetPos().y) + size.height / 2};
    }
    // The centre is taken once, before the pointer moves, so the bar or window must be at rest: a
    // sliding one would carry the button away from the point. The waits let the button notice the
    // pointer before the press, and let the click take effect before the caller checks it.
    void Click(GLibSprite* button) {
        const GPoint p = ButtonCentre(button);
        h.MoveMouse(p.x, p.y);
        Wait(20);
        ClickAt(p.x, p.y);
        Wait(60);
    }
    std::string Pending() {
        // A null request becomes "", which the tables use for "nothing posted"; a std::string must
        // not be built from null.
        const char* request = player->GetPendingRequest();
        return request ? request : "";
    }
    int32_t Global(const char* path) { return player->GetGlobalCDB()->GetLongData(path)->GetValue(); }
    // Items written "sys:path", "local:path", "global:path" or "flag:name", apart by spaces.
    void SetItems(const char* items, int32_t value) {
        // Null items give an empty stream, so the loop does not run and nothing is written.
        std::istringstream words(items ? items : "");
        for (std::string item; words >> item;) {
            // Splits at the first colon: "sys:avg/auto_play/state" gives the kind "sys" and the
            // path "avg/auto_play/state". The path points into the word, so it is good only until
            // the next word is read.
            const size_t colon = item.find(':');
            const std::string kind = item.substr(0, colon);
            const char* path = item.c_str() + colon + 1;
            if (kind == "flag") {
                ASSERT_EQ(player->SetFlag(path, value), kGOk);
            } else if (kind == "sys") {
                ASSERT_EQ(player->GetSystemCDB()->GetLongData(path)->SetValue(value), kGOk);
            } else if (kind == "local") {
                ASSERT_EQ(player->GetLocalCDB()->GetLongData(path)->SetValue(value), kGOk);
            } else if (kind == "global") {
                ASSERT_EQ(player->GetGlobalCDB()->GetLongData(path)->SetValue(value), kGOk);
            }
        }
    }

    ref_ptr<GLibScenario> player;
    ref_ptr<AvgToolBar> bar;
};

TEST_F(ToolbarTest, TheToolbarSlidesInAtItsEdgeWhileThePointerIsNearAndOutHalfASecondAfterItLeft) {
    struct Case {
        const char* position;  // null: unset
        bool top;
    };
    // Only the lower-case "up" and "top" put the bar at the top edge. "Up" and the unknown "left"
    // end at the bottom, just as an unset position does.
    const Case cases[] = {{nullptr, false}, {"bottom", false}, {"Up", false}, {"left", false}, {"up", true},
                          {"top", true}};
    Play([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.position ? c.position : "unset");
            Start(c.position);
            const GRect edge = c.top ? kToolbarTop : kToolbarBottom;
            EXPECT_EQ(bar->IsAtBottom(), !c.top);
            EXPECT_EQ(bar->GetShowState(), AvgToolBar::kHidden);
            // Hidden means wholly off the 600-pixel screen: a bar 44 high rests at -44 above it or
            // at 600 below it.
            EXPECT_EQ(BarPos().y, c.top ? -44 : 600);
            h.MoveMouse(400, (edge.top + edge.bottom) / 2);
            Step(3);
            EXPECT_EQ(bar->GetShowState(), AvgToolBar::kSlidingIn);
            Wait(AvgToolBar::kSlideInMs + 10);
            EXPECT_EQ(bar->GetShowState(), AvgToolBar::kShown);
            EXPECT_EQ(BarPos().y, edge.top);
            // Still near within 20 pixels: it stays.
            h.MoveMouse(400, c.top ? edge.bottom + 20 : edge.top - 20);
            // Waiting longer than the hide delay shows that the delay does not run at this
            // distance, with the pointer at 536 for the bottom bar or 64 for the top one.
            Wait(AvgToolBar::kHideDelayMs + 100);
            EXPECT_EQ(bar->GetShowState(), AvgToolBar::kShown);
            h.MoveMouse(400, 300);
            // The delay is checked from both sides: 20 ms before its end the bar still stands, and
            // after 40 ms more, about 20 ms past the end, it is sliding out.
            Wait(AvgToolBar::kHideDelayMs - 20);
            EXPECT_EQ(bar->GetShowState(), AvgToolBar::kShown);
            Wait(40);
            EXPECT_EQ(bar->GetShowState(), AvgToolBar::kSlidingOut);
            Wait(AvgToolBar::kSlideOutMs + 10);
            EXPECT_EQ(bar->GetShowState(), AvgToolBar::kHidden);
            EXPECT_EQ(BarPos().y, c.top ? -44 : 600);
        }
        Finish();
    });
}

TEST_F(ToolbarTest, ThePointerStartsTheSlideFromTenPixelsAwayAndAPinnedToolbarShowsItself) {
    Play([&] {
        // The bottom bar begins at 556, so 546 is exactly ten pixels away and starts the slide,
        // while 545 is one too far. This reach is shorter than the 20 pixels that keep a shown bar
        // in place, so a pointer between the two neither calls the bar nor sends it away.
        for (const auto& [y, slides] : {std::pair{546, true}, std::pair{545, false}}) {
            SCOPED_TRACE(y);
            Start();
            h.MoveMouse(400, y);
            Step(3);
            EXPECT_EQ(bar->GetShowState() == AvgToolBar::kSlidingIn, slides);
        }
        Start("bottom", "fix");
        Wait(AvgToolBar::kSlideInMs + 20);
        EXPECT_EQ(bar->GetShowState(), AvgToolBar::kShown);
        // The pointer is still where Start left it, far from the edge, so after twice the hide
        // delay only the pin can be holding the bar.
        Wait(AvgToolBar::kHideDelayMs * 2);
        EXPECT_EQ(bar->GetShowState(), AvgToolBar::kShown);
        // Requests switched off hide even a pinned toolbar, until they are on again.
        ASSERT_EQ(player->SetRequestsEnabled(false), kGOk);
        Wait(AvgToolBar::kSlideOutMs + 20);
        EXPECT_EQ(bar->GetShowState(), AvgToolBar::kHidden);
        ASSERT_EQ(player->SetRequestsEnabled(true), kGOk);
        Wait(AvgToolBar::kSlideInMs + 20);
        EXPECT_EQ(bar->GetShowState(), AvgToolBar::kShown);
        // Unpinning writes the setting.
        Click(bar->GetButton(AvgToolBar::kPin));
        // The bar was started with "fix", so one click on the pin must turn the stored setting to
        // "free".
        EXPECT_EQ(FindCDBString(player->GetGlobalCDB(), "/config/screen/toolbar_fix"), "free");
        Finish();
    });
}

TEST_F(ToolbarTest, TheButtonsAndFunctionKeysPostTheirRequestsWhileTheyAreEnabled) {
    struct Case {
        const char* name;
        int32_t button;
        uint8_t key;  // 0: a click on the button
        const char* local;  // local, system or global items set to 1 first, or flags, apart by spaces
        const char* request;  // "" when nothing is posted
    };
    // The rows share one player and one toolbar and run in this order, so each has to leave its
    // items at 0 for the next. The first quick load relies on "qsaved" not being set yet.
    const Case cases[] = {
        {"system menu", AvgToolBar::kSystem, 0, nullptr, "system"},
        {"save", AvgToolBar::kSave, 0, nullptr, "save"},
        {"load by F6", AvgToolBar::kLoad, win::VK_F1 + 5, nullptr, "load"},
        {"quick load before any quick save", AvgToolBar::kQuickLoad, 0, nullptr, ""},
        {"quick save", AvgToolBar::kQuickSave, 0, nullptr, "qsave"},
        {"quick load once a quick save was written", AvgToolBar::kQuickLoad, 0, "global:/tarvenqol/system/qsaved", "qload"},
        {"quick save by F7", AvgToolBar::kQuickSave, win::VK_F1 + 6, nullptr, "qsave"},
        {"history", AvgToolBar::kHistory, 0, nullptr, "history"},
        {"stop without auto-play", AvgToolBar::kStop, 0, nullptr, ""},
        {"stop while auto-play runs", AvgToolBar::kStop, 0, "sys:avg/auto_play/state", "autoplay_end"},
        {"stop while skipping to the next choice", AvgToolBar::kStop, 0, "sys:avg/skip_to_menu/state",
         "skip_to_menu_end"},
        // Both posted, the skip's last: it replaces the other as the one pending.
        {"stop while auto-play runs and skipping", AvgToolBar::kStop, 0,
         "sys:avg/auto_play/state sys:avg/skip_to_menu/state", "skip_to_menu_end"},
        {"auto-play", AvgToolBar::kAutoplay, 0, nullptr, "autoplay"},
        {"auto-play while it runs", AvgToolBar::kAutoplay, 0, "sys:avg/auto_play/state", ""},
        {"skip by F12", AvgToolBar::kSkip, win::VK_F1 + 11, nullptr, "skip_to_menu"},
        {"save in a replay", AvgToolBar::kSave, 0, "flag:%memory%", ""},
        {"quick save by F7 in a replay", AvgToolBar::kQuickSave, win::VK_F1 + 6, "flag:%memory%", ""},
        {"system menu while the history shows", AvgToolBar::kSystem, 0, "local:/system/history/active", ""},
    };
    Play([&] {
        // Pinned, the bar stays in place although the pointer goes back to the middle before each
        // row.
        Start("bottom", "fix");
        Wait(AvgToolBar::kSlideInMs + 20);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A pending request alone ends skipping to the next choice.
            ASSERT_EQ(player->ClearPendingRequest(), kGOk);
            SetItems(c.local, 1);
            h.MoveMouse(400, 300);
            // Two frames let the toolbar take in the changed items and the pointer's absence
            // before the key or click arrives.
            Step(2);
            if (c.key) {
                Key(c.key);
                Step(4);
            } else {
                Click(bar->GetButton(c.button));
            }
            EXPECT_EQ(Pending(), c.request);
            // Checked for key rows too: whether its request was posted or refused, the row's
            // button must not stay pressed in.
            EXPECT_TRUE(bar->GetButton(c.button)->IsOff());
            SetItems(c.local, 0);
        }
        // Only the quick save itself marks "qsaved", once its file is written: the button does not.
        EXPECT_EQ(Global("/tarvenqol/system/qsaved"), 0);
        Finish();
    });
}

TEST_F(ToolbarTest, TheVolumeButtonsStepTheMasterVolumeAndBringTheSoundBack) {
    struct Case {
        int32_t master, mute, button, master_after;
    };
    // The volume runs from -10 to 0 and a step at either end leaves it there. A muted volume steps
    // from the stored value and not from the thumb's -10: -4 goes down to -5 or up to -3.
    const Case cases[] = {{-10, 0, AvgToolBar::kVolumeDown, -10}, {0, 0, AvgToolBar::kVolumeUp, 0},
                          {-5, 0, AvgToolBar::kVolumeUp, -4},    {-4, 1, AvgToolBar::kVolumeDown, -5},
                          {-4, 1, AvgToolBar::kVolumeUp, -3}};
    Play([&] {
        Start("bottom", "fix");
        Wait(AvgToolBar::kSlideInMs + 20);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.master << " muted " << c.mute << " button " << c.button);
            ASSERT_EQ(player->GetGlobalCDB()->GetLongData("config/volume/master")->SetValue(c.master), kGOk);
            ASSERT_EQ(player->GetGlobalCDB()->GetLongData("config/volume/mute")->SetValue(c.mute), kGOk);
            Step(2);
            // Muted and untouched, the thumb shows the lowest volume.
            EXPECT_EQ(bar->GetSlider()->GetIntValueX(), c.mute ? -10 : c.master);
            // The sound button is on while sound is heard, so it is the reverse of the mute
            // setting.
            EXPECT_EQ(bar->GetButton(AvgToolBar::kSound)->IsOn(), c.mute == 0);
            Click(bar->GetButton(c.button));
            EXPECT_EQ(Global("config/volume/master"), c.master_after);
            // A step also clears the mute, and from then on the slider shows the real volume
            // again.
            EXPECT_EQ(Global("config/volume/mute"), 0);
            EXPECT_EQ(bar->GetSlider()->GetIntValueX(), c.master_after);
        }
        // The sound button mutes and unmutes.
        Click(bar->GetButton(AvgToolBar::kSound));
        // The last row left the sound on, so the first click must mute and the second must undo
        // it.
        EXPECT_EQ(Global("config/volume/mute"), 1);
        Click(bar->GetButton(AvgToolBar::kSound));
        EXPECT_EQ(Global("config/volume/mute"), 0);
        Finish();
    });
}

// The auto-play state in the system database drives the window: writing 1 opens it and writing 0
// closes it. The test writes the state itself, as no story is running here to do so.
TEST_F(ToolbarTest, TheAutoplayWindowSlidesInWhileAutoplayRunsAndItsStopButtonEndsIt) {
    Play([&] {
        Start();
        IGCDBDataLong* state = player->GetSystemCDB()->GetLongData("avg/auto_play/state");
        ASSERT_EQ(state->SetValue(1), kGOk);
        Step(3);
        AvgAutoplayWin* window = bar->GetAutoplayWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->HasParent());
        // The command names the slide in progress and is empty once the window has come to rest.
        // While opening, the window is still to the right of its final place.
        EXPECT_EQ(window->GetCommand(), "open");
        EXPECT_GT(window->GetPos().x, window->GetOffsetX());
        Wait(ToolbarSideWindow::kSlideMs + 20);
        EXPECT_TRUE(window->GetCommand().empty());
        // The offsets are relative to the bar and not to the screen: 612 - 0 = 612 across and 488
        // - 556 = -68 down, which puts the window above the bar.
        EXPECT_EQ(window->GetOffsetX(), float(kAutoWindowRect.left - kToolbarBottom.left));
        EXPECT_EQ(window->GetOffsetY(), float(kAutoWindowRect.top - kToolbarBottom.top));
        EXPECT_EQ(window->GetPos().x, window->GetOffsetX());
        // The toolbar is hidden, so the window is seen only once it slides in; its buttons
        // still work.
        Click(bar->GetButton(AvgToolBar::kSystem));
        h.MoveMouse(400, 570);
        Wait(AvgToolBar::kSlideInMs + 20);
        // Drops whatever the click on the system button posted, so that the empty request checked
        // below speaks for the window's button alone.
        ASSERT_EQ(player->ClearPendingRequest(), kGOk);
        // Outside a run there is no page to end: nothing happens.
        Click(window->GetButton(AvgAutoplayWin::kNext));
        EXPECT_EQ(Pending(), "");
        EXPECT_TRUE(window->GetButton(AvgAutoplayWin::kNext)->IsOff());
        Click(window->GetButton(AvgAutoplayWin::kStop));
        EXPECT_EQ(Pending(), "autoplay_end");
        // The stop button only posts its request; the window closes when the state falls to 0,
        // which the test does in place of the request's handler.
        ASSERT_EQ(state->SetValue(0), kGOk);
        Step(2);
        EXPECT_EQ(window->GetCommand(), "close");
        Wait(ToolbarSideWindow::kSlideMs + 20);
        // The plain pointer is used after the window has left its parent, so the toolbar has to
        // keep the window alive while it is closed. The check after reopening confirms that the
        // same object comes back.
        EXPECT_FALSE(window->HasParent());
        EXPECT_FALSE(window->IsVisible());
        // And it comes back the next time.
        ASSERT_EQ(state->SetValue(1), kGOk);
        Wait(ToolbarSideWindow::kSlideMs + 40);
        EXPECT_TRUE(window->HasParent());
        EXPECT_TRUE(window->IsVisible());
        EXPECT_EQ(bar->GetAutoplayWindow(), window);
        Finish();
    });
}

// The history screen and this window talk through the local database: "active" shows the window,
// the "enable" entries switch its buttons, and a click leaves a 1 under "input" for the screen to
// read. No request is involved.
TEST_F(ToolbarTest, TheHistoryWindowPassesItsButtonsToTheHistoryScreenAndEnablesThemAsItSays) {
    Play([&] {
        Start("bottom", "fix");
        IGCDBNode* local = player->GetLocalCDB();
        ASSERT_EQ(local->GetLongData("/system/history/active")->SetValue(1), kGOk);
        ASSERT_EQ(local->GetLongData("/system/history/enable/prev")->SetValue(1), kGOk);
        ASSERT_EQ(local->GetLongData("/system/history/enable/next")->SetValue(0), kGOk);
        Wait(ToolbarSideWindow::kSlideMs + 40);
        AvgHistoryWin* window = bar->GetHistoryWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsVisible());
        EXPECT_TRUE(window->GetButton(AvgHistoryWin::kPrev)->IsEnabled());
        // Nothing was written for the stop button either, yet it is enabled: it does not depend on
        // an entry as the play button does.
        EXPECT_TRUE(window->GetButton(AvgHistoryWin::kStop)->IsEnabled());
        // Never written: disabled.
        EXPECT_FALSE(window->GetButton(AvgHistoryWin::kPlay)->IsEnabled());
        EXPECT_FALSE(window->GetButton(AvgHistoryWin::kNext)->IsEnabled());
        // While the history is active the toolbar's own system button is disabled; it must come
        // back once "active" is 0.
        EXPECT_FALSE(bar->GetButton(AvgToolBar::kSystem)->IsEnabled());
        Click(window->GetButton(AvgHistoryWin::kPrev));
        EXPECT_EQ(FindCDBLong(local, "/system/history/input/prev"), 1);
        // Each button writes its own entry only, so the stop entry stays 0 until its button is
        // clicked.
        EXPECT_EQ(FindCDBLong(local, "/system/history/input/stop"), 0);
        Click(window->GetButton(AvgHistoryWin::kStop));
        EXPECT_EQ(FindCDBLong(local, "/system/history/input/stop"), 1);
        ASSERT_EQ(local->GetLongData("/system/history/active")->SetValue(0), kGOk);
        Wait(ToolbarSideWindow::kSlideMs + 40);
        EXPECT_FALSE(window->HasParent());
        EXPECT_TRUE(bar->GetButton(AvgToolBar::kSystem)->IsEnabled());
        Finish();
    });
}

TEST_F(ToolbarTest, ATipShowsAboveThePointerForAToolbarButtonFromTheSecondFrame) {
    struct Case {
        const char* tip;
        bool shown;
    };
    // The text must be "toolbar:" and a number from 0 to 12, as the picture holds 13 tips. Reading
    // stops at the first character that is no digit, so "7x" counts, and a missing number still
    // gives a tip. 13 and -1 fall outside, and without the colon or with another word nothing
    // shows.
    const Case cases[] = {{"toolbar:7x", true}, {"toolbar:", true},   {"toolbar:13", false},
                          {"toolbar:-1", false}, {"toolbar", false}, {"tool:3", false}};
    Play([&] {
        Start("bottom", "fix");
        Wait(AvgToolBar::kSlideInMs + 20);
        GLibBasicButton* button = bar->GetButton(AvgToolBar::kSave);
        GLibSpriteBg* tip = bar->GetTips()->GetTipSprite();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tip);
            h.MoveMouse(400, 300);
            // With the pointer away the tip of the row before must vanish, or the next row could
            // pass on a tip left standing.
            Step(3);
            EXPECT_FALSE(tip->IsVisible());
            ASSERT_EQ(button->SetTip(c.tip), kGOk);
            const GPoint p = ButtonCentre(button);
            h.MoveMouse(p.x, p.y);
            Step(2);
            ASSERT_TRUE(button->HasFocus());
            Step(2);
            EXPECT_EQ(tip->IsVisible(), c.shown);
            if (c.shown) {
                EXPECT_EQ(int32_t(tip->GetPos().x), p.x);
                // The tip's lower edge touches the pointer's height: with the pointer at 578 the
                // 20-pixel tip begins at 558.
                EXPECT_EQ(int32_t(tip->GetPos().y), p.y - kTipHeight);
            }
        }
        // Kept on the screen at the right edge.
        GLibBasicButton* pin = bar->GetButton(AvgToolBar::kPin);
        // Near the right end of the last button, which spans 746 to 790. A 100-pixel tip starting
        // at 789 would reach 889, so it is moved left to 700 to fit the 800-pixel screen.
        h.MoveMouse(789, 580);
        Step(4);
        ASSERT_TRUE(pin->HasFocus());
        EXPECT_TRUE(tip->IsVisible());
        EXPECT_EQ(int32_t(tip->GetPos().x), 800 - kTipWidth);
        Finish();
    });
}

TEST_F(ToolbarTest, AButtonGrowsWhileItHasTheFocusAndShrinksBackWhenItLosesIt) {
    Play([&] {
        Start("bottom", "fix");
        Wait(AvgToolBar::kSlideInMs + 20);
        auto* button = static_cast<AvgToolBarButton*>(bar->GetButton(AvgToolBar::kHistory));
        EXPECT_EQ(button->GetScale(), 1.0f);
        const GPoint p = ButtonCentre(button);
        h.MoveMouse(p.x, p.y);
        Wait(AvgToolBarButton::kGrowMs + 30);
        EXPECT_EQ(button->GetScale(), AvgToolBarButton::kGrownScale);
        h.MoveMouse(400, 300);
        // Looks in the middle of the shrinking, where the scale must lie strictly between both
        // ends; a button that jumped straight back would fail here.
        Wait(30);
        EXPECT_GT(button->GetScale(), 1.0f);
        EXPECT_LT(button->GetScale(), AvgToolBarButton::kGrownScale);
        // Together with the 30 ms already passed this exceeds the shrinking time, so the scale
        // must be exactly 1 again.
        Wait(AvgToolBarButton::kShrinkMs);
        EXPECT_EQ(button->GetScale(), 1.0f);
        Finish();
    });
}

}  // namespace
}  // namespace game_ui_test
