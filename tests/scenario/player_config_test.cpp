// The player's configuration in a running application: the observer job each frame, the
// key configuration, and applying or reverting the configuration.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/cdb_data.h"
#include "foundation/create_instance.h"
#include "platform/virtual_keys.h"
#include "runtime/glib_input.h"
#include "runtime/sound/ig_music_mng.h"
#include "runtime/sound/ig_pcm_device.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/cdb_read.h"
#include "scenario/player_keys.h"
#include "tests/runtime/runtime_fixture.h"
#include "tests/scenario/app_scenario_fixture.h"

namespace {

namespace fs = std::filesystem;
using runtime_testing::ScriptedApp;

// Gives the tests short ways to write the configuration and to read back the keys bound to an
// action. Writing a value only changes the database; the tests then step a frame or call
// ApplyConfig to see it take effect.
class PlayerConfigTest : public AppScenarioTest {
protected:
    // A failed ASSERT in a helper leaves only the helper, so the test itself runs on after it.
    void SetLong(const char* key, int32_t value) { ASSERT_EQ(Config()->GetLongData(key)->SetValue(value), kGOk); }
    void SetText(const char* key, const char* value) {
        ASSERT_EQ(Config()->GetStringData(key)->SetString(value), kGOk);
    }
    // Goes to the concrete input class for the key list. An action that is not found gives an
    // empty list, the same as an action without keys. The reference taken here ends with its
    // statement, so the running application must be holding the input.
    std::vector<uint32_t> Keys(uint32_t action) {
        auto* input = static_cast<GLibInput*>(FindInstance<IGInput>(kInstanceInput).Get());
        const InputAction* found = input->FindAction(action);
        return found ? found->keys : std::vector<uint32_t>{};
    }
};

TEST_F(PlayerConfigTest, TheSoundFollowsTheVolumeLevelsEveryFrame) {
    Run([&](ScriptedApp& app) {
        const ref_ptr<IGPcmDevice> device = FindInstance<IGPcmDevice>(kInstancePcmDevice);
        const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng);
        const ref_ptr<IGSeMng> effects = FindInstance<IGSeMng>(kInstanceSeMng);
        ASSERT_TRUE(device && music && effects);
        // The expected volumes fit -50 times the square of a negative level: -2 gives -200, -3
        // gives -450 and -4 gives -800. A level of 3 gives 0, and -20 gives -5000, the value -10
        // would have. Muting puts the device at -10000 and leaves music and effects as they were.
        const struct {
            int32_t mute, master, bgm, se;
            int32_t device, music, effects;
        } cases[] = {
            {0, 0, -4, -2, 0, -800, -200},  // a fresh start: the defaults
            {1, 0, -4, -2, -10000, -800, -200},
            {0, -3, 3, -20, -450, 0, -5000},
        };
        // The first row writes nothing, so it checks the values the player set up by itself.
        bool defaults = true;
        for (const auto& c : cases) {
            if (!defaults) {
                SetLong("volume/mute", c.mute);
                SetLong("volume/master", c.master);
                SetLong("volume/bgm", c.bgm);
                SetLong("volume/se", c.se);
            }
            defaults = false;
            // One frame is enough for the observer job to carry the levels over to the sound
            // objects.
            app.Step();
            EXPECT_EQ(device->GetGlobalVolume(), c.device) << c.mute << " " << c.master;
            EXPECT_EQ(music->GetVolume(), c.music) << c.bgm;
            EXPECT_EQ(effects->GetVolume(), c.effects) << c.se;
        }
    });
}

