/*
 * Checks how pressed actions become requests and what those requests do. The first test drives a
 * manager job by hand and reads the request it leaves with the player; the second calls the
 * director's handlers directly and reads the settings they change. The last plays a small script,
 * because a menu's own loop serves requests only inside a run. The tests share the player's single
 * pending request, so it is emptied after each press.
 */
#include <gtest/gtest.h>

#include "director/director/glib_sc_director_manager_job.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/ig_input.h"
#include "scenario/cdb_read.h"
#include "tests/director/sc_director_fixture.h"

namespace director_test {
namespace {

using Job = GLibScDirector::ManagerJob;
using runtime_testing::ScriptedApp;

class DirectorRequestsTest : public ScDirectorTest {
protected:
    // One turn of the manager job with these actions pressed in this frame; the request
    // it posted (empty: none), taken back.
    std::string PressAndTake(const std::vector<uint32_t>& actions) {
        const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
        for (uint32_t action : actions) EXPECT_EQ(input->SetState(action, kInputFirst), kGOk);
        // One job serves the whole test, because it has to remember the time of the last page
        // forward between calls.
        if (!job) job = ref_ptr<Job>(new Job(scDirector.Get()));
        job->Process();
        // Cleared again so that neither the next call nor a later frame sees these actions as
        // pressed.
        for (uint32_t action : actions) EXPECT_EQ(input->SetState(action, 0), kGOk);
        const char* pending = player->GetPendingRequest();
        // Copied into a string before the request is cleared, as the pointer belongs to the
        // player.
        const std::string posted = pending ? pending : "";
        EXPECT_EQ(player->ClearPendingRequest(), kGOk);
        return posted;
    }
    int32_t SystemLong(const char* path) { return FindCDBLong(system.Get(), path); }

