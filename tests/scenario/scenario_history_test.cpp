/*
 * Checks how the player's page history is filled, capped, copied into save snapshots and handed to
 * a director. Pages built by PageWith go into AddHistory, whose second argument either closes the
 * entry or leaves it open for the next page to join. Entries are read back with index 0 as the
 * newest, both from the player and from the snapshot. The last two tests play small sheets, so
 * there the snapshot and the history node are reached from director callbacks during Run.
 */
#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class HistoryTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        ASSERT_EQ(InitPlayer(), kGOk);
    }
    // Builds a page holding just the two fields these tests compare. EXPECT is used because the
    // ASSERT macros need a function that returns void; a failure here is recorded but the page is
    // still returned.
    static ref_ptr<IGCDBNode> PageWith(const char* text, const char* name = "") {
        ref_ptr<IGCDBNode> page(new GLibCDBNode());
        EXPECT_EQ(page->GetStringData("text/text")->SetString(text), kGOk);
        EXPECT_EQ(page->GetStringData("text/name")->SetString(name), kGOk);
        return page;
    }
};

TEST_F(HistoryTest, OpenEntriesGatherTheTextOfContinuedPages) {
    ASSERT_EQ(player->AddHistory(PageWith("a", "x").Get(), false), kGOk);
    ASSERT_EQ(player->AddHistory(PageWith("b", "y").Get(), false), kGOk);
    // The true closes the entry that "a" and "b" left open, so three pages make one entry and "d"
    // starts a second one: the count is 2, not 4.
    ASSERT_EQ(player->AddHistory(PageWith("c", "z").Get(), true), kGOk);
    ASSERT_EQ(player->AddHistory(PageWith("d").Get(), true), kGOk);
    ASSERT_EQ(player->GetHistoryCount(), 2);
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(1), "text/text"), "abc");
    // Text is appended from page to page but the name is replaced, so "x" and "y" give way to "z".
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(1), "text/name"), "z");
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(0), "text/text"), "d");
    // An index equal to the count gives null instead of the oldest entry.
    EXPECT_EQ(player->GetHistoryItem(2), nullptr);
}

TEST_F(HistoryTest, LimitDropsTheOldestEntries) {
    // 201 pages numbered 0 to 200 are added. A limit of 200 drops page "0" and leaves "1" as the
    // oldest; a limit of 0 means no limit, so all 201 stay and "0" is still the last.
    const struct {
        uint32_t limit;
        int32_t expected;
    } cases[] = {{200, 200}, {0, 201}};
    for (const auto& c : cases) {
        // This call also has to empty the history: the second round would otherwise start with the
        // 200 entries of the first and could not end at exactly 201.
        ASSERT_EQ(player->SetupHistory(c.limit, 10), kGOk);
        for (int i = 0; i <= 200; ++i) {
            // Closing each page keeps it an entry of its own. With false the 201 pages would merge
            // into one and no limit would be reached.
            ASSERT_EQ(player->AddHistory(PageWith(std::to_string(i).c_str()).Get(), true), kGOk);
        }
        ASSERT_EQ(player->GetHistoryCount(), c.expected);
        EXPECT_EQ(FindCDBString(player->GetHistoryItem(0), "text/text"), "200");
        EXPECT_EQ(FindCDBString(player->GetHistoryItem(c.expected - 1), "text/text"), c.limit ? "1" : "0");
    }
}

TEST_F(HistoryTest, SnapshotKeepsTheNewestEntriesUpToItsCount) {
    // Of 15 entries a count of 10 copies the newest ten, "14" down to "5"; a count of 0 copies the
    // whole history.
    const struct {
        int32_t count;
        size_t expected;
    } cases[] = {{10, 10}, {0, 15}};
    for (const auto& c : cases) {
        ASSERT_EQ(player->SetupHistory(200, c.count), kGOk);
        for (int i = 0; i < 15; ++i) {
            ASSERT_EQ(player->AddHistory(PageWith(std::to_string(i).c_str()).Get(), true), kGOk);
        }
        ASSERT_EQ(player->Snapshot(), kGOk);
        const SaveSnapshot& snapshot = player->GetSaveSnapshot();
        ASSERT_EQ(snapshot.history.size(), c.expected);
        EXPECT_EQ(FindCDBString(snapshot.history[0].Get(), "text/text"), "14");
        EXPECT_TRUE(snapshot.thumbnailPending);
    }
}

