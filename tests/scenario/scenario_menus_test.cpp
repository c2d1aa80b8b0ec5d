/*
 * Checks choice menus and jump menus from their sheet rows to the place where the play goes on. A
 * begin row and the "↓" rows below it form one block, from which the player builds a menu node
 * with an order list and one child per item id. The director answers by writing "result/id", and
 * the player goes to the label of that item; a jump menu normally follows a flag instead. The
 * tests compare the copied menu nodes, the shown page texts and the log, and the last one checks
 * blocks without playing them.
 */
#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using ::testing::ElementsAre;

class MenuTest : public ScenarioTest {
protected:
    // Answers every menu with the item of that id and keeps a copy of the menu node.
    void AnswerWith(int32_t id) {
        director->onMenu = [this, id](RecordingDirector&, IGCDBNode* menu) {
            // The copy is made before the answer is written, so it shows the menu as the player
            // handed it over.
            ref_ptr<IGCDBNode> copy(new GLibCDBNode());
            EXPECT_EQ(copy->CopyFrom(menu), kGOk);
            menus.push_back(copy);
            EXPECT_EQ(menu->GetLongData("result/id")->SetValue(id), kGOk);
            return GLIB_SC_SEQ_CONTINUE;
        };
    }

    // Lists the item ids in menu order. The type is tested before the cast because static_cast
    // checks nothing at run time; a missing or different entry gives an empty list.
    static std::vector<int32_t> Order(IGCDBNode* menu) {
        std::vector<int32_t> ids;
        IGCDBData* data = menu->FindData("menu_info/order");
        if (!data || data->GetType() != kCDBLongArray) return ids;
        auto* order = static_cast<IGCDBDataLongArray*>(data);
        for (uint32_t i = 0; i < order->GetCount(); ++i) ids.push_back(order->GetAt(static_cast<int32_t>(i)));
        return ids;
    }

    // Grows by one for each menu answered, so a test that plays twice has to clear it in between.
    std::vector<ref_ptr<IGCDBNode>> menus;
};

const char kChoiceSheet[] =
    "%line%,%seq%,%text%\n"
    "1,@go,\n"
    "2,,before\n"
    "3,\"$menu_begin Which way?, extra\",\n"
    "↓,\"$menu_item 5, left, left\",\n"
    "↓,\"$menu_item 2, right, right\",\n"
    "↓,\"$menu_item 9, hidden, left, zero\",\n"
    "↓,$menu_disable 2,\n"
    "↓,$menu_disable 7,\n"
    "↓,$menu_end,\n"
    "4,,not reached\n"
    "10,*left,\n"
    "11,,went left\n"
    "12,$exit,\n"
    "20,*right,\n"
    "21,,went right\n";

TEST_F(MenuTest, ChoiceMenuNodeAndJump) {
    AnswerWith(5);
    // The flag "zero" is the condition of item 9, so its value 0 hides that item.
    ASSERT_EQ(PlaySheet(kChoiceSheet, "go", {{"zero", 0}}), kGOk);
    EXPECT_THAT(ShownTexts(), ElementsAre("before", "went left"));
    ASSERT_EQ(menus.size(), 1u);
    IGCDBNode* menu = menus[0].Get();
    EXPECT_EQ(FindCDBString(menu, "menu_info/title"), "Which way?");
    EXPECT_EQ(FindCDBString(menu, "menu_info/param"), "extra");
    // The order is that of the rows, not of the ids. The hidden item 9 is still listed, while id
    // 7, which was only disabled, is not.
    EXPECT_THAT(Order(menu), ElementsAre(5, 2, 9));
    EXPECT_EQ(FindCDBString(menu, "menu_item/5/text"), "left");
    EXPECT_EQ(FindCDBString(menu, "menu_item/5/jump"), "left");
    // The three states are 1 for an item that can be chosen, 2 for a disabled one and 0 for a
    // hidden one.
    EXPECT_EQ(FindCDBLong(menu, "menu_item/5/show"), 1);
    EXPECT_EQ(FindCDBLong(menu, "menu_item/2/show"), 2);
    EXPECT_EQ(FindCDBLong(menu, "menu_item/9/show"), 0);
    // Disabling an id without item makes a node with nothing but "show".
    EXPECT_EQ(FindCDBLong(menu, "menu_item/7/show"), 2);
    EXPECT_EQ(menu->FindData("menu_item/7/text"), nullptr);
    // No page of the target label has been read yet.
    EXPECT_EQ(FindCDBLong(menu, "menu_item/5/jumpflag"), 0);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MenuTest, AMenuListingNothingEndsTheRunAndOneWithNothingToChooseIsReported) {
    // The first two blocks list no item, even if one disables an id, and end the run. The last two
    // list an item that cannot be chosen, so the play reaches "after" and leaves a message.
    const struct {
        const char* items;
        std::vector<std::string> shown;
        bool reported;
    } cases[] = {
        // Nothing listed: the run ends at the block, quietly.
        {"", {}, false},
        {"↓,$menu_disable 1,\n", {}, false},
        // Listed but all hidden or disabled: the menu could never be answered, so the play
        // goes on after the block.
        {"↓,\"$menu_item 1, gone, a, 0\",\n", {"after"}, true},
        {"↓,\"$menu_item 1, off, a\",\n↓,$menu_disable 1,\n", {"after"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        // The same player is used for every case, so the sheet and state of the case before have
        // to go first.
        ASSERT_EQ(player->Uninit(), kGOk);
        director->events.clear();
        director->pages.clear();
        // If a menu were shown by mistake, this answer would lead to "chosen" and the text check
        // would fail.
        AnswerWith(1);
        ASSERT_EQ(PlaySheet(std::string("%line%,%seq%,%text%\n1,@go,\n3,$menu_begin,\n") + c.items +
                                "↓,$menu_end,\n4,,after\n5,$exit done,\n10,*a,\n11,,chosen\n",
                            "go"),
                  kGOk);
        EXPECT_EQ(ShownTexts(), c.shown);
        EXPECT_TRUE(menus.empty());
        // Row 5 sets the code "done", so the code tells a play that went past the block from one
        // that ended at it.
        EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), c.reported ? "done" : "");
        const auto log = TakeLog();
        ASSERT_EQ(log.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NE(log[0].find("選択できる項目がありません"), std::string::npos);
        }
    }
}