    // Made in the run, where its timers have the game's clock.
    ref_ptr<Job> job;
};

TEST_F(DirectorRequestsTest, TheFirstPressedActionOfTheTablePostsItsRequest) {
    RunDirector([&](ScriptedApp& app) {
        ASSERT_EQ(scDirector->Init(player.Get()), kGOk);
        struct Case {
            std::vector<uint32_t> actions;
            const char* request;
        };
        // The job's own order decides, not the order of pressing: mute is set first in the second
        // case, yet the right-click menu wins. Page forward wins over mute as well and posts
        // nothing.
        const Case cases[] = {
            {{Job::kActionWindowHide, Job::kActionHistory}, "win_hide"},
            {{Job::kActionMute, Job::kActionRightClickMenu}, "RCsys"},
            {{Job::kActionSystemMenu, Job::kActionAutoplay}, "system"},
            {{Job::kActionAutoplay}, "autoplay"},
            {{Job::kActionMute}, "mute"},
            {{Job::kActionHistory}, "history"},
            {{Job::kActionPageForward, Job::kActionMute}, ""},
            {{Job::kActionSkipToMenu}, "skip_to_menu"},
            {{}, ""},
        };
        for (const Case& c : cases) EXPECT_EQ(PressAndTake(c.actions), c.request) << c.request;

        // Page back right after page forward is the wheel rolling on.
        EXPECT_EQ(PressAndTake({Job::kActionPageForward}), "");
        Wait(app, 200);
        EXPECT_EQ(PressAndTake({Job::kActionPageBack}), "");
        // The ignored page back must not start the pause anew. It came 200 ms after page forward
        // and was dropped; this one comes only 150 ms after it but 350 ms after page forward, and
        // counts.
        Wait(app, 150);
        EXPECT_EQ(PressAndTake({Job::kActionPageBack}), "history");

        // Any key stops a running skip to the menu.
        ASSERT_EQ(system->GetLongData("avg/skip_to_menu/state")->SetValue(1), kGOk);
        h.Key('A', true, h.Now());
        app.Step();
        app.Step();
        EXPECT_EQ(SystemLong("avg/skip_to_menu/state"), 0);
        h.Key('A', false, h.Now());
        app.Step();

        // The test save's keys do something in development builds only.
        EXPECT_EQ(PressAndTake({Job::kKeySaveTest}), kDevelopmentBuild ? "savetest" : "");
        ASSERT_EQ(scDirector->Term(), kGOk);
    });
}

TEST_F(DirectorRequestsTest, HandlersToggleAutoPlayMuteAndSkipToMenu) {
    RunDirector([&](ScriptedApp&) {
        TestDirector& d = *scDirector;
        IGScPlayer* p = player.Get();
        EXPECT_EQ(d.OnAutoplay("autoplay", "", p), GLIB_SC_SEQ_CONTINUE);
        EXPECT_EQ(SystemLong("avg/auto_play/state"), 1);
        d.OnAutoplay("autoplay", "", p);
        EXPECT_EQ(SystemLong("avg/auto_play/state"), 0);
        // With auto play disabled the handler leaves the state at 0 instead of toggling it.
        ASSERT_EQ(system->GetLongData("avg/auto_play/enable")->SetValue(0), kGOk);
        d.OnAutoplay("autoplay", "", p);
        EXPECT_EQ(SystemLong("avg/auto_play/state"), 0);

        IGCDBDataLong* mute = p->GetGlobalCDB()->GetLongData("/config/volume/mute");
        // Any value but 0 counts as muted, so 5 goes to 0 and the next call gives 1, not 5 again.
        ASSERT_EQ(mute->SetValue(5), kGOk);
        d.OnMute("mute", "", p);
        EXPECT_EQ(mute->GetValue(), 0);
        d.OnMute("mute", "", p);
        EXPECT_EQ(mute->GetValue(), 1);

        // The state is reset in each pass and must end up equal to the enable setting: the request
        // starts the skip only where it is allowed.
        for (const int32_t enable : {0, 1}) {
            ASSERT_EQ(system->GetLongData("avg/skip_to_menu/enable")->SetValue(enable), kGOk);
            ASSERT_EQ(system->GetLongData("avg/skip_to_menu/state")->SetValue(0), kGOk);
            d.OnSkipToMenu("skip_to_menu", "", p);
            EXPECT_EQ(SystemLong("avg/skip_to_menu/state"), enable);
        }
        EXPECT_EQ(d.OnQuit("quit", "", p), GLIB_SC_SEQ_EXIT);
    });
}

TEST_F(DirectorRequestsTest, AMenuEndsWhenDecidedOrWhenARequestEndsTheRun) {
    // A start label and one line of text are enough for the run to reach a page, where the hook
    // below is called.
    WriteTable("main.csv", "%line%,%seq%,%text%\n10,@start,\n20,,a\n");
    RunDirector([&](ScriptedApp&) {
        const ref_ptr<IGCDBNode> menu(new GLibCDBNode);
        std::vector<GLIB_SC_SEQ_RESULT> results;
        // Requests are served inside a run: the menus open where a page would show.
        scDirector->beforePage = [&](TestDirector& d) {
            // Decided before it opens, the menu ends in its first turn and answers CONTINUE with
            // the mute request still waiting.
            d.menu->decided = true;
            ASSERT_EQ(player->PostRequest("mute", nullptr), kGOk);
            results.push_back(d.OpenMenuWindow(menu.Get()));
            // Decided in the first turn: nothing was dispatched.
            EXPECT_STREQ(player->GetPendingRequest(), "mute");
            EXPECT_FALSE(d.menu->HasParent());
            d.menu->decided = false;
            // The menu is undecided now, so only the request can end its loop: quit is served
            // there and its EXIT becomes the menu's result.
            ASSERT_EQ(player->PostRequest("quit", nullptr), kGOk);
            results.push_back(d.OpenMenuWindow(menu.Get()));
            EXPECT_FALSE(d.menu->HasParent());
            // The earlier quit was used up by the menu; this one ends the run itself, so that Play
            // returns.
            ASSERT_EQ(player->PostRequest("quit", nullptr), kGOk);
        };
        EXPECT_EQ(Play(), kGOk);
        // Exactly two results also show that the hook was called once.
        EXPECT_EQ(results, (std::vector<GLIB_SC_SEQ_RESULT>{GLIB_SC_SEQ_CONTINUE, GLIB_SC_SEQ_EXIT}));
    });
}

}  // namespace
}  // namespace director_test
