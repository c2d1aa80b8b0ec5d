// The configuration screen, driven by clicks and keys in the headless application.
#include "screens/config/run_config_screen.h"

#include "ui/menus/avg_common_menu2.h"
#include "platform/virtual_keys.h"
#include "runtime/glib_app_manager.h"
#include "runtime/ig_app.h"
#include "screens/config/avg_config_page_screen.h"
#include "screens/config/avg_config_page_volume.h"
#include "tests/screens/config_screen_fixture.h"

namespace config_screen_test {
namespace {

constexpr const char* kTextSpeed = "/config/screen/text_speed";
constexpr const char* kSeVolume = "/config/volume/se";
// Rows count from 0 on each page, and RowPart takes part row * 2 + 1, so row 1 is part 3, just
// after its caption at part 2.
constexpr int kTextSpeedRow = 1;
constexpr int kSeVolumeRow = 1;
constexpr int kFrameLimit = 4000;
// Indices into Buttons(): Default is 0, OK and Cancel follow, and the three tabs take 3 to 5, so
// the volume page is the last tab.
constexpr size_t kOk = 1, kCancel = 2, kVolumeTab = 5;

enum class Leave { kOk, kCancel, kEscape, kRightButton };

// Tests queue all their steps first and then call RunScreen inside Play, which runs them from the
// screen's own frames. No widget exists while steps are queued, so the lambdas must look up
// buttons, lists and sliders when they run and may capture only what outlives the screen, such as
// the global node that belongs to the player.
class ConfigScreenRunTest : public ConfigScreenTest {
public:
    // Text speed on the first page to fast, the sound effects on the volume page down to
    // the bottom, both seen in the configuration while the screen still runs.
    void ChangeTwoPages() {
        IGCDBNode* global = player->GetGlobalCDB();
        // A click sent before the page is there or during a fade could miss its target, so each
        // page change is followed by a wait for Settled.
        script.Then([this] { return Settled<AvgConfigPage_Screen>(); });
        Choose(script, kTextSpeedRow, 0);
        // Choose ends when the list has closed. This step also waits for the key to hold the
        // choice, so the tab is clicked only after the first page's change has arrived.
        script.Then([global] { return Text(global, kTextSpeed) == "high"; })
            .Then(Click([this] { return CentreOf(Buttons()[kVolumeTab]); }))
            .Then([this] { return Settled<AvgConfigPage_Volume>(); });
        SlideToMinimum(script, kSeVolumeRow);
        // The slider's left end stands for -10, and the default is -2. Waiting for the value keeps
        // the step that leaves the screen from running before the change is written.
        script.Then([global] { return Number(global, kSeVolume) == -10; });
    }
    // Queues the last step of a script. Its step answers true as soon as the input is sent, so a
    // finished script doesn't mean that the screen has closed; that shows only when
    // RunConfigScreen returns.
    void LeaveBy(Leave leave) {
        switch (leave) {
        case Leave::kOk: script.Then(Click([this] { return CentreOf(Buttons()[kOk]); })); break;
        case Leave::kCancel: script.Then(Click([this] { return CentreOf(Buttons()[kCancel]); })); break;
        case Leave::kEscape:
            script.Then([this] {
                Key(win::VK_ESCAPE);
                return true;
            });
            break;
        case Leave::kRightButton:
            script.Then([this] {
                // The middle of the 800 by 600 window lies in the text area, away from the OK,
                // Cancel, Default and tab rectangles, so only the right button itself can close
                // the screen.
                ClickAt(400, 300, platform::InputEvent::kRight);
                return true;
            });
            break;
        }
    }
    // Runs the screen from the page with the script; true when the script ran to its end.
    bool RunScreen(const char* page) {
        // The pictures and text styles must be registered before RunConfigScreen builds its
        // sprites from them.
        PrepareConfigPictures();
        // The message is a function because the script's position matters only at the moment of
        // the stall: it tells a step that never came true from a screen that stayed open after the
        // last step.
        const FrameLimit limit(
            [this] {
                if (script.Done()) return std::string("the configuration screen never closed");
                return "the configuration screen's script never got past step " + std::to_string(script.Next());
            },
            kFrameLimit);
        EveryFrame(limit, [this] { script.Run(); });
        // Quitting the program can leave the screen by this exception. It ends here, so the test
        // can still look at the script and the settings afterwards.
        try {
            RunConfigScreen(page, false, player.Get());
        } catch (const GLibAppQuitException&) {
        }
        // A screen that closes by itself too early leaves steps over, and the result is then
        // false.
        return script.Done();
    }

