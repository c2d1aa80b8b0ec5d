/*
 * Checks how the player holds a posted request and when it hands it to the procedure registered
 * under that name. A post fills the one pending slot, and DispatchRequest, called from a page
 * callback during a run, empties it and passes back the procedure's answer. RecordingProc notes
 * what reached it, and DispatchInRun provides the run around the call. A plain request stays
 * pending outside a run and inside a nested macro; one registered with kMayEndRun is served in the
 * macro too.
 */
#include <gtest/gtest.h>

#include "tests/scenario/scenario_fixture.h"

namespace {

// A request procedure that records its calls and answers as told.
class RecordingProc : public GLibUnknown<GLibScRequestProc> {
public:
    GLIB_SC_SEQ_RESULT Invoke(const char* name, const char* param, IGScPlayer* player) override {
        calls.push_back(std::string(name) + ":" + param);
        // The call is recorded before the hook runs and the answer is read after it, so a hook can
        // still change the answer to its own call.
        if (during) during(player);
        return answer;
    }
    std::vector<std::string> calls;
    GLIB_SC_SEQ_RESULT answer = GLIB_SC_SEQ_CONTINUE;
    std::function<void(IGScPlayer*)> during;
};

class RequestTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        ASSERT_EQ(InitPlayer(false), kGOk);
        // Two pages under one label let a test tell a run that stopped at the first page from one
        // that went on.
        ASSERT_EQ(AppendSheet("s", "%line%,%seq%,%text%\n10,@a,\n11,,one\n12,,two\n"), kGOk);
        proc = ref_ptr<RecordingProc>(new RecordingProc());
        ASSERT_EQ(player->RegisterRequestProc("save", proc.Get()), kGOk);
    }
    // Dispatches inside an outermost run, where requests are served.
    GLIB_SC_SEQ_RESULT DispatchInRun() {
        GLIB_SC_SEQ_RESULT result = GLIB_SC_SEQ_ERROR;
        director->onShowPage = [&](RecordingDirector& d) {
            d.onShowPage = nullptr;
            result = player->DispatchRequest();
            return result;
        };
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_EQ(player->Restart("a"), kGOk);
        EXPECT_EQ(player->Run(director.Get()), kGOk);
        return result;
    }
    ref_ptr<RecordingProc> proc;
};

TEST_F(RequestTest, TheLastPostWinsAndDispatchRunsIt) {
    ASSERT_EQ(player->PostRequest("load", "x"), kGOk);
    ASSERT_EQ(player->PostRequest("save", nullptr), kGOk);
    EXPECT_STREQ(player->GetPendingRequest(), "save");
    EXPECT_EQ(DispatchInRun(), GLIB_SC_SEQ_CONTINUE);
    // The second post replaced "load", and a null parameter reaches the procedure as an empty
    // string.
    EXPECT_EQ(proc->calls, std::vector<std::string>{"save:"});
    EXPECT_EQ(player->GetPendingRequest(), nullptr);
}

TEST_F(RequestTest, SwitchesGatePostingOnly) {
    ASSERT_EQ(player->SetRequestsEnabled(false), kGOk);
    // A blocked post still returns kGOk; that it was dropped shows in the empty slot.
    ASSERT_EQ(player->PostRequest("save", "a"), kGOk);
    EXPECT_EQ(player->GetPendingRequest(), nullptr);
    ASSERT_EQ(player->SetRequestsEnabled(true), kGOk);

    EXPECT_EQ(player->SetRequestDisabled("save", true), kGOk);
    EXPECT_TRUE(player->IsRequestDisabled("save"));
    ASSERT_EQ(player->PostRequest("save", "b"), kGOk);
    EXPECT_EQ(player->GetPendingRequest(), nullptr);
    // The flag belongs to a registration, so an unregistered name cannot be disabled.
    EXPECT_EQ(player->SetRequestDisabled("unknown", true), kGFail);
    EXPECT_FALSE(player->IsRequestDisabled("unknown"));

    // Disabling after the post does not stop the dispatch; registering again clears the flag.
    ASSERT_EQ(player->SetRequestDisabled("save", false), kGOk);
    ASSERT_EQ(player->PostRequest("save", "c"), kGOk);
    ASSERT_EQ(player->SetRequestDisabled("save", true), kGOk);
    EXPECT_EQ(DispatchInRun(), GLIB_SC_SEQ_CONTINUE);
    EXPECT_EQ(proc->calls, std::vector<std::string>{"save:c"});
    ASSERT_EQ(player->RegisterRequestProc("save", proc.Get()), kGOk);
    EXPECT_FALSE(player->IsRequestDisabled("save"));
}

