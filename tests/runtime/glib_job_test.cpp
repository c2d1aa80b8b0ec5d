/*
 * Checks how a tree of jobs is built, ordered, moved, enumerated and torn down, both under a root
 * and without one. The test jobs write each hook call as a letter and a name into one shared log
 * and count their own destruction, so a test can compare whole call sequences and spot a leaked
 * reference. Most tests attach jobs, run a frame to let queued changes take effect, clear the log,
 * make one change and then look at the next frame. Under a root a new attach waits for the
 * parent's own update; without a root it takes effect at once.
 */
#include "runtime/glib_job.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/glib_root_job.h"
#include "runtime_fixture.h"

namespace {

using runtime_test::RuntimeEnvironment;

// A job that writes its hooks into a shared log and can run code in them.
class LogJob : public GLibJob {
public:
    // Both pointers are borrowed and must outlive the job. The log is written without a check, so
    // it may not be null; the death counter may be.
    LogJob(std::string name, std::vector<std::string>* log, int* deaths = nullptr)
        : name_(std::move(name)), log_(log), deaths_(deaths) {}
    ~LogJob() override {
        if (deaths_) ++*deaths_;
    }
    void Process() override {
        // The entry is written before the callback runs, so whatever the callback sets off appears
        // after it in the log. The other hooks keep the same order.
        log_->push_back("P:" + name_);
        if (onProcess) onProcess();
    }
    void OnAttach() override {
        log_->push_back("A:" + name_);
        if (onAttach) onAttach();
    }
    void Terminate() override {
        log_->push_back("T:" + name_);
        if (onTerminate) onTerminate();
    }

    // An empty callback is skipped. Tests assign these after construction, mostly with lambdas
    // that capture locals by reference, so those locals must still exist in every frame that may
    // run the hook.
    std::function<void()> onProcess, onAttach, onTerminate;

private:
    std::string name_;
    std::vector<std::string>* log_;
    int* deaths_;
};

class JobTreeTest : public ::testing::Test {
protected:
    // The returned reference is what keeps the job in a rooted tree: a child held by its parent
    // alone is removed by a later update. Tests therefore keep the result in a local, or drop it
    // on purpose.
    ref_ptr<LogJob> Make(const std::string& name) { return ref_ptr<LogJob>(new LogJob(name, &log, &deaths)); }

    // Collects the children as bare pointers without taking references, so the result is good for
    // comparison while the jobs live.
    std::vector<GLibJob*> Children(GLibJob* job, bool reverse = false) {
        std::vector<GLibJob*> out;
        // The handle must be read and closed with calls of the direction that opened it, since the
        // other direction refuses it. That is why each of the three steps chooses by the same
        // flag.
        GLibJob::ChildEnum* e = reverse ? job->BeginChildrenReverse() : job->BeginChildren();
        while (GLibJob* c = reverse ? job->NextChildReverse(e) : job->NextChild(e)) out.push_back(c);
        if (reverse) job->EndChildrenReverse(e);
        else job->EndChildren(e);
        return out;
    }