    // Made with the fixture object, before the test body, so a test can write keys through
    // GetGlobalCDB() before the screen reads them.
    ref_ptr<GLibScenario> player = MakePlayer();
    Script script;
};

// One way out, and whether the two changed settings survive it.
struct LeaveCase {
    Leave leave;
    bool kept;
};

class ConfigScreenLeaveTest : public ConfigScreenRunTest, public ::testing::WithParamInterface<LeaveCase> {};

// The changed values are "high" and -10, the restored ones the defaults "normal" and -2. Each is
// checked twice: in the running player, and in a second player that loads the save file.
TEST_P(ConfigScreenLeaveTest, OkKeepsTheChangesOfBothPagesAcrossARestartAndEveryOtherWayOutRestoresThem) {
    const LeaveCase c = GetParam();
    ChangeTwoPages();
    LeaveBy(c.leave);
    Play([&] { EXPECT_TRUE(RunScreen("")); });
    IGCDBNode* global = player->GetGlobalCDB();
    EXPECT_EQ(Text(global, kTextSpeed), c.kept ? "high" : "normal");
    EXPECT_EQ(Number(global, kSeVolume), c.kept ? -10 : -2);
    // A new player reads what was saved.
    ASSERT_EQ(player->Uninit(), kGOk);
    // Both players use global.sav in the test's folder, so the first has to be shut down before
    // this one loads it.
    ref_ptr<GLibScenario> restarted = MakePlayer();
    EXPECT_EQ(Text(restarted->GetGlobalCDB(), kTextSpeed), c.kept ? "high" : "normal");
    EXPECT_EQ(Number(restarted->GetGlobalCDB(), kSeVolume), c.kept ? -10 : -2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfigScreenLeaveTest,
                         ::testing::Values(LeaveCase{Leave::kOk, true}, LeaveCase{Leave::kCancel, false},
                                           LeaveCase{Leave::kEscape, false}, LeaveCase{Leave::kRightButton, false}));

}  // namespace
}  // namespace config_screen_test

namespace config_screen_test {
namespace {

constexpr const char* kMouseHide = "/config/screen/mouse_hide";
constexpr const char* kAutoplaySpeed = "/config/avg/autoplay_speed";
// Rows of the page opened by the name "input": the list is part 3 and the slider part 11.
constexpr int kMouseHideRow = 1;
constexpr int kAutoplayRow = 5;
constexpr size_t kDefault = 0;

TEST_F(ConfigScreenRunTest, DefaultAfterYesResetsOnlyTheShownPageAndItsPartsFollowTheKeys) {
    IGCDBNode* global = player->GetGlobalCDB();
    // All three keys start away from their defaults, "5sec", 0 and "normal", so that a reset can
    // be seen.
    ASSERT_EQ(global->GetStringData(kMouseHide)->SetString("10sec"), kGOk);
    ASSERT_EQ(global->GetLongData(kAutoplaySpeed)->SetValue(3), kGOk);
    // This key belongs to another page. It must still be "high" after the reset.
    ASSERT_EQ(global->GetStringData(kTextSpeed)->SetString("high"), kGOk);
    script.Then([this] { return Settled(); })
        .Then([this] {
            // The parts show what the keys held when the screen opened.
            EXPECT_EQ(RowPart<AvgCfgList>(kMouseHideRow)->GetCurrentIndex(), 2);
            EXPECT_EQ(RowPart<AvgCfgSlider>(kAutoplayRow)->GetSlider()->GetIntValueX(), 3);
            return true;
        })
        .Then(Click([this] { return CentreOf(Buttons()[kDefault]); }))
        .Then(WaitQuestion())
        .Then(Answer(true))
        .Then([global] { return Text(global, kMouseHide) == "5sec"; })
        .Then([this, global] {
            // By now the first key is back at its default, so the page's other key must be too.
            // These checks repeat in every frame in which the step still waits for the parts.
            EXPECT_EQ(Number(global, kAutoplaySpeed), 0);
            EXPECT_EQ(Text(global, kTextSpeed), "high");
            // The parts may follow the keys some frames later, so this is waited for: "5sec" is
            // choice 1, where "10sec" was choice 2.
            return RowPart<AvgCfgList>(kMouseHideRow)->GetCurrentIndex() == 1 &&
                   RowPart<AvgCfgSlider>(kAutoplayRow)->GetSlider()->GetIntValueX() == 0;
        });
    LeaveBy(Leave::kOk);
    Play([&] { EXPECT_TRUE(RunScreen("input")); });
    EXPECT_EQ(Text(global, kMouseHide), "5sec");
}

// Two Escapes are sent: the first may close only the list, and the second, from LeaveBy, then has
// to close the screen.
TEST_F(ConfigScreenRunTest, EscapeWhileADropDownIsOpenCancelsOnlyTheDropDown) {
    IGCDBNode* global = player->GetGlobalCDB();
    script.Then([this] { return Settled(); })
        .Then(Click([this] { return CentreOf(RowPart<AvgCfgList>(kTextSpeedRow)); }))
        .Then([this] { return RowPart<AvgCfgList>(kTextSpeedRow)->GetDropDown() == AvgCfgList::kOpen; })
        .Then([this] {
            Key(win::VK_ESCAPE);
            return true;
        })
        .Then([this] { return RowPart<AvgCfgList>(kTextSpeedRow)->GetDropDown() == AvgCfgList::kClosed; })
        .Then([this, global] {
            // Script runs one step a frame, so this looks at the screen a frame after the list was
            // seen closed.
            EXPECT_NE(Screen(), nullptr);
            EXPECT_EQ(Text(global, kTextSpeed), "normal");
            return true;
        });
    LeaveBy(Leave::kEscape);
    Play([&] { EXPECT_TRUE(RunScreen("")); });
}

// No leaving step is queued: the quit itself ends the screen, with neither OK nor Cancel.
TEST_F(ConfigScreenRunTest, QuittingTheProgramOnTheScreenKeepsTheSettingsWrittenSoFar) {
    IGCDBNode* global = player->GetGlobalCDB();
    script.Then([this] { return Settled(); });
    Choose(script, kTextSpeedRow, 0);
    script.Then([this, global] {
        if (Text(global, kTextSpeed) != "high") return false;
        // The step must still return true after Quit, since RunScreen reports whether Script
        // counted its last step.
        app_->Quit(0);
        return true;
    });
    Play([&] { EXPECT_TRUE(RunScreen("")); });
    EXPECT_EQ(Text(global, kTextSpeed), "high");
}

TEST_F(ConfigScreenRunTest, TheFontListOpensAsAScrollingMenuAndWritesThePickedFace) {
    constexpr int kFontRow = 4;
    IGCDBNode* global = player->GetGlobalCDB();
    // A face that no choice matches makes the list start at index -1, so that picking choice 0 is
    // a visible change.
    ASSERT_EQ(global->GetStringData("/config/screen/textfont")->SetString("no such face"), kGOk);
    // A list whose key matches no choice shows no face to click: its button opens it.
    script.Then([this] { return Settled(); })
        .Then([this] {
            EXPECT_EQ(RowPart<AvgCfgList>(kFontRow)->GetCurrentIndex(), -1);
            RowPart<AvgCfgList>(kFontRow)->GetButton()->Trigger();
            return true;
        })
        .Then([this] {
            AvgCfgList* list = RowPart<AvgCfgList>(kFontRow);
            if (list->GetDropDown() != AvgCfgList::kOpen) return false;
            EXPECT_NE(dynamic_cast<AvgCommonMenu2*>(list->GetMenu()), nullptr);
            list->GetMenu()->SetSelected(0);
            return true;
        })
        .Then([this, global] {
            // The test doesn't know the name of the first face, so it checks only that the key has
            // changed and that the list now stands on choice 0.
            return Text(global, "/config/screen/textfont") != "no such face" &&
                   RowPart<AvgCfgList>(kFontRow)->GetCurrentIndex() == 0;
        });
    LeaveBy(Leave::kOk);
    Play([&] { EXPECT_TRUE(RunScreen("")); });
}

// Without the settings kept on entry a Cancel could not bring them back: the screen
// does not open, and the settings stay as they were.
TEST_F(ConfigScreenRunTest, SettingsThatCannotBeKeptOnEntryOpenNoScreen) {
    // Makes the step that keeps the settings on entry fail, while all else behaves as in
    // GLibScenario.
    struct KeepRefusingPlayer : GLibScenario {
        [[nodiscard]] GResult StoreScreenMode() override { return kGFail; }
    };
    // The fixture's player is shut down before it is replaced, and the global node is fetched only
    // afterwards, because it belongs to the new player.
    ASSERT_EQ(player->Uninit(), kGOk);
    player = MakePlayer<KeepRefusingPlayer>();
    IGCDBNode* global = player->GetGlobalCDB();
    // Not the default, so a fall back to defaults would be noticed as well.
    ASSERT_EQ(global->GetStringData(kTextSpeed)->SetString("high"), kGOk);
    bool shown = false;
    Play([&] {
        PrepareConfigPictures();
        EveryFrame([&] {
            if (!Screen()) return;
            // A screen that opened anyway is left at once, so that the test fails rather than stalls.
            shown = true;
            Key(win::VK_ESCAPE);
        });
        EXPECT_EQ(RunConfigScreen("", false, player.Get()), 0);
    });
    EXPECT_FALSE(shown);
    EXPECT_EQ(Text(global, kTextSpeed), "high");
}

TEST_F(ConfigScreenRunTest, APageNameThatIsNoPageShowsNothing) {
    bool shown = false;
    Play([&] {
        PrepareConfigPictures();
        // Remembers a screen seen in any frame; after the call has returned it would be too late
        // to look.
        EveryFrame([&] { shown = shown || Screen(); });
        EXPECT_EQ(RunConfigScreen("text", true, player.Get()), 0);
    });
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace config_screen_test
