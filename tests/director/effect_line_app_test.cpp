// Effect lines that wait, on the headless application: timed waits and blocking shakes.
#include "director/director/sc_effect_line.h"
#include "effect_fixture.h"
#include "tests/scene/fader_harness.h"

namespace {

using director_test::EffectNode;
using director_test::FakeHost;
using director_test::StoryPlayer;
using runtime_testing::ScriptedApp;

class EffectLineAppTest : public ::testing::Test {
protected:
    // The line is built from the host before this body runs, so the host's player is set only
    // after that. The player and the host are declared ahead of the line so that they exist when
    // it is built and outlive it.
    EffectLineAppTest() { host.player = player.Get(); }

    // Game time that the line took, in ms.
    uint32_t TimeOf(ScriptedApp& app, const std::string& command, const std::map<std::string, std::string>& params) {
        // The table test comes here once per case with the same sprite, so adding a child that is
        // already there must succeed too.
        EXPECT_EQ(app.GetRootJob()->AddChild(host.sprite.Get(), 0), kGOk);
        const uint32_t start = h.Now();
        ref_ptr<IGCDBNode> node = EffectNode(command, params);
        // The call returns only when the line is over, so the clock read after it gives the line's
        // duration.
        EXPECT_EQ(line.ExecEffectLine(node.Get(), player->GetPageNode(), false), kGOk);
        return h.Now() - start;
    }

    scene_test::FaderHarness h;
    ref_ptr<StoryPlayer> player{new StoryPlayer};
    FakeHost host;
    ScEffectLine line{host};
};

TEST_F(EffectLineAppTest, AWaitLastsItsTimeUnlessTheSkipLevelReachesItsLevel) {
    struct Case {
        std::map<std::string, std::string> params;
        int32_t skipLevel;
        bool ranFull;
    };
    // The cases stand on both sides of each limit: a plain wait runs in full at level 1 and ends
    // at 2, while one with skip set to false still runs at 3 and ends at 5.
    const Case cases[] = {
        {{{"time", "500"}}, 0, true},
        {{{"time", "500"}, {"level", "text"}}, 1, false},  // a click ends a text-level wait
        {{{"time", "500"}}, 1, true},                      // but not a pause
        {{{"time", "500"}}, 2, false},
        {{{"time", "500"}, {"skip", "false"}}, 3, true},   // only skip-to-menu ends it
        {{{"time", "500"}, {"skip", "false"}}, 5, false},
    };
    h.Run([&](ScriptedApp& app) {
        for (const Case& c : cases) {
            player->skipLevel = c.skipLevel;
            const uint32_t took = TimeOf(app, "wait", c.params);
            if (c.ranFull) {
                // A wait ends on a frame, not on the exact millisecond, so 60 ms of overrun are
                // allowed.
                EXPECT_GE(took, 500u) << c.skipLevel;
                EXPECT_LT(took, 560u) << c.skipLevel;
            } else {
                EXPECT_LT(took, 60u) << c.skipLevel;
            }
        }
        app.Quit(0);
    });
}

TEST_F(EffectLineAppTest, AShakeWithoutAnIdBlocksUntilItsTimeIsOver) {
    h.Run([&](ScriptedApp& app) {
        // With no time given the shake lasts its default of 1000 ms.
        const uint32_t took = TimeOf(app, "shake", {{"target", "sc"}, {"x", "5,100"}});
        EXPECT_GE(took, 1000u);
        EXPECT_LT(took, 1100u);
        // The blocking call must also have removed the effect from the sprite before it returned.
        EXPECT_EQ(host.sprite->GetChildCount(), 0u);
        app.Quit(0);
    });
}

}  // namespace