    // Members are destroyed in reverse order, so the root goes first while the log, the counter
    // and the environment still exist. Tearing down the root runs hooks that write into the log.
    RuntimeEnvironment env;
    std::vector<std::string> log;
    int deaths = 0;
    ref_ptr<GLibRootJob> root{new GLibRootJob};
};

// Keys 5, -1, 5 and 0 for a, b, c and d sort to b, d, a, c. The two jobs with key 5 stay in the
// order they were added, and the reverse walk is the exact mirror, giving c before a.
TEST_F(JobTreeTest, ChildrenAreOrderedByKeyAndEqualKeysKeepAttachOrder) {
    auto parent = Make("parent");
    auto a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
    ASSERT_EQ(parent->AddChild(a.Get(), 5), kGOk);
    ASSERT_EQ(parent->AddChild(b.Get(), -1), kGOk);
    ASSERT_EQ(parent->AddChild(c.Get(), 5), kGOk);
    ASSERT_EQ(parent->AddChild(d.Get(), 0), kGOk);
    EXPECT_EQ(Children(parent.Get()), (std::vector<GLibJob*>{b.Get(), d.Get(), a.Get(), c.Get()}));
    EXPECT_EQ(Children(parent.Get(), true), (std::vector<GLibJob*>{c.Get(), a.Get(), d.Get(), b.Get()}));
    // Built outside a root, the tree is complete at once and runs no hooks.
    EXPECT_EQ(a->GetParent(), parent.Get());
    EXPECT_EQ(a->GetKey(), 5);
    EXPECT_EQ(a->GetRoot(), nullptr);
    EXPECT_TRUE(log.empty());
}

// The grandchild is linked to the child before either has a root, so a single queued attach has to
// root two levels. Both attach hooks run before either of the two jobs is processed.
TEST_F(JobTreeTest, ASubtreeAttachedUnderTheRootIsRootedAndAttachedAtTheParentsNextUpdate) {
    auto parent = Make("parent"), child = Make("child"), grandchild = Make("grandchild");
    ASSERT_EQ(child->AddChild(grandchild.Get(), 0), kGOk);
    ASSERT_EQ(root->AddChild(parent.Get(), 0), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    log.clear();
    ASSERT_EQ(parent->AddChild(child.Get(), 1), kGOk);
    EXPECT_EQ(parent->GetChildCount(), 0u);  // waits for the parent's update
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(child->GetRoot(), root.Get());
    EXPECT_EQ(grandchild->GetRoot(), root.Get());
    // The parent updates before its children, and a child attached by that update runs
    // in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"P:parent", "A:child", "A:grandchild", "P:child", "P:grandchild"}));
}

// Both jobs have lost their outside references before the first frame, yet the frame that attaches
// them keeps both. The second frame finds them held by the root alone: the orphan is terminated
// and freed, while SetResident spares the other.
TEST_F(JobTreeTest, AChildOnlyItsParentHoldsIsRemovedWithTerminationUnlessResident) {
    auto keep = Make("resident");
    keep->SetResident();
    ASSERT_EQ(root->AddChild(keep.Get(), 0), kGOk);
    {
        auto orphan = Make("orphan");
        ASSERT_EQ(root->AddChild(orphan.Get(), 1), kGOk);
    }
    keep = nullptr;
    ASSERT_EQ(root->UpdateFrame(), kGOk);  // attaches both
    EXPECT_EQ(root->GetChildCount(), 2u);
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"T:orphan", "P:resident"}));
}

// Global because the hook below captures nothing. The test compares the whole vector, so it has to
// be empty when the test starts.
std::vector<GLibJob*> g_dropped;