TEST_F(PlayerConfigTest, TheSkipLevelComesFromTheKeysWhileNoButtonHasTheFocus) {
    Run([&](ScriptedApp& app) {
        Activate(app);
        // Two frames pass after each key event before the level is read.
        auto press = [&](uint8_t vk, bool down) {
            h.Key(vk, down, h.Now());
            app.Step();
            app.Step();
        };
        press(win::VK_SHIFT, true);
        EXPECT_EQ(player->GetSkipLevel(), 2);
        // Shift is still down here, so 3 shows that Control wins over Shift when both are held.
        press(win::VK_CONTROL, true);
        EXPECT_EQ(player->GetSkipLevel(), 3);
        press(win::VK_SHIFT, false);
        press(win::VK_CONTROL, false);
        EXPECT_EQ(player->GetSkipLevel(), 0);

        // A pending request skips without any key.
        ASSERT_EQ(player->PostRequest("save", nullptr), kGOk);
        app.Step();
        EXPECT_EQ(player->GetSkipLevel(), 3);
        // The request would go on giving level 3, so it is cleared before the next case.
        ASSERT_EQ(player->ClearPendingRequest(), kGOk);

        // Skipping to the menu holds until a key is pressed, and only while it is enabled.
        ASSERT_EQ(system->GetLongData("avg/skip_to_menu/state")->SetValue(1), kGOk);
        app.Step();
        EXPECT_EQ(player->GetSkipLevel(), 5);
        // Return ends the skip to the menu and clears its state in the database. The key is still
        // down when the level is read, which is why it is 1 and not 0.
        h.Key(win::VK_RETURN, true, h.Now());
        app.Step();
        app.Step();
        EXPECT_EQ(player->GetSkipLevel(), 1);
        EXPECT_EQ(FindCDBLong(system.Get(), "avg/skip_to_menu/state"), 0);
        press(win::VK_RETURN, false);

        // The keys belong to a button while it has the focus.
        ref_ptr<runtime_test::TestSprite> button(
            new runtime_test::TestSprite("button", kJobSprite | kJobDrawable | kJobInterface));
        button->Place(600, 500, 40, 20);
        button->hasLinks = true;
        GLibRootJob* root = app.GetRootJob();
        ASSERT_EQ(root->AddChild(button.Get(), 1), kGOk);
        app.Step();
        // The focus is set by hand, so the case does not depend on where the mouse is.
        ASSERT_EQ(root->SetFocus(button.Get()), kGOk);
        press(win::VK_SHIFT, true);
        // Checking that the button still has the focus makes the 0 below mean something: the same
        // Shift key gave 2 without a focused button.
        EXPECT_EQ(root->GetFocus(), button.Get());
        EXPECT_EQ(player->GetSkipLevel(), 0);
        press(win::VK_SHIFT, false);
        // The button is taken out of the job tree and one more frame runs before the callback
        // ends.
        ASSERT_EQ(button->Detach(), kGOk);
        app.Step();
    });
}

TEST_F(PlayerConfigTest, TheCursorFollowsTheKeyboardFocusOncePerChange) {
    Run([&](ScriptedApp& app) {
        Activate(app);
        // The cursor is to follow the focus, so the setting is switched on before any button gets
        // it.
        SetText("screen/mouse_move", "enable");
        using runtime_test::TestSprite;
        ref_ptr<TestSprite> left(new TestSprite("left", kJobSprite | kJobDrawable | kJobInterface));
        ref_ptr<TestSprite> right(new TestSprite("right", kJobSprite | kJobDrawable | kJobInterface));
        left->Place(100, 100, 40, 20);
        right->Place(300, 100, 40, 20);
        for (TestSprite* button : {left.Get(), right.Get()}) {
            button->hasLinks = true;
            ASSERT_EQ(app.GetRootJob()->AddChild(button, 1), kGOk);
        }
        // The links go both ways, and the Right key below uses the one from left to right.
        left->links.right = FocusLink::To(right.Get());
        right->links.left = FocusLink::To(left.Get());
        app.Step();
        // The scripted platform keeps the cursor in screen coordinates, while the sprites are
        // placed in client coordinates, so the position is converted before comparing.
        auto cursor = [&] { return h.Window()->ScreenToClient(h.platform.windows.cursor); };

        ASSERT_EQ(app.GetRootJob()->SetFocus(left.Get()), kGOk);
        Wait(app, 300);
        // The cursor goes to the middle of the button: 100 + 40 / 2 = 120 and 100 + 20 / 2 = 110.
        EXPECT_EQ(cursor(), (platform::Point{120, 110}));
        h.Key(win::VK_RIGHT, true, h.Now());
        h.Key(win::VK_RIGHT, false, h.Now() + 30);
        Wait(app, 300);
        // The focus is checked first, since the cursor can only reach the right button's middle at
        // (320, 110) if the key moved the focus there.
        EXPECT_EQ(app.GetRootJob()->GetFocus(), right.Get());
        EXPECT_EQ(cursor(), (platform::Point{320, 110}));
        // The user takes the cursor away: the focus has not changed, so it stays there.
        h.MoveMouse(10, 10);
        Wait(app, 300);
        EXPECT_EQ(cursor(), (platform::Point{10, 10}));
        for (TestSprite* button : {left.Get(), right.Get()}) ASSERT_EQ(button->Detach(), kGOk);
        app.Step();
    });
}