TEST_F(RequestTest, DispatchOutsideAnOutermostRunWaits) {
    ASSERT_EQ(player->PostRequest("save", "p"), kGOk);
    EXPECT_EQ(player->DispatchRequest(), GLIB_SC_SEQ_CONTINUE);  // no run
    EXPECT_STREQ(player->GetPendingRequest(), "save");
    EXPECT_TRUE(proc->calls.empty());

    // Inside a macro run nested in the story the request stays pending.
    GLIB_SC_SEQ_RESULT inMacro = GLIB_SC_SEQ_ERROR;
    int pagesShown = 0;
    director->onShowPage = [&](RecordingDirector&) {
        // Page 1 is the story's first. It runs label a again as a macro, whose first page is
        // number 2, and the dispatch there finds a nested run. Pages 3 and 4, the second pages of
        // macro and story, do nothing.
        if (++pagesShown == 1) {
            EXPECT_EQ(player->RunMacro(nullptr, "a", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr),
                      kGOk);
        } else if (pagesShown == 2) {
            inMacro = player->DispatchRequest();
        }
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Restart("a"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(inMacro, GLIB_SC_SEQ_CONTINUE);
    EXPECT_STREQ(player->GetPendingRequest(), "save");
    EXPECT_TRUE(proc->calls.empty());
}

// A request that can end the run is served in a macro's page too: the macro's run ends
// there, and so does the run around it, which shows no further page.
TEST_F(RequestTest, ARequestThatMayEndTheRunEndsAMacroAndTheRunAroundItAtOnce) {
    ref_ptr<RecordingProc> load(new RecordingProc());
    load->answer = GLIB_SC_SEQ_EXIT;
    // The kind given here makes the difference from the test above, where the same dispatch in a
    // macro leaves the request waiting.
    ASSERT_EQ(player->RegisterRequestProc("load", load.Get(), GLibScRequestKind::kMayEndRun), kGOk);
    GLIB_SC_SEQ_RESULT inMacro = GLIB_SC_SEQ_ERROR;
    size_t pagesShown = 0;
    director->onShowPage = [&](RecordingDirector&) {
        if (++pagesShown == 1) {
            EXPECT_EQ(player->PostRequest("load", "p"), kGOk);
            // RunMacro reports kGOk even though the request ended the macro's run.
            EXPECT_EQ(player->RunMacro(nullptr, "a", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr),
                      kGOk);
        } else if (pagesShown == 2) {
            inMacro = player->DispatchRequest();
            return inMacro;
        }
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Restart("a"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(inMacro, GLIB_SC_SEQ_EXIT);
    EXPECT_EQ(load->calls, std::vector<std::string>{"load:p"});
    // The story's callback answered CONTINUE on page 1, yet its page "two" is not shown: the exit
    // inside the macro reaches the outer run without help from that callback.
    EXPECT_EQ(pagesShown, 2u);
    EXPECT_EQ(player->GetRunDepth(), 0);

    // The next run serves requests as before.
    ASSERT_EQ(player->PostRequest("save", "q"), kGOk);
    EXPECT_EQ(DispatchInRun(), GLIB_SC_SEQ_CONTINUE);
    EXPECT_EQ(proc->calls, std::vector<std::string>{"save:q"});
}

TEST_F(RequestTest, UnregisteredNameIsClearedWithResultZero) {
    ASSERT_EQ(player->PostRequest("nobody", "p"), kGOk);
    // Posting does not check the name; the dispatch does. Its GLIB_SC_SEQ_ERROR is also the page's
    // answer, and Run inside DispatchInRun is still expected to return kGOk.
    EXPECT_EQ(DispatchInRun(), GLIB_SC_SEQ_ERROR);
    EXPECT_EQ(player->GetPendingRequest(), nullptr);
    ASSERT_EQ(player->RegisterRequestProc("never", nullptr), kGOk);  // nothing to remove: nothing changes
    // Registering null removes the procedure, so "save" now acts like an unknown name.
    ASSERT_EQ(player->RegisterRequestProc("save", nullptr), kGOk);
    ASSERT_EQ(player->PostRequest("save", "p"), kGOk);
    EXPECT_EQ(DispatchInRun(), GLIB_SC_SEQ_ERROR);
}

TEST_F(RequestTest, APostDuringAProcedureWaitsForTheNextSafePoint) {
    proc->during = [this](IGScPlayer* p) {
        EXPECT_TRUE(p->IsRequestRunning());
        // The post is accepted but hidden: GetPendingRequest returns null while the procedure
        // runs, and the request shows up once the run is over.
        ASSERT_EQ(p->PostRequest("save", "again"), kGOk);
        EXPECT_EQ(p->GetPendingRequest(), nullptr);  // nothing dispatches while one runs
        EXPECT_EQ(p->DispatchRequest(), GLIB_SC_SEQ_CONTINUE);
        // A procedure may even unregister itself while it runs.
        ASSERT_EQ(p->RegisterRequestProc("save", nullptr), kGOk);
    };
    ASSERT_EQ(player->PostRequest("save", "first"), kGOk);
    DispatchInRun();
    EXPECT_EQ(proc->calls, std::vector<std::string>{"save:first"});
    EXPECT_FALSE(player->IsRequestRunning());
    EXPECT_STREQ(player->GetPendingRequest(), "save");
}

TEST_F(RequestTest, AnExitAnswerEndsThePageAndTheRun) {
    proc->answer = GLIB_SC_SEQ_EXIT;
    ASSERT_EQ(player->PostRequest("save", nullptr), kGOk);
    EXPECT_EQ(DispatchInRun(), GLIB_SC_SEQ_EXIT);
    EXPECT_EQ(director->pages.size(), 1u);
    EXPECT_TRUE(player->IsCallStackEmpty());
}

TEST_F(RequestTest, PendingLoadHoldsOneStream) {
    EXPECT_FALSE(player->HasPendingLoad());
    ref_ptr<IGStream> out;
    EXPECT_EQ(player->GetPendingLoad(out), kGFail);
    ref_ptr<GLibMemStream> save(new GLibMemStream());
    ASSERT_EQ(player->SetPendingLoad(save.Get()), kGOk);
    EXPECT_TRUE(player->HasPendingLoad());
    ASSERT_EQ(player->GetPendingLoad(out), kGOk);
    // The player hands back the very stream it was given, not a copy.
    EXPECT_EQ(out.Get(), save.Get());
    ASSERT_EQ(player->ClearPendingLoad(), kGOk);
    EXPECT_FALSE(player->HasPendingLoad());
}

}  // namespace