// A save taken at the first page of a block must not learn the text of the pages that
// continue the block after it.
TEST_F(HistoryTest, SnapshotNeverCarriesTextOfLaterPages) {
    ASSERT_EQ(player->AddHistory(PageWith("first").Get(), false), kGOk);
    ASSERT_EQ(player->Snapshot(), kGOk);
    // The live entry is still open and grows to "first second". The snapshot must own its copy of
    // the text, since a shared node would grow with it.
    ASSERT_EQ(player->AddHistory(PageWith(" second").Get(), true), kGOk);
    const SaveSnapshot& snapshot = player->GetSaveSnapshot();
    ASSERT_EQ(snapshot.history.size(), 1u);
    EXPECT_EQ(FindCDBString(snapshot.history[0].Get(), "text/text"), "first");
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(0), "text/text"), "first second");
}

TEST_F(HistoryTest, SnapshotInsideGosubListsTheCallerFirst) {
    ASSERT_EQ(AppendSheet("s",
                          "%line%,%seq%,%text%\n"
                          "1,@go,\n"
                          "2,\"$gosub sub, back\",\n"
                          "3,*back,\n"
                          "10,&sub,\n"
                          "11,,inside\n"),
              kGOk);
    director->onShowPage = [this](RecordingDirector&) {
        // The sequence node numbers frames from the outermost inwards. The caller already stands
        // on its return place "go.back", because a gosub moves the caller there before it pushes
        // the new frame.
        const ref_ptr<IGCDBNode> sequence = player->GetSaveSnapshot().SequenceNode();
        EXPECT_EQ(FindCDBString(sequence.Get(), "0/label"), "go.back");
        EXPECT_EQ(FindCDBString(sequence.Get(), "1/label"), "sub");
        EXPECT_EQ(FindCDBLong(sequence.Get(), "1/lineno"), 11);
        EXPECT_EQ(sequence->GetNode("2"), nullptr);
        // The snapshot is taken before the row's text is put on the page, so "inside" is missing
        // from it although that page is being shown.
        EXPECT_EQ(FindCDBString(player->GetSaveSnapshot().page.Get(), "text/text"), "");
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Restart("go"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    // The checks above sit in a callback, so this count also proves that they ran.
    EXPECT_EQ(director->pages.size(), 1u);
}

TEST_F(HistoryTest, HistoryNodeListsNewestFirstForTheDirector) {
    ASSERT_EQ(player->AddHistory(PageWith("old").Get(), true), kGOk);
    ASSERT_EQ(player->AddHistory(PageWith("new").Get(), true), kGOk);
    ref_ptr<IGCDBNode> shown;
    // Copies the list it is given, so that the test can read it after the run has ended, and then
    // passes the call on to the recording base.
    struct HistoryDirector : RecordingDirector {
        ref_ptr<IGCDBNode>* out = nullptr;
        [[nodiscard]] GResult ShowHistory(IGCDBNode* history, int32_t reserved) override {
            out->operator=(ref_ptr<IGCDBNode>(new GLibCDBNode()));
            EXPECT_EQ((*out)->CopyFrom(history), kGOk);
            return RecordingDirector::ShowHistory(history, reserved);
        }
    };
    ref_ptr<HistoryDirector> historyDirector(new HistoryDirector());
    historyDirector->out = &shown;
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%\n1,@go\n2,$history\n"), kGOk);
    // The $history row arrives here as a game command, and MakeHistoryNode is called while the run
    // is still going on.
    historyDirector->onGameCommand = [this](RecordingDirector&, IGCDBNode*) {
        EXPECT_EQ(player->MakeHistoryNode(), kGOk);
        return GLIB_SC_SEQ_CONTINUE;
    };
    // GoLabel leaves the history alone. Restart would clear the two entries added above.
    ASSERT_EQ(player->GoLabel("go"), kGOk);
    ASSERT_EQ(player->Run(historyDirector.Get()), kGOk);
    // Stops the test here if ShowHistory was never called, as the lines below need the copy.
    ASSERT_TRUE(shown);
    EXPECT_EQ(FindCDBLong(shown.Get(), "info/max"), 2);
    EXPECT_EQ(FindCDBLong(shown.Get(), "info/num"), 2);
    EXPECT_EQ(FindCDBString(shown.Get(), "history/0/text/text"), "new");
    EXPECT_EQ(FindCDBString(shown.Get(), "history/1/text/text"), "old");
}

}  // namespace
