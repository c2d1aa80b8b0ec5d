// The configuration screen, driven by clicks and keys in the headless application.
#include "screens/config/run_config_screen.h"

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
constexpr int kTextSpeedRow = 1;
constexpr int kSeVolumeRow = 1;
constexpr int kFrameLimit = 4000;
constexpr size_t kOk = 1, kCancel = 2, kVolumeTab = 5;

enum class Leave { kOk, kCancel, kEscape, kRightButton };

class ConfigScreenRunTest : public ConfigScreenTest {
public:
    // Text speed on the first page to fast, the sound effects on the volume page down to
    // the bottom, both seen in the configuration while the screen still runs.
    void ChangeTwoPages() {
        IGCDBNode* global = player->GetGlobalCDB();
        script.Then([this] { return Settled<AvgConfigPage_Screen>(); });
        Choose(script, kTextSpeedRow, 0);
        script.Then([global] { return Text(global, kTextSpeed) == "high"; })
            .Then(Click([this] { return CentreOf(Buttons()[kVolumeTab]); }))
            .Then([this] { return Settled<AvgConfigPage_Volume>(); });
        SlideToMinimum(script, kSeVolumeRow);
        script.Then([global] { return Number(global, kSeVolume) == -10; });
    }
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
                ClickAt(400, 300, platform::InputEvent::kRight);
                return true;
            });
            break;
        }
    }
    // Runs the screen from the page with the script; true when the script ran to its end.
    bool RunScreen(const char* page) {
        PrepareConfigPictures();
        int frames = 0;
        EveryFrame([&] {
            script.Run();
            // A script that stalls ends the program rather than the test run.
            if (++frames == kFrameLimit) {
                ADD_FAILURE() << "stalled at step " << script.Next();
                app_->Quit(1);
            }
        });
        try {
            RunConfigScreen(page, false, player.Get());
        } catch (const GLibAppQuitException&) {
        }
        return script.Done();
    }

    ref_ptr<GLibScenario> player = MakePlayer();
    Script script;
};

struct LeaveCase {
    Leave leave;
    bool kept;
};

class ConfigScreenLeaveTest : public ConfigScreenRunTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ConfigScreenLeaveTest, OkKeepsTheChangesOfBothPagesAcrossARestartAndEveryOtherWayOutRestoresThem) {
    const LeaveCase c = GetParam();
    ChangeTwoPages();
    LeaveBy(c.leave);
    Play([&] { EXPECT_TRUE(RunScreen("")); });
    IGCDBNode* global = player->GetGlobalCDB();
    EXPECT_EQ(Text(global, kTextSpeed), c.kept ? "high" : "normal");
    EXPECT_EQ(Number(global, kSeVolume), c.kept ? -10 : -2);
    // A new player reads what was saved.
    player->Uninit();
    ref_ptr<GLibScenario> restarted = MakePlayer();
    EXPECT_EQ(Text(restarted->GetGlobalCDB(), kTextSpeed), c.kept ? "high" : "normal");
    EXPECT_EQ(Number(restarted->GetGlobalCDB(), kSeVolume), c.kept ? -10 : -2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfigScreenLeaveTest,
                         ::testing::Values(LeaveCase{Leave::kOk, true}, LeaveCase{Leave::kCancel, false},
                                           LeaveCase{Leave::kEscape, false}, LeaveCase{Leave::kRightButton, false}));

}  // namespace
}  // namespace config_screen_test