TEST_F(MenuTest, AReplayOfReadBranchesEndsQuietlyWhereNoneWasRead) {
    AnswerWith(1);
    // The $exit in row 2 ends the first play before the menu, so label "a" stays unread and the
    // replay below has no item to offer.
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n1,@go,\n2,$exit,\n3,@menu,\n4,$menu_begin,\n"
                        "↓,\"$menu_item 1, unread, a\",\n↓,$menu_end,\n5,,after\n10,*a,\n11,,chosen\n",
                        "go"),
              kGOk);
    ASSERT_EQ(player->Restart(nullptr), kGOk);
    ASSERT_EQ(player->RunFromLabel(director.Get(), "menu", false), kGOk);  // replay of what was read
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_TRUE(menus.empty());
    // Unlike a normal play with nothing to choose, the replay leaves no message.
    EXPECT_THAT(TakeLog(), ElementsAre());
}

TEST_F(MenuTest, BrokenBlockAndBadResultAreReported) {
    // Accepts the menu but writes no "result/id", which makes the answer to the well-formed second
    // block invalid.
    director->onMenu = [](RecordingDirector&, IGCDBNode*) { return GLIB_SC_SEQ_CONTINUE; };
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "1,@go,\n"
                        "2,$menu_begin,\n"
                        "3,\"$menu_item 1, a, a\",\n"  // not marked as continuing the block
                        "4,,after broken\n"
                        "5,$menu_begin,\n"
                        "↓,\"$menu_item 1, a, a\",\n"
                        "↓,$menu_end,\n"
                        "6,,after menu\n"
                        "10,*a,\n",
                        "go"),
              kGOk);
    // Neither fault stops the play: after the broken block, and after the bad answer, it goes on
    // with the next row.
    EXPECT_THAT(ShownTexts(), ElementsAre("after broken", "after menu"));
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("$menu_begin:同一の行番号である必要があります"), std::string::npos);
    EXPECT_NE(log[1].find("$menu_end:メニューからの戻り値が異常です(1)"), std::string::npos);
}