TEST_F(JobTreeTest, AChildDroppedBeforeItWasEverKeptUnderARootIsReported) {
    GLibJob::SetDroppedChildHook([](GLibJob*, GLibJob* child) { g_dropped.push_back(child); });
    auto screen = Make("screen"), kept = Make("kept");
    // Used for comparing addresses only, as the tree may have freed the job by the time of the
    // check.
    GLibJob* decoration = nullptr;
    {
        // Built before the screen is shown, with a local reference only.
        auto local = Make("decoration");
        decoration = local.Get();
        ASSERT_EQ(screen->AddChild(local.Get(), 0), kGOk);
        ASSERT_EQ(screen->AddChild(kept.Get(), 0), kGOk);
    }
    ASSERT_EQ(root->AddChild(screen.Get(), 0), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);  // the screen is rooted, and its decoration goes at its first update
    EXPECT_EQ(g_dropped, (std::vector<GLibJob*>{decoration}));
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    // Neither a piece that lived a frame and was let go later, nor one detached on purpose.
    g_dropped.clear();
    // Two removals that must not be reported: this child has already lived through a frame under
    // the root, and the next one is detached explicitly while the test still holds it.
    kept = nullptr;
    auto detached = Make("detached");
    ASSERT_EQ(screen->AddChild(detached.Get(), 1), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    ASSERT_EQ(detached->Detach(), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_TRUE(g_dropped.empty());
    EXPECT_EQ(screen->GetChildCount(), 0u);
    // The hook is set on the class, not on one job, so it would otherwise stay active for later
    // tests.
    GLibJob::SetDroppedChildHook(nullptr);
}

TEST_F(JobTreeTest, DetachingBeforeTheParentsUpdateCancelsTheAttach) {
    auto parent = Make("parent");
    ASSERT_EQ(root->AddChild(parent.Get(), 0), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    auto child = Make("child");
    ASSERT_EQ(parent->AddChild(child.Get(), 0), kGOk);
    ASSERT_EQ(child->Detach(), kGOk);
    EXPECT_FALSE(child->HasParent());  // the cancelled attach leaves no link behind
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(parent->GetChildCount(), 0u);
    // Neither an attach nor a termination entry for the child: a cancelled attach runs no hooks.
    EXPECT_EQ(log, (std::vector<std::string>{"P:parent"}));
    EXPECT_EQ(child->GetRoot(), nullptr);
}

// A page of attaches replaced before the parent's update: cancels mixed with new attaches,
// a cancelled child attached again, and a child whose last reference the cancel drops.
TEST_F(JobTreeTest, CancellingSomeOfManyPendingAttachesKeepsTheOthersInOrder) {
    auto parent = Make("parent");
    ASSERT_EQ(root->AddChild(parent.Get(), 0), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    auto a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
    // The queue goes a, b; then b after the first cancel; then b, c, dropped, d; then b, d once
    // dropped and c are cancelled. Adding a again puts it at the end, and cancelling b leaves d,
    // a.
    ASSERT_EQ(parent->AddChild(a.Get(), 0), kGOk);
    ASSERT_EQ(parent->AddChild(b.Get(), 0), kGOk);
    ASSERT_EQ(a->Detach(), kGOk);
    ASSERT_EQ(parent->AddChild(c.Get(), 0), kGOk);
    // No ref_ptr holds this job, so the pending attach has the only reference. Detach therefore
    // frees it on the spot, and the pointer must not be used afterwards.
    LogJob* dropped = new LogJob("dropped", &log, &deaths);
    ASSERT_EQ(parent->AddChild(dropped, 0), kGOk);
    ASSERT_EQ(parent->AddChild(d.Get(), 0), kGOk);
    ASSERT_EQ(dropped->Detach(), kGOk);
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(c->Detach(), kGOk);
    ASSERT_EQ(parent->AddChild(a.Get(), 0), kGOk);
    ASSERT_EQ(b->Detach(), kGOk);
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    // All keys are 0, so this order comes from the queue alone. Job a comes last because its first
    // place was given up with the cancel.
    EXPECT_EQ(Children(parent.Get()), (std::vector<GLibJob*>{d.Get(), a.Get()}));
    EXPECT_EQ(log, (std::vector<std::string>{"P:parent", "A:d", "A:a", "P:d", "P:a"}));
    EXPECT_FALSE(b->HasParent());
    EXPECT_FALSE(c->HasParent());
    EXPECT_EQ(deaths, 1);
}

// The detach is only queued, as the job is in the middle of its own update. It still counts as a
// child after that frame; the next one terminates it without processing it again, and only then
// are its parent and root cleared.
TEST_F(JobTreeTest, AJobDetachingItselfInProcessLeavesInTheNextFrameWithTermination) {
    auto job = Make("job");
    ASSERT_EQ(root->AddChild(job.Get(), 0), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    job->onProcess = [&] { ASSERT_EQ(job->Detach(), kGOk); };
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"P:job"}));
    job->onProcess = nullptr;
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"T:job"}));
    EXPECT_FALSE(job->HasParent());
    EXPECT_EQ(job->GetRoot(), nullptr);
}

