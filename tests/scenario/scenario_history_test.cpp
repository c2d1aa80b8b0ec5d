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
    static ref_ptr<IGCDBNode> PageWith(const char* text, const char* name = "") {
        ref_ptr<IGCDBNode> page(new GLibCDBNode());
        page->GetStringData("text/text")->SetString(text);
        page->GetStringData("text/name")->SetString(name);
        return page;
    }
};

TEST_F(HistoryTest, OpenEntriesGatherTheTextOfContinuedPages) {
    player->AddHistory(PageWith("a", "x").Get(), false);
    player->AddHistory(PageWith("b", "y").Get(), false);
    player->AddHistory(PageWith("c", "z").Get(), true);
    player->AddHistory(PageWith("d").Get(), true);
    ASSERT_EQ(player->GetHistoryCount(), 2);
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(1), "text/text"), "abc");
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(1), "text/name"), "z");
    EXPECT_EQ(FindCDBString(player->GetHistoryItem(0), "text/text"), "d");
    EXPECT_EQ(player->GetHistoryItem(2), nullptr);
}

TEST_F(HistoryTest, LimitDropsTheOldestEntries) {
    const struct {
        uint32_t limit;
        int32_t expected;
    } cases[] = {{200, 200}, {0, 201}};
    for (const auto& c : cases) {
        player->SetupHistory(c.limit, 10);
        for (int i = 0; i <= 200; ++i) player->AddHistory(PageWith(std::to_string(i).c_str()).Get(), true);
        ASSERT_EQ(player->GetHistoryCount(), c.expected);
        EXPECT_EQ(FindCDBString(player->GetHistoryItem(0), "text/text"), "200");
        EXPECT_EQ(FindCDBString(player->GetHistoryItem(c.expected - 1), "text/text"), c.limit ? "1" : "0");
    }
}

TEST_F(HistoryTest, SnapshotKeepsTheNewestEntriesUpToItsCount) {
    const struct {
        int32_t count;
        size_t expected;
    } cases[] = {{10, 10}, {0, 15}};
    for (const auto& c : cases) {
        player->SetupHistory(200, c.count);
        for (int i = 0; i < 15; ++i) player->AddHistory(PageWith(std::to_string(i).c_str()).Get(), true);
        player->Snapshot();
        const SaveSnapshot& snapshot = player->GetSaveSnapshot();
        ASSERT_EQ(snapshot.history.size(), c.expected);
        EXPECT_EQ(FindCDBString(snapshot.history[0].Get(), "text/text"), "14");
        EXPECT_TRUE(snapshot.thumbnailPending);
    }
}

// A save taken at the first page of a block must not learn the text of the pages that
// continue the block after it.
TEST_F(HistoryTest, SnapshotNeverCarriesTextOfLaterPages) {
    player->AddHistory(PageWith("first").Get(), false);
    player->Snapshot();
    player->AddHistory(PageWith(" second").Get(), true);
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
        IGCDBNode* sequence = player->GetSaveSnapshot().sequence.Get();
        EXPECT_EQ(FindCDBString(sequence, "0/label"), "go.back");
        EXPECT_EQ(FindCDBString(sequence, "1/label"), "sub");
        EXPECT_EQ(FindCDBLong(sequence, "1/lineno"), 11);
        EXPECT_EQ(sequence->GetNode("2"), nullptr);
        EXPECT_EQ(FindCDBString(player->GetSaveSnapshot().page.Get(), "text/text"), "");
        return GLIB_SC_SEQ_CONTINUE;
    };
    player->Restart("go");
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(director->pages.size(), 1u);
}

TEST_F(HistoryTest, HistoryNodeListsNewestFirstForTheDirector) {
    player->AddHistory(PageWith("old").Get(), true);
    player->AddHistory(PageWith("new").Get(), true);
    ref_ptr<IGCDBNode> shown;
    struct HistoryDirector : RecordingDirector {
        ref_ptr<IGCDBNode>* out = nullptr;
        [[nodiscard]] GResult ShowHistory(IGCDBNode* history, int32_t reserved) override {
            out->operator=(ref_ptr<IGCDBNode>(new GLibCDBNode()));
            (*out)->CopyFrom(history);
            return RecordingDirector::ShowHistory(history, reserved);
        }
    };
    ref_ptr<HistoryDirector> historyDirector(new HistoryDirector());
    historyDirector->out = &shown;
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%\n1,@go\n2,$history\n"), kGOk);
    historyDirector->onGameCommand = [this](RecordingDirector&, IGCDBNode*) {
        player->MakeHistoryNode();
        return GLIB_SC_SEQ_CONTINUE;
    };
    player->GoLabel("go");
    ASSERT_EQ(player->Run(historyDirector.Get()), kGOk);
    ASSERT_TRUE(shown);
    EXPECT_EQ(FindCDBLong(shown.Get(), "info/max"), 2);
    EXPECT_EQ(FindCDBLong(shown.Get(), "info/num"), 2);
    EXPECT_EQ(FindCDBString(shown.Get(), "history/0/text/text"), "new");
    EXPECT_EQ(FindCDBString(shown.Get(), "history/1/text/text"), "old");
}

}  // namespace