TEST_F(MenuTest, ReplayModesRememberAndFollowTheChoice) {
    // The two modes are written in different case, "mem_only" and "MEM_NO", and both have to be
    // recognised. The first menu is for replays, the second for normal play.
    const std::string sheet =
        "%line%,%seq%,%text%\n"
        "1,@go,\n"
        "2,\"$menu_begin , mem_only\",\n"
        "↓,\"$menu_item 1, a, a\",\n"
        "↓,\"$menu_item 2, b, b\",\n"
        "↓,$menu_end,\n"
        "3,\"$menu_begin , MEM_NO\",\n"
        "↓,\"$menu_item 1, a, a\",\n"
        "↓,\"$menu_item 2, b, b\",\n"
        "↓,$menu_end,\n"
        "4,,no jump\n"
        "5,$exit,\n"
        "10,*a,\n"
        "11,,branch a\n"
        "12,$exit,\n"
        "20,*b,\n"
        "21,,branch b\n";
    // Normal play: the mem_only menu is skipped, the mem_no menu is shown. A menu before
    // any page first shows the pictures without text and window.
    AnswerWith(1);
    director->keepPageNodes = true;
    ASSERT_EQ(PlaySheet(sheet, "go"), kGOk);
    // One menu means that the first block was passed over, and the answer 1 to the second one led
    // to "a".
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_THAT(ShownTexts(), ElementsAre("", "branch a"));
    EXPECT_EQ(FindCDBLong(director->pageNodes[0].Get(), "page_setting/window/hide"), 1);
    EXPECT_EQ(FindCDBLong(director->pageNodes[1].Get(), "page_setting/window/hide"), 0);

    // Replay: the mem_only menu is asked and remembered; the mem_no menu follows it.
    menus.clear();
    director->pages.clear();
    AnswerWith(2);
    ASSERT_EQ(player->Restart(nullptr), kGOk);
    // The first play never read "b", and a replay with false offers read branches only. The true
    // lets the unread branch be chosen.
    ASSERT_EQ(player->RunFromLabel(director.Get(), "go", true), kGOk);
    // Only the first block asks. It stores the answer 2 under "pre_select", and the second block
    // goes to "b" from that value without calling the director.
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "system/menu/memory/pre_select"), 2);
    EXPECT_THAT(ShownTexts(), ElementsAre("", "branch b"));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MenuTest, JumpMenuFollowsTheJumpFlag) {
    const std::string sheet =
        "%line%,%seq%,%text%\n"
        "1,@go,\n"
        "2,$jump_begin,\n"
        "↓,\"$jump_item 0, zero, a\",\n"
        "↓,\"$jump_item 1, one, b\",\n"
        "↓,$jump_end,\n"
        "3,,after\n"
        "4,$exit,\n"
        "10,*a,\n"
        "11,,went a\n"
        "12,$exit,\n"
        "20,*b,\n"
        "21,,went b\n";
    // The flag is compared with the item ids: 0 leads to "a", 1 to "b", and 5 matches no item, so
    // the play continues after the block.
    const struct {
        int32_t jump;
        const char* text;
    } cases[] = {{0, "went a"}, {1, "went b"}, {5, "after"}};
    for (const auto& c : cases) {
        ASSERT_EQ(player->Uninit(), kGOk);
        director->pages.clear();
        ASSERT_EQ(PlaySheet(sheet, "go", {{"%jump%", c.jump}}), kGOk);
        EXPECT_THAT(ShownTexts(), ElementsAre(c.text)) << c.jump;
    }
    EXPECT_TRUE(menus.empty());

    // With the debug flag the developer picks; the extra first item follows the flag.
    ASSERT_EQ(player->Uninit(), kGOk);
    director->pages.clear();
    // 99999 is the id of the extra item, which the player puts in front of the sheet's own items 0
    // and 1. Choosing it falls back to "%jump%", which is 1 here, and so leads to "b".
    AnswerWith(99999);
    ASSERT_EQ(PlaySheet(sheet, "go", {{"%jump%", 1}, {"%debug%", 1}}), kGOk);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_THAT(Order(menus[0].Get()), ElementsAre(99999, 0, 1));
    // The text of the extra item ends with the flag's current value.
    EXPECT_EQ(Utf8(FindCDBString(menus[0].Get(), "menu_item/99999/text")), "フラグの状態に従う(1)");
    EXPECT_THAT(ShownTexts(), ElementsAre("went b"));
}

TEST_F(MenuTest, CheckModeTestsItemLabelsAndForeignCommands) {
    ASSERT_EQ(InitPlayer(), kGOk);
    // The first block has an item with an unknown label and a command that does not belong in a
    // menu. The second block has a valid target.
    ASSERT_EQ(AppendSheet("s",
                          "%line%,%seq%\n"
                          "1,@go\n"
                          "2,$menu_begin\n"
                          "↓,\"$menu_item 1, a, nowhere\"\n"
                          "↓,$fset x\n"
                          "↓,$menu_end\n"
                          "3,$jump_begin\n"
                          "↓,\"$jump_item 1, a, go\"\n"
                          "↓,$jump_end\n"),
              kGOk);
    ASSERT_EQ(player->Restart("go"), kGOk);
    // Checks the command on the next row; checking never moves the position.
    auto checkNext = [this] {
        // The command to check is that of the current row, so the player has to step to the row
        // and classify it first.
        player->AdvanceLine();
        player->ClassifyLine();
        const int32_t row = player->GetCurrentFrame()->row;
        EXPECT_EQ(player->ExecSequenceCommand(true), GLIB_SC_SEQ_CONTINUE);
        EXPECT_EQ(player->GetCurrentFrame()->row, row);
    };
    checkNext();
    const auto log = TakeLog();
    // Both faults are found in one pass, as the check does not stop at the bad label. The first of
    // the three messages is not compared.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[1].find("$menu_item:飛び先ラベルに問題あり"), std::string::npos);
    EXPECT_NE(log[2].find("$menu_begin...$menu_end 使用できないコマンドが存在します($fset)"), std::string::npos);
    // The check left the position on row 2. Three steps pass the item, $fset and end rows to row
    // 5, and checkNext takes the fourth to $jump_begin in row 6.
    for (int i = 0; i < 3; ++i) player->AdvanceLine();
    checkNext();
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
