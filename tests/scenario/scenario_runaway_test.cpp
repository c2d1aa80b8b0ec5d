// Stories that would never end on their own: endless calls and loops without a page.
#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using ::testing::ElementsAre;
using RunawayTest = ScenarioTest;

TEST_F(RunawayTest, EndlessCallsEndTheRunWithAScriptErrorAtTheCall) {
    const struct {
        const char* sheet;
        const char* error;
    } cases[] = {
        {"%line%,%seq%,%text%\n"
         "10,@start,\n"
         "20,\"$gosub again, back\",\n"
         "30,*back,\n"
         "40,,never\n"
         "50,&again,\n"
         "60,,a page on the way down\n"
         "70,\"$gosub again, back\",\n"
         "80,*back,\n",
         "[s(7):70] gosub:呼び出しが深すぎます。256段を超えました(again)"},
        {"%line%,%seq%,%text%\n"
         "10,@start,\n"
         "20,\"$macro m, back, 1\",\n"
         "30,*back,\n"
         "40,,never\n"
         "50,&m,\n"
         "60,\"$macro m, back, 2\",\n"
         "70,*back,\n",
         "[s(6):60] gosub:呼び出しが深すぎます。256段を超えました(m)"},
    };
    for (const auto& c : cases) {
        // Each case gets a newly set up player, closed again by Uninit below; the director stays,
        // so its pages must be cleared by hand.
        ASSERT_EQ(InitPlayer(), kGOk);
        director->pages.clear();
        // A script error does not fail the call; it shows up in the log.
        ASSERT_EQ(PlaySheet(c.sheet, "start"), kGOk);
        EXPECT_THAT(TakeLog(), ElementsAre(c.error));
        EXPECT_EQ(player->GetCallStackDepth(), 0u);
        EXPECT_EQ(player->GetRunDepth(), 0);
        EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "");
        for (const auto& page : director->pages) EXPECT_NE(Utf8(page.text), "never");
        ASSERT_EQ(player->Uninit(), kGOk);
    }
}

TEST_F(RunawayTest, AMacroRunThatRunsItselfEndsEveryRunAtTheLimit) {
    int32_t pages = 0;
    // Each page of the macro runs the macro again, as a page's effect line would.
    director->onShowPage = [&](RecordingDirector& shown) {
        ++pages;
        EXPECT_EQ(shown.Player()->RunMacro(nullptr, "m", "", "", "", "", "", "", "", "", ""), kGOk);
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "10,@start,\n"
                        "20,,first\n"
                        "30,,never\n"
                        "40,&m,\n"
                        "50,,again\n"
                        "60,,never\n",
                        "start"),
              kGOk);
    EXPECT_THAT(TakeLog(), ElementsAre("[s(5):50] macro:マクロの入れ子が深すぎます。256段を超えました(m)"));
    for (const auto& page : director->pages) EXPECT_NE(Utf8(page.text), "never");
    // Page 1 is the story's own at run depth 1, and each macro page sits one run deeper. Page 256
    // is therefore at depth 256, and the RunMacro it makes would be the 257th run, which is
    // refused.
    EXPECT_EQ(pages, 256);
    EXPECT_EQ(player->GetRunDepth(), 0);
    EXPECT_EQ(player->GetCallStackDepth(), 0u);
    EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "");
    // Nested runs do not end the director: it is told of the end once, by the outermost run.
    EXPECT_EQ(director->termCount, 1);
}

TEST_F(RunawayTest, ALoopWithoutAPageStopsAfterItsRowLimit) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "10,@start,\n"
                        "20,,before\n"
                        "30,*loop,\n"
                        "40,$go loop,\n",
                        "start"),
              kGOk);
    EXPECT_THAT(TakeLog(), ElementsAre("[s(4):40] ページを表示しないまま1000000行を実行しました。ループを止めます"));
    EXPECT_THAT(ShownTexts(), ElementsAre("before"));
    EXPECT_EQ(player->GetCallStackDepth(), 0u);
    EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "");
}

TEST_F(RunawayTest, PagesRestartTheRowCountAndTheRecordsStayBounded) {
    // Each turn runs 350,000 rows without a page and then shows one: the three turns run
    // more rows than the limit allows between two pages.
    director->recordLimit = 50;
    int32_t pages = 0;
    director->onShowPage = [&](RecordingDirector&) {
        return ++pages == 3 ? GLIB_SC_SEQ_EXIT : GLIB_SC_SEQ_CONTINUE;
    };
    // A turn of the inner loop is the five rows from *spin to $go spin, and 70,000 turns make
    // 350,000 rows. Three rounds come to 1,050,000, above the limit of 1,000,000, so the empty log
    // shows that a page sets the count back.
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "10,@start,\n"
                        "20,\"$fset n, 0\",\n"
                        "30,*spin,\n"
                        "40,\"$fadd n, 1\",\n"
                        "50,\"$cmp n, <, 70000\",\n"
                        "60,$true,\n"
                        "↓,$go spin,\n"
                        "70,,page\n"
                        "80,$go start,\n",
                        "start", {{"n", 0}}),
              kGOk);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(director->events.size(), 50u);
    EXPECT_GT(director->dropped, 0u);
}

}  // namespace
