/*
 * Follows a player through its whole life: setup from the system node, plain and nested runs,
 * restart, snapshots, history, continual effects, shutdown and creation by class id. Settings are
 * written to the system node before InitPlayer, which reads them. Runs are watched through
 * RecordingDirector callbacks, which look at the player's stack, flags and snapshot while a page
 * is being shown; the checks after Run then show what was put back. Some tests play the installed
 * story project, others add a few rows as a sheet of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/glib_interface_mng.h"
#include "scenario/cdb_read.h"
#include "scenario/scenario_factory.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using ::testing::ElementsAre;
using LifecycleTest = ScenarioTest;

TEST_F(LifecycleTest, InitSetsFoldersSwitchesAndTheSaveFolder) {
    std::filesystem::create_directories("data/scn");
    // The number in "%no%" becomes the key and the other column a field below it, so this row is
    // read back as "bg/7/filename".
    std::ofstream("data/scn/_bg.csv") << "%no%,%filename%\r\n7,through_alias\r\n";
    std::filesystem::create_directory("saves");
    std::ofstream("plainfile") << "x";
    ASSERT_EQ(system->GetStringData("folder/scenario")->SetString("data/scn"), kGOk);
    // A folder entry that holds a number instead of a text must not make the setup fail.
    ASSERT_EQ(system->GetLongData("folder/ignored")->SetValue(1), kGOk);
    ASSERT_EQ(system->GetStringData("savestream/path")->SetString("saves"), kGOk);
    ASSERT_EQ(system->GetStringData("app/name")->SetString("brovel test"), kGOk);

    ASSERT_EQ(InitPlayer(false), kGOk);
    EXPECT_TRUE(player->IsInitialised());
    EXPECT_EQ(FindCDBString(player->GetTableCDB(), "bg/7/filename"), "through_alias");
    // Neither switch was set above, so both values come from the setup.
    EXPECT_EQ(FindCDBLong(system.Get(), "avg/skip_to_menu/enable"), 1);
    EXPECT_EQ(FindCDBLong(system.Get(), "avg/auto_play/enable"), 1);
    // The setup adds the closing backslash to the configured "saves".
    EXPECT_EQ(player->GetSaveFolder(), "saves\\");
    EXPECT_EQ(FindCDBString(player->GetGlobalCDB(), "app/name"), "brovel test");
    EXPECT_NE(player->GetGlobalCDB()->GetNode("config"), nullptr);
    EXPECT_TRUE(player->GetLabels().empty());

    // A file is no save folder.
    ASSERT_EQ(system->GetStringData("savestream/path")->SetString("plainfile"), kGOk);
    // The player is set up again without Uninit between. The folder found the first time must not
    // survive when the new path is unusable.
    ASSERT_EQ(InitPlayer(false), kGOk);
    EXPECT_EQ(player->GetSaveFolder(), "");

    EXPECT_EQ(player->Uninit(), kGOk);
    EXPECT_FALSE(player->IsInitialised());
    EXPECT_EQ(player->GetSystemCDB(), nullptr);
    // A second Uninit finds nothing to release and still reports success.
    EXPECT_EQ(player->Uninit(), kGOk);
}

TEST_F(LifecycleTest, GlobalVariablesKeepValuesAlreadyInTheGlobalNode) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(false), kGOk);
    // The test sets no flags itself, so both values have to be in place once InitPlayer has
    // returned.
    EXPECT_EQ(player->GetFlag("seen"), 1);
    EXPECT_EQ(player->GetFlag("Gbig"), 7);
}

TEST_F(LifecycleTest, MacroRunsNestedAndLeavesTheStoryWhereItWas) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(player->Restart("start"), kGOk);
    ref_ptr<RecordingDirector> macroDirector(new RecordingDirector());
    ASSERT_EQ(macroDirector->Init(player.Get()), kGOk);  // the player leaves a given director alone while one is held
    size_t depthBefore = 0;
    std::string keyBefore;
    director->onShowPage = [&](RecordingDirector& d) {
        // The macro is run from the first page only. Its own page goes to macroDirector, so it
        // does not change the count tested here.
        if (d.pages.size() != 1) return GLIB_SC_SEQ_CONTINUE;
        depthBefore = player->GetCallStackDepth();
        keyBefore = player->GetCurrentFrame()->label.key;
        // The two texts are the first of nine macro arguments, converted to the sheet's encoding;
        // the seven nulls leave the others unset.
        EXPECT_EQ(player->RunMacro(macroDirector.Get(), "macro_hello", ToSheetBytes("花子").c_str(),
                                   ToSheetBytes("こんにちは").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr),
                  kGOk);
        // The macro ran on the same player in the middle of a page, so stack depth, label,
        // director and run depth must all be back before the outer page goes on.
        EXPECT_EQ(player->GetCallStackDepth(), depthBefore);
        EXPECT_EQ(player->GetCurrentFrame()->label.key, keyBefore);
        EXPECT_EQ(player->GetDirector(), &d);
        EXPECT_EQ(player->GetRunDepth(), 1);
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    ASSERT_EQ(macroDirector->pages.size(), 1u);
    EXPECT_EQ(Utf8(macroDirector->pages[0].text), "花子さん、こんにちは。");
    // The one Init is the explicit call above. With a director already held, RunMacro neither
    // starts nor ends the one it is given.
    EXPECT_EQ(macroDirector->initCount, 1);
    EXPECT_EQ(macroDirector->termCount, 0);
    // The story shows its six pages as it does without a macro, so the nested run has used up none
    // of its rows.
    EXPECT_EQ(director->pages.size(), 6u);
    // The first argument was filled for the macro. It reads as empty afterwards, so it cannot leak
    // into a later one.
    EXPECT_EQ(FindCDBString(player->GetLocalCDB(), "define/arg1"), "");
    EXPECT_EQ(FindCDBString(player->GetLocalCDB(), "define/arg9"), "");
}

TEST_F(LifecycleTest, NestedRunsOutsideAStoryStartTheirOwnDirector) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(), kGOk);
    // Starts at a value the flag never has here, so a callback that did not run would be noticed.
    int32_t memoryDuringReplay = -1;
    director->onShowPage = [&](RecordingDirector&) {
        memoryDuringReplay = player->GetFlag("%memory%");
        return GLIB_SC_SEQ_CONTINUE;
    };
    // RunFromLabel sets "%memory%" for the length of the run, here to 2, and has it back at 0 when
    // it returns.
    ASSERT_EQ(player->RunFromLabel(director.Get(), "chapter2", false), kGOk);
    EXPECT_EQ(memoryDuringReplay, 2);
    EXPECT_EQ(player->GetFlag("%memory%"), 0);
    // No director was held, so the player itself starts and ends this one, once each, and lets go
    // of it afterwards.
    EXPECT_EQ(director->initCount, 1);
    EXPECT_EQ(director->termCount, 1);
    EXPECT_EQ(director->pages.size(), 1u);
    EXPECT_EQ(player->GetDirector(), nullptr);

    // A missing label changes nothing but the log.
    director->events.clear();
    // The missing label still gives kGOk. It is noticed before the director is started, so no
    // event is recorded and one log message is all that remains.
    ASSERT_EQ(player->RunMacro(director.Get(), "nowhere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              kGOk);
    EXPECT_TRUE(director->events.empty());
    EXPECT_EQ(player->GetRunDepth(), 0);
    EXPECT_TRUE(player->IsCallStackEmpty());
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(LifecycleTest, AnExceptionThroughARunStillEndsTheDirector) {
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%,%text%\n10,@a,\n11,,p\n"), kGOk);
    // The return type is spelled out because a lambda that just throws would be deduced as
    // returning void, which does not fit the callback.
    director->onShowPage = [](RecordingDirector&) -> GLIB_SC_SEQ_RESULT { throw std::runtime_error("quit"); };
    ASSERT_EQ(player->GoLabel("a"), kGOk);
    // The exception passes through Run to the caller. On its way out the director is ended, the
    // held pointer is cleared and the run depth goes back to 0; otherwise the next run would count
    // as nested.
    EXPECT_THROW((void)player->Run(director.Get()), std::runtime_error);  // best-effort
    EXPECT_EQ(director->termCount, 1);
    EXPECT_EQ(player->GetDirector(), nullptr);
    EXPECT_EQ(player->GetRunDepth(), 0);
}

TEST_F(LifecycleTest, RestartResetsTheStoryState) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(player->Restart("start"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    // Flag, history and position are changed on top of what the finished run left behind, so that
    // Restart has something to undo in each of them.
    ASSERT_EQ(player->SetFlag("score", 99), kGOk);
    ASSERT_EQ(player->AddHistory(player->GetPageNode(), true), kGOk);
    ASSERT_EQ(player->GoLabel("chapter2"), kGOk);

    // A null label resets the state without entering a label, which leaves the stack empty.
    ASSERT_EQ(player->Restart(nullptr), kGOk);
    EXPECT_TRUE(player->IsCallStackEmpty());
    // The score returns to the story's starting value 5 and does not keep the 99 set above.
    EXPECT_EQ(player->GetFlag("score"), 5);
    EXPECT_EQ(player->GetHistoryCount(), 0);
    EXPECT_EQ(player->GetSaveSnapshot().page.Get(), nullptr);
    EXPECT_EQ(FindCDBLong(player->GetPageNode(), "plane/bg/plane_info/zoom"), 0);
    // The zoom is kept as an array, so its second element is read through the array type; after
    // the restart it is 4096.
    auto* zoom = static_cast<IGCDBDataLongArray*>(player->GetPageNode()->FindData("plane/bg/plane_info/zoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetAt(1), 4096);
    EXPECT_EQ(player->Restart("nowhere"), kGFail);
}

TEST_F(LifecycleTest, SnapshotsFollowPagesButNotMacros) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(player->Restart("start"), kGOk);
    int32_t linesSeen = 0;
    director->onShowPage = [&](RecordingDirector& d) {
        // The snapshot is taken as the page row starts: its innermost frame stands on
        // the page's line (a continuation row keeps the snapshot of its block).
        const ref_ptr<IGCDBNode> sequence = player->GetSaveSnapshot().SequenceNode();
        // Frames are numbered from the outermost, so the innermost one has the index depth minus
        // 1: at depth 2 the path is "1/lineno".
        const std::string top = std::to_string(player->GetCallStackDepth() - 1) + "/lineno";
        EXPECT_EQ(FindCDBLong(sequence.Get(), top.c_str()), d.pages.back().line);
        if (d.pages.back().label == "greet") {
            // Inside the gosub: the caller's frame first.
            EXPECT_EQ(FindCDBString(sequence.Get(), "0/label"), "start.after");
            EXPECT_EQ(FindCDBString(sequence.Get(), "1/label"), "greet");
            EXPECT_EQ(FindCDBLong(sequence.Get(), "1/lineno"), 210);
        }
        ++linesSeen;
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    // Counts the callbacks, which shows that the checks inside ran for six pages.
    EXPECT_EQ(linesSeen, 6);
    ASSERT_TRUE(player->GetSaveSnapshot().localState.IsValid());
    EXPECT_GT(player->GetSaveSnapshot().localState->GetSize(), 0u);
}

TEST_F(LifecycleTest, HistoryMergesOpenEntriesWithoutTouchingSnapshots) {
    ASSERT_EQ(InitPlayer(), kGOk);
    // Two entries are kept at most, and the 0 puts the whole history into a snapshot.
    ASSERT_EQ(player->SetupHistory(2, 0), kGOk);
    auto page = [](const char* text) {
        ref_ptr<IGCDBNode> node(new GLibCDBNode());
        EXPECT_EQ(node->GetStringData("text/text")->SetString(text), kGOk);
        // The first letter's code marks which page a field that is not text came from.
        EXPECT_EQ(node->GetLongData("extra")->SetValue(text[0]), kGOk);
        return node;
    };
    EXPECT_EQ(player->AddHistory(page("a").Get(), false), kGOk);
    // Taken while the entry is still open: "b" and "c" join the live entry later and must not
    // reach this copy.
    ASSERT_EQ(player->Snapshot(), kGOk);
    EXPECT_EQ(player->AddHistory(page("b").Get(), false), kGOk);
    EXPECT_EQ(player->AddHistory(page("c").Get(), true), kGOk);
    ASSERT_EQ(player->GetHistoryCount(), 1);
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(0), "text/text"), "abc");
    // Text is joined, but other fields are taken from the newest page, so "extra" is the code of
    // "c".
    EXPECT_EQ(FindCDBLong(player->GetHistoryItem(0), "extra"), 'c');
    // The snapshot taken after "a" still holds "a".
    ASSERT_EQ(player->GetSaveSnapshot().history.size(), 1u);
    EXPECT_EQ(FindCDBString(player->GetSaveSnapshot().history[0].Get(), "text/text"), "a");

    EXPECT_EQ(player->AddHistory(page("d").Get(), true), kGOk);
    // "e" would be the third entry, so "abc" is dropped and "d" becomes the oldest at index 1.
    EXPECT_EQ(player->AddHistory(page("e").Get(), true), kGOk);
    EXPECT_EQ(player->GetHistoryCount(), 2);
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(1), "text/text"), "d");
    EXPECT_EQ(player->GetHistoryItem(2), nullptr);
    EXPECT_EQ(player->GetHistoryItem(-1), nullptr);
}

TEST_F(LifecycleTest, ContinualEffectsExpireWhenTheirPlaceIsLeft) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%\n10,@a\n11,*near\n20,@b\n30,&sub\n"), kGOk);
    ASSERT_EQ(player->GoLabel("a"), kGOk);
    // Builds an effect that carries the stack level, run count and label it was started with.
    // These values decide when it is due to be removed.
    auto effect = [](int32_t level, const char* label) {
        ref_ptr<IGCDBNode> node(new GLibCDBNode());
        EXPECT_EQ(node->GetLongData("sys/stack_level")->SetValue(level), kGOk);
        EXPECT_EQ(node->GetLongData("sys/exec_count")->SetValue(0), kGOk);
        EXPECT_EQ(node->GetStringData("sys/label")->SetString(label), kGOk);
        return node;
    };
    EXPECT_EQ(player->AddContinualEffect("here", effect(1, "a").Get()), kGOk);
    EXPECT_EQ(player->AddContinualEffect("kept", effect(1, "a").Get()), kGOk);
    // Marks the effect to outlive one change of label.
    ASSERT_EQ(player->ContinueContinualEffect("kept"), kGOk);
    EXPECT_EQ(player->AddContinualEffect("other_run", effect(1, "a").Get()), kGOk);
    // With a run count of 1 this effect does not belong to the current place, so leaving "a" must
    // not remove it.
    ASSERT_EQ(player->GetPageNode()->GetLongData("effect/continual/other_run/sys/exec_count")->SetValue(1), kGOk);
    IGCDBNode* continual = player->GetPageNode()->GetNode("effect/continual");

    ASSERT_EQ(player->GoLabel("near"), kGOk);  // same enclosing label: nothing is due
    EXPECT_NE(continual->FindChild("here"), nullptr);
    // Leaving "a" removes "here". "kept" is moved over to label "b" and its mark is used up, so it
    // would not be carried a second time.
    ASSERT_EQ(player->GoLabel("b"), kGOk);
    EXPECT_EQ(continual->FindChild("here"), nullptr);
    ASSERT_NE(continual->FindChild("kept"), nullptr);
    EXPECT_EQ(FindCDBString(continual->FindChild("kept"), "sys/label"), "b");
    EXPECT_EQ(FindCDBLong(continual->FindChild("kept"), "sys/continual"), 0);
    EXPECT_NE(continual->FindChild("other_run"), nullptr);

    // The return place "b" is the label "kept" now belongs to, so the gosub does not end that
    // effect.
    ASSERT_EQ(player->GosubLabel("sub", "b"), kGOk);
    EXPECT_EQ(player->AddContinualEffect("in_sub", effect(2, "sub").Get()), kGOk);
    // The return drops level 2, and the effect started at that level goes with it.
    ASSERT_EQ(player->ReturnLabel(), kGOk);
    EXPECT_EQ(continual->FindChild("in_sub"), nullptr);
    // The moves before this did not age anything, so a single call brings the lifetime to 1.
    player->AgeContinualEffects();
    EXPECT_EQ(FindCDBLong(continual->FindChild("kept"), "sys/lifetime"), 1);
    ASSERT_EQ(player->RemoveContinualEffect("kept"), kGOk);
    EXPECT_EQ(continual->FindChild("kept"), nullptr);
}

TEST_F(LifecycleTest, EachStepAgesAContinualEffectByOneUpToTheLargestLifetime) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%\n10,@a\n"), kGOk);
    ASSERT_EQ(player->GoLabel("a"), kGOk);
    // A loaded page brings its effects' lifetimes with it, whatever the save held.
    const struct {
        const char* effect;
        int32_t before, after;
    } cases[] = {{"new", 0, 1}, {"old", 41, 42}, {"oldest", INT32_MAX, INT32_MAX}};
    IGCDBNode* page = player->GetPageNode();
    auto lifetime = [](const char* effect) { return std::string("effect/continual/") + effect + "/sys/lifetime"; };
    // Writing by path creates the missing nodes, so these effects have a lifetime and nothing
    // else, and ageing has to cope with that.
    for (const auto& c : cases) ASSERT_EQ(page->GetLongData(lifetime(c.effect).c_str())->SetValue(c.before), kGOk);
    player->AgeContinualEffects();
    for (const auto& c : cases) EXPECT_EQ(FindCDBLong(page, lifetime(c.effect).c_str()), c.after) << c.effect;
}

TEST_F(LifecycleTest, FactoryCreatesThePlayerByItsClass) {
    // CreateInstance finds the class through the interface manager, so the factory has to be
    // registered first.
    ASSERT_EQ(RegisterScenarioFactory(GetInterfaceMng()), kGOk);
    ref_ptr<IGScPlayer> made;
    ASSERT_EQ(CreateInstance(kClassGLibScenario, made), kGOk);
    ASSERT_TRUE(made.IsValid());
    EXPECT_EQ(made->GetDirector(), nullptr);
    // A null manager is refused with a failure status.
    EXPECT_EQ(RegisterScenarioFactory(nullptr), kGFail);
}

}  // namespace