TEST_F(PlayerConfigTest, MouseButtonsFollowTheKeyConfigurationAndBindingAgainPilesNothingUp) {
    Run([&](ScriptedApp&) {
        // At the start the right button serves both cancelling and hiding the window, and the
        // middle button serves automatic play. The lists are compared in order.
        EXPECT_EQ(Keys(kPlayerCancel), (std::vector<uint32_t>{win::VK_ESCAPE, win::VK_RBUTTON}));
        EXPECT_EQ(Keys(kPlayerWindowHide), (std::vector<uint32_t>{win::VK_SPACE, win::VK_ADD, win::VK_RBUTTON}));
        EXPECT_EQ(Keys(kPlayerAutoPlay), (std::vector<uint32_t>{'P', win::VK_MBUTTON}));
        const std::vector<uint32_t> back{win::VK_ESCAPE, win::VK_SUBTRACT, win::VK_ADD};
        EXPECT_EQ(Keys(kPlayerBack), back);

        // The game's own key for the action stays; the player's keys are not added twice.
        ASSERT_EQ(FindInstance<IGInput>(kInstanceInput)->AddKey(kPlayerBack, win::VK_BACK), kGOk);
        // The right button gets another action and the middle button a name that matches none,
        // which must take it off automatic play.
        SetText("key_config/right_button", "mute_switch");
        SetText("key_config/middle_button", "no such action");
        // No copy was stored in this test, so the revert has nothing to put back and the two
        // settings above stay. Together with the binding at the start, these calls would show any
        // key added twice.
        ASSERT_EQ(player->ApplyConfig(true), kGOk);
        ASSERT_EQ(player->ApplyConfig(false), kGOk);
        // The right button stays with cancelling even though its configured action is now muting;
        // only the window hiding loses it.
        EXPECT_EQ(Keys(kPlayerCancel), (std::vector<uint32_t>{win::VK_ESCAPE, win::VK_RBUTTON}));
        EXPECT_EQ(Keys(kPlayerMute), std::vector<uint32_t>{win::VK_RBUTTON});
        EXPECT_EQ(Keys(kPlayerWindowHide), (std::vector<uint32_t>{win::VK_SPACE, win::VK_ADD}));
        EXPECT_EQ(Keys(kPlayerAutoPlay), std::vector<uint32_t>{'P'});
        // The key added by the game is kept once, behind the player's own three.
        EXPECT_EQ(Keys(kPlayerBack), (std::vector<uint32_t>{win::VK_ESCAPE, win::VK_SUBTRACT, win::VK_ADD, win::VK_BACK}));
    });
}

TEST_F(PlayerConfigTest, ApplyingSetsTheFramePeriodsAndTheScreenAndRevertingRestoresWithoutSaving) {
    ASSERT_EQ(system->GetStringData("global_savedata/filename")->SetString("save/global.sav"), kGOk);
    fs::create_directory(gameFolder + "/save");
    Run([&](ScriptedApp& app) {
        // Despite its name this keeps more than the screen mode: the revert below also brings back
        // the processor share and the music level. It writes the current mode, \"window\", into
        // the configuration as well.
        ASSERT_EQ(player->StoreScreenMode(), kGOk);
        EXPECT_EQ(FindCDBString(Config(), "screen/screen"), "window");
        SetText("system/cpu_share", "-1");
        SetLong("volume/bgm", -7);
        // Removed here so that its absence after the revert proves that reverting wrote no file.
        fs::remove(gameFolder + "/save/global.sav");
        ASSERT_EQ(player->ApplyConfig(true), kGOk);
        EXPECT_EQ(FindCDBString(Config(), "system/cpu_share"), "0");
        EXPECT_EQ(FindCDBLong(Config(), "volume/bgm"), -4);
        // The restored share \"0\" goes with periods of 5 and 20; the share \"-1\" applied further
        // down gives 15 and 50.
        EXPECT_EQ(app.GetActivePeriod(), 5u);
        EXPECT_EQ(app.GetInactivePeriod(), 20u);
        EXPECT_FALSE(fs::exists(gameFolder + "/save/global.sav"));

        // A new copy is taken before applying, so the last part can show that the apply dropped
        // it.
        ASSERT_EQ(player->StoreScreenMode(), kGOk);
        SetText("system/cpu_share", "-1");
        SetText("screen/screen", "full32");
        ASSERT_EQ(player->ApplyConfig(false), kGOk);
        EXPECT_EQ(app.GetActivePeriod(), 15u);
        EXPECT_EQ(app.GetInactivePeriod(), 50u);
        uint8_t fullscreen = 0;
        int32_t depth = 0;
        // Null is passed for the two sizes, which are not checked; \"full32\" must give full
        // screen and a depth of 32.
        ASSERT_EQ(app.GetDisplay()->GetScreenMode(nullptr, nullptr, &depth, &fullscreen), kGOk);
        EXPECT_EQ(fullscreen, 1);
        EXPECT_EQ(depth, 32);
        EXPECT_TRUE(fs::exists(gameFolder + "/save/global.sav"));

        // The copy went with the last apply: a revert now has nothing to restore, and an
        // unknown share leaves the periods alone.
        SetText("system/cpu_share", "fast");
        // Without a copy the revert leaves \"fast\" in the configuration, and the active period
        // stays at the 15 of the last apply.
        ASSERT_EQ(player->ApplyConfig(true), kGOk);
        EXPECT_EQ(FindCDBString(Config(), "system/cpu_share"), "fast");
        EXPECT_EQ(app.GetActivePeriod(), 15u);
    });
}

}  // namespace