TEST_F(JobTreeTest, AJobAttachedDuringTheWalkRunsThisFrameOnlyUnderAParentStillToCome) {
    auto early = Make("early"), late = Make("late");
    ASSERT_EQ(root->AddChild(early.Get(), 0), kGOk);
    ASSERT_EQ(root->AddChild(late.Get(), 1), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    auto underLate = Make("underLate"), underEarly = Make("underEarly");
    // Key 0 runs before key 1, so late has not been updated yet when this callback adds to it. Its
    // update picks up the new child in the same frame.
    early->onProcess = [&] {
        ASSERT_EQ(late->AddChild(underLate.Get(), 0), kGOk);
        // Assigning null destroys the closure that is running, together with its captures, so this
        // has to stay the last statement.
        early->onProcess = nullptr;
    };
    late->onProcess = [&] {
        ASSERT_EQ(early->AddChild(underEarly.Get(), 0), kGOk);  // early's update is over: next frame
        late->onProcess = nullptr;
    };
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(log, (std::vector<std::string>{"P:early", "P:late", "A:underLate", "P:underLate"}));
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(log, (std::vector<std::string>{"P:early", "A:underEarly", "P:underEarly", "P:late", "P:underLate"}));
}

TEST_F(JobTreeTest, ChangingTheKeyUnderARootResortsAtOnceWithoutHooks) {
    auto a = Make("a"), b = Make("b");
    ASSERT_EQ(root->AddChild(a.Get(), 1), kGOk);
    ASSERT_EQ(root->AddChild(b.Get(), 2), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    log.clear();
    // Adding a job to the parent it already has, with another key, is a change of key and not a
    // new attach. It needs no frame: going from 1 to 3 moves a behind b, which has 2.
    ASSERT_EQ(root->AddChild(a.Get(), 3), kGOk);
    EXPECT_EQ(Children(root.Get()), (std::vector<GLibJob*>{b.Get(), a.Get()}));
    EXPECT_EQ(a->GetKey(), 3);
    EXPECT_TRUE(log.empty());
    // The same key again, even from another parent, is ignored.
    auto other = Make("other");
    // The call reports success although nothing moves, so the return value does not tell a caller
    // whether the parent changed.
    ASSERT_EQ(other->AddChild(a.Get(), 3), kGOk);
    EXPECT_EQ(a->GetParent(), root.Get());
}

TEST_F(JobTreeTest, MovingUnderARootKeepsTheRootAndRunsNoHooks) {
    auto from = Make("from"), to = Make("to"), child = Make("child");
    ASSERT_EQ(root->AddChild(from.Get(), 0), kGOk);
    ASSERT_EQ(root->AddChild(to.Get(), 1), kGOk);
    ASSERT_EQ(from->AddChild(child.Get(), 0), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    log.clear();
    ASSERT_EQ(to->AddChild(child.Get(), 5), kGOk);
    // Checked before any further frame: a move between two rooted parents shows in both counts at
    // once, unlike a first attach.
    EXPECT_EQ(from->GetChildCount(), 0u);
    EXPECT_EQ(to->GetChildCount(), 1u);
    EXPECT_EQ(child->GetParent(), to.Get());
    EXPECT_EQ(child->GetRoot(), root.Get());
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(log, (std::vector<std::string>{"P:from", "P:to", "P:child"}));
    child = nullptr;
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(deaths, 1);  // one reference moved with it: dropping the last outside one frees it
}

TEST_F(JobTreeTest, MovingAChildWhoseAttachIsStillPendingPutsItInOneParentOnly) {
    auto from = Make("from"), to = Make("to");
    ASSERT_EQ(root->AddChild(from.Get(), 0), kGOk);
    ASSERT_EQ(root->AddChild(to.Get(), 1), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    auto child = Make("child");
    ASSERT_EQ(from->AddChild(child.Get(), 0), kGOk);  // still pending in from
    ASSERT_EQ(to->AddChild(child.Get(), 7), kGOk);
    // Two frames, so that a leftover of the attach queued in the first parent would have time to
    // show up as a second link.
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(from->GetChildCount(), 0u);
    EXPECT_EQ(to->GetChildCount(), 1u);
    EXPECT_EQ(child->GetParent(), to.Get());
    EXPECT_EQ(deaths, 0);
    child = nullptr;
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(to->GetChildCount(), 0u);
    EXPECT_EQ(deaths, 1);
}

// The tree has the only reference, first through the pending attach and then through the move.
// Exactly one death shows that the move neither added a reference, which would leave the count at
// 0, nor lost one too early.
TEST_F(JobTreeTest, AJobOnlyTheTreeHoldsIsFreedOnceWhateverRouteItTook) {
    auto from = Make("from"), to = Make("to");
    ASSERT_EQ(root->AddChild(from.Get(), 0), kGOk);
    ASSERT_EQ(root->AddChild(to.Get(), 1), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    LogJob* child = new LogJob("child", &log, &deaths);
    ASSERT_EQ(from->AddChild(child, 0), kGOk);
    ASSERT_EQ(to->AddChild(child, 7), kGOk);
    log.clear();
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"P:from", "P:to", "T:child"}));
}

// The new parent has the child at once, but the old one still has a removal queued. When Update
// applies it, the link that now names the second parent, and key 2, must be left alone.
TEST_F(JobTreeTest, MovingOutsideARootLeavesTheNewParentsLink) {
    auto first = Make("first"), second = Make("second"), child = Make("child");
    ASSERT_EQ(first->AddChild(child.Get(), 1), kGOk);
    ASSERT_EQ(second->AddChild(child.Get(), 2), kGOk);
    EXPECT_EQ(second->GetChildCount(), 1u);
    EXPECT_EQ(child->GetParent(), second.Get());
    ASSERT_EQ(first->Update(), kGOk);  // applies its queued removal
    EXPECT_EQ(first->GetChildCount(), 0u);
    EXPECT_EQ(child->GetParent(), second.Get());
    EXPECT_EQ(child->GetKey(), 2);
    EXPECT_TRUE(log.empty());  // outside a root nothing is terminated
}

TEST_F(JobTreeTest, DestroyingAParentClearsTheLinksOfTheChildrenItReleases) {
    auto child = Make("child");
    {
        auto parent = Make("parent");
        ASSERT_EQ(root->AddChild(parent.Get(), 0), kGOk);
        ASSERT_EQ(parent->AddChild(child.Get(), 0), kGOk);
        ASSERT_EQ(root->UpdateFrame(), kGOk);
        ASSERT_EQ(root->UpdateFrame(), kGOk);
        EXPECT_EQ(child->GetRoot(), root.Get());
        // The parent dies without a detach: its root lets go of it directly.
        ASSERT_EQ(root->PostChildEvent(GLibJob::kEventEraseNow, parent.Get(), 0), kGOk);
        parent->Release();
    }
    ASSERT_EQ(root->UpdateFrame(), kGOk);  // lets go of the last frame's hold on it
    // The one death is the parent's; the local reference keeps the child alive so that its cleared
    // links can be read.
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(child->HasParent());
    EXPECT_EQ(child->GetRoot(), nullptr);
    EXPECT_EQ(child->GetKey(), 0);
}

TEST_F(JobTreeTest, IllegalEventCodesAreReportedOnceAndChangeNothing) {
    auto child = Make("child");
    for (int32_t code : {0, 7, -1}) {
        // Cleared for each code, so the count of 1 below belongs to that code alone.
        env.reports.clear();
        // The call returns kGOk even for an illegal code; the report is the only sign of it.
        ASSERT_EQ(root->PostChildEvent(code, child.Get(), 0), kGOk);
        ASSERT_EQ(env.reports.size(), 1u) << code;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(env.reports[0].rfind("GLibJob::", 0), 0u);
    }
    // Runs a frame so that an event queued in spite of the report would show up as a child.
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_FALSE(child->HasParent());
}

TEST_F(JobTreeTest, EnumerationHandlesOfTheWrongKindAreReportedAndNotFreed) {
    auto parent = Make("parent"), a = Make("a"), b = Make("b");
    ASSERT_EQ(parent->AddChild(a.Get(), 0), kGOk);
    ASSERT_EQ(parent->AddChild(b.Get(), 1), kGOk);
    EXPECT_EQ(parent->NextChild(nullptr), nullptr);
    GLibJob::ChildEnum* reverse = parent->BeginChildrenReverse();
    EXPECT_EQ(parent->NextChild(reverse), nullptr);
    parent->EndChildren(reverse);  // refused: the reverse end still frees it below
    // One report each for the null handle, the reverse handle read forwards and the reverse handle
    // closed forwards.
    EXPECT_EQ(env.reports.size(), 3u);
    for (const std::string& r : env.reports) EXPECT_NE(r.find("GLibJob::"), std::string::npos);
    // The refused calls did not advance the handle, so the reverse walk still begins with the last
    // child.
    EXPECT_EQ(parent->NextChildReverse(reverse), b.Get());
    parent->EndChildrenReverse(reverse);
    // The handle has moved past the child it returned, so the child may go meanwhile.
    GLibJob::ChildEnum* forward = parent->BeginChildren();
    GLibJob* first = parent->NextChild(forward);
    ASSERT_EQ(parent->PostChildEvent(GLibJob::kEventEraseNow, first, 0), kGOk);
    // Gives back the parent's reference, which the erase left to the caller. The local a still
    // holds the job.
    first->Release();
    EXPECT_EQ(parent->NextChild(forward), b.Get());
    EXPECT_EQ(parent->NextChild(forward), nullptr);
    parent->EndChildren(forward);
}

// The post-order walk also takes siblings from the highest key down, which makes it the exact
// reverse of the pre-order walk: top, a, a1, b against b, a1, a, top.
TEST_F(JobTreeTest, WalksVisitParentsFirstInPreOrderAndLastInPostOrder) {
    auto top = Make("top"), a = Make("a"), b = Make("b"), a1 = Make("a1");
    ASSERT_EQ(top->AddChild(b.Get(), 2), kGOk);
    ASSERT_EQ(top->AddChild(a.Get(), 1), kGOk);
    ASSERT_EQ(a->AddChild(a1.Get(), 0), kGOk);
    std::vector<GLibJob*> seen;
    struct Recorder {
        std::vector<GLibJob*>* seen;
        void Visit(GLibJob* job) { seen->push_back(job); }
    };
    class Visitor : public GLibUnknown<IGCallbackProc_v1<GLibJob*>> {
    public:
        explicit Visitor(std::vector<GLibJob*>* s) : s_(s) {}
        void Invoke(GLibJob* job) override { s_->push_back(job); }

    private:
        std::vector<GLibJob*>* s_;
    };
    ref_ptr<IGCallbackProc_v1<GLibJob*>> visitor(new Visitor(&seen));
    top->WalkPreOrder(top.Get(), visitor.Get());
    EXPECT_EQ(seen, (std::vector<GLibJob*>{top.Get(), a.Get(), a1.Get(), b.Get()}));
    seen.clear();
    top->WalkPostOrder(top.Get(), visitor.Get());
    EXPECT_EQ(seen, (std::vector<GLibJob*>{b.Get(), a1.Get(), a.Get(), top.Get()}));
}

TEST_F(JobTreeTest, HooksMayRearrangeTheTreeWhileItIsBeingUpdated) {
    // Every hook below changes the tree under the walk; the sanitizers watch for misuse.
    auto a = Make("a"), b = Make("b"), c = Make("c");
    ASSERT_EQ(root->AddChild(a.Get(), 0), kGOk);
    ASSERT_EQ(root->AddChild(b.Get(), 1), kGOk);
    ASSERT_EQ(root->AddChild(c.Get(), 2), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    auto spawned = Make("spawned");
    // Raw pointers captured by value. The variable b is set to null before the callbacks run, so a
    // capture of it by reference would find nothing, and a captured ref_ptr would keep the job
    // alive and spoil the death count.
    LogJob *pa = a.Get(), *pb = b.Get(), *pc = c.Get();
    // The callback runs in every frame in which a is processed, but the job behind pb is freed
    // later on, so it may be touched only the first time.
    bool once = true;
    pa->onProcess = [&, pb, pc] {
        if (!once) return;
        once = false;
        ASSERT_EQ(pb->Detach(), kGOk);
        ASSERT_EQ(root->AddChild(pc, -5), kGOk);  // moves c ahead of the walk
    };
    // Runs while the root is removing b, and changes the same list of children by queueing a new
    // job and the removal of a.
    pb->onTerminate = [&, pa] {
        ASSERT_EQ(root->AddChild(spawned.Get(), 9), kGOk);
        ASSERT_EQ(pa->Detach(), kGOk);
    };
    // The temporary reference ends with the statement, so nested is held by its parent alone and a
    // later update drops it.
    spawned->onAttach = [&] { ASSERT_EQ(spawned->AddChild(Make("nested").Get(), 0), kGOk); };
    b = nullptr;
    // The changes set each other off: a detaches b, b's termination adds spawned, and its attach
    // adds nested, which is then dropped. One frame is not enough for all of that.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(root->UpdateFrame(), kGOk);
    EXPECT_EQ(Children(root.Get()), (std::vector<GLibJob*>{c.Get(), spawned.Get()}));
    EXPECT_FALSE(a->HasParent());
    EXPECT_EQ(deaths, 2);  // b, and the nested job nobody held
}

// The local references keep both jobs alive past the root, so their links can still be checked.
// Termination goes from the leaves up, a1 before a, while the last frame processes the parent
// first.
TEST_F(JobTreeTest, DestroyingTheRootTerminatesEveryJob) {
    auto a = Make("a"), a1 = Make("a1");
    ASSERT_EQ(root->AddChild(a.Get(), 0), kGOk);
    ASSERT_EQ(a->AddChild(a1.Get(), 0), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    ASSERT_EQ(root->UpdateFrame(), kGOk);
    log.clear();
    root = nullptr;
    // A last frame runs before every child is detached and terminated.
    EXPECT_EQ(log, (std::vector<std::string>{"P:a", "P:a1", "T:a1", "T:a"}));
    EXPECT_EQ(a->GetRoot(), nullptr);
    EXPECT_EQ(a1->GetRoot(), nullptr);
    EXPECT_FALSE(a->HasParent());
}

}  // namespace
