// Lists: items, order, selection and confirmation by the scripted mouse and keys, and
// items moved by the keys or dragged.
#include "scene/widgets/glib_basic_list.h"

#include <gtest/gtest.h>

#include "list_fixture.h"

namespace {

using namespace widget_test;

using Log = std::vector<std::string>;

TEST_F(ListTest, TheMouseSelectsWhereItMovesAndAClickConfirms) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(9);
        Step(2);
        // With the input device, the first frame selects the first item.
        EXPECT_EQ(list->log, (Log{"select 0"}));
        MoveToCell(4);
        int32_t id = -1;
        EXPECT_TRUE(list->GetSelect(&id));
        EXPECT_EQ(id, 4);
        Click();
        EXPECT_TRUE(list->GetConfirm(&id));
        EXPECT_EQ(id, 4);
        EXPECT_EQ(list->log, (Log{"select 0", "select 4", "confirm 4"}));
        Step(2);
        EXPECT_EQ(list->State(4), "confirm|focus");
        EXPECT_EQ(list->State(0), "");
        // Focused and confirmed, the picture is drawn opaque; a plain item's is dimmed.
        const GPoint confirmed = CellCentre(4), plain = CellCentre(0);
        EXPECT_EQ(At(confirmed.x, confirmed.y), 0xFFFFFFu);
        EXPECT_LT(At(plain.x, plain.y), 0xA0A0A0u);
        EXPECT_GT(At(plain.x, plain.y), 0u);

        // Confirmed, the list ignores the mouse and the keys until the owner clears it.
        MoveToCell(1);
        Tap(win::VK_RIGHT);
        Click();
        EXPECT_TRUE(list->GetSelect(&id));
        EXPECT_EQ(id, 4);
        ASSERT_EQ(list->SetConfirm(-1), kGOk);
        MoveToCell(2);
        EXPECT_TRUE(list->GetSelect(&id));
        EXPECT_EQ(id, 2);
        EXPECT_FALSE(list->GetConfirm(nullptr));

        // A disabled item is reported, not confirmed.
        ASSERT_EQ(list->SetItemEnable(2, false), kGOk);
        Click();
        EXPECT_FALSE(list->GetConfirm(nullptr));
        EXPECT_EQ(list->log.back(), "disabled 2");
        EXPECT_EQ(list->State(2), "disable|select");
        // A disabled list shows every item disabled.
        ASSERT_EQ(list->Enable(false), kGOk);
        Step(2);
        EXPECT_EQ(list->State(1), "disable");
    });
}

TEST_F(ListTest, KeysWaitForTheSecondFrameOfTheFocusAndAClickConfirmsWhatTheyChose) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(9);
        Step(2);
        // The key and the focus arrive in the same frame: the key is not taken.
        h.Key(win::VK_RIGHT, true, h.Now());
        Step();
        const GPoint over = CellCentre(4);
        h.MoveMouse(over.x, over.y);
        Step();
        ASSERT_TRUE(list->HasFocus());
        int32_t id = -1;
        list->GetSelect(&id);
        EXPECT_EQ(id, 4);
        KeyUp(win::VK_RIGHT);
        Tap(win::VK_RIGHT);
        list->GetSelect(&id);
        EXPECT_EQ(id, 5);
        // The pointer rests on 4; the click confirms 5, which the keys selected.
        Click();
        EXPECT_TRUE(list->GetConfirm(&id));
        EXPECT_EQ(id, 5);
        ASSERT_EQ(list->SetConfirm(-1), kGOk);
        // Decide confirms too, when it is released.
        Tap(win::VK_LEFT);
        KeyDown(win::VK_RETURN);
        EXPECT_FALSE(list->GetConfirm(nullptr));
        KeyUp(win::VK_RETURN);
        EXPECT_TRUE(list->GetConfirm(&id));
        EXPECT_EQ(id, 4);
    });
}

TEST_F(ListTest, KeysMoveTheSelectionInsideTheGridAndTheFocusOutAtItsEdges) {
    Play([&] {
        // Seven items; the list shows two rows, so a page is two rows.
        ref_ptr<RecordingList> list = MakeList(7, 90, 40);
        ref_ptr<GLibBasicButton> beside =
            Attach(new GLibBasicButton(Face(20, 10).Get(), kButtonPush, false), 220, 105, 1);
        const FocusLinks links;
        ASSERT_EQ(beside->SetFocusLinks(&links), kGOk);
        Step(2);
        ASSERT_EQ(list->SetFocus(), kGOk);
        Step(2);
        auto selected = [&] {
            int32_t id = -1;
            list->GetSelect(&id);
            return id;
        };
        const struct {
            uint8_t key;
            int32_t selected;
        } moves[] = {
            {win::VK_NEXT, 6}, {win::VK_HOME, 0}, {win::VK_END, 6}, {win::VK_PRIOR, 0},
            {win::VK_DOWN, 3}, {win::VK_RIGHT, 4}, {win::VK_UP, 1},
            {win::VK_UP, 1},  // no wrap: the top row keeps it
        };
        for (const auto& move : moves) {
            Tap(move.key);
            EXPECT_EQ(selected(), move.selected) << int(move.key);
        }
        ASSERT_EQ(list->SetWrap(true), kGOk);
        Tap(win::VK_UP);
        EXPECT_EQ(selected(), 4);
        ASSERT_EQ(list->SetWrap(false), kGOk);
        Tap(win::VK_RIGHT);
        EXPECT_TRUE(list->HasFocus());
        // At the right edge the right key takes the focus out by the list's link.
        Tap(win::VK_RIGHT);
        EXPECT_TRUE(beside->HasFocus());
        EXPECT_EQ(selected(), 5);
    });
}

TEST_F(ListTest, CtrlAndADirectionMoveTheSelectedItemOfAReorderableListWithoutFilter) {
    struct Odd : GLibUnknown<GLibBasicListFilter> {
        bool Exclude(int32_t id) override { return id % 2 != 0; }
        bool Less(int32_t a, int32_t b) override { return a > b; }
    };
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(6);
        Step(2);
        ASSERT_EQ(list->SetFocus(), kGOk);
        Step(2);
        auto ctrlTap = [&](uint8_t key) {
            KeyDown(win::VK_CONTROL);
            Tap(key);
            KeyUp(win::VK_CONTROL);
        };
        ctrlTap(win::VK_DOWN);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));  // not reorderable
        ASSERT_EQ(list->SetReorderable(true), kGOk);
        ctrlTap(win::VK_DOWN);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{1, 2, 3, 0, 4, 5}));
        EXPECT_EQ(list->log.back(), "moved 0");
        ctrlTap(win::VK_RIGHT);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{1, 2, 3, 4, 0, 5}));
        // A filter shows the even ids, last first, and stops the moving.
        ref_ptr<Odd> odd(new Odd);
        ASSERT_EQ(list->SetFilter(odd.Get()), kGOk);
        Step(2);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{4, 2, 0}));
        EXPECT_FALSE(list->made.at(1)->IsVisible());
        ctrlTap(win::VK_LEFT);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{4, 2, 0}));
        ASSERT_EQ(list->SetFilter(nullptr), kGOk);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    });
}

TEST_F(ListTest, APressThatMovesTooFarIsNoClickAndInAReorderableListDragsTheItem) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(9);
        Step(2);
        MoveToCell(0);
        MouseDown();
        MoveTo(CellCentre(0).x + 11, CellCentre(0).y);
        MouseUp();
        EXPECT_FALSE(list->GetConfirm(nullptr));
        EXPECT_TRUE(list->drags.empty());
        EXPECT_EQ(Root()->GetFocusLock(), nullptr);

        ASSERT_EQ(list->SetReorderable(true), kGOk);
        MoveToCell(1);
        MouseDown();
        MoveTo(CellCentre(1).x + 11, CellCentre(1).y);  // the drag begins
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        MoveToCell(5);
        ASSERT_EQ(list->drags.size(), 1u);
        EXPECT_TRUE(list->drags.at(1)->HasParent());
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{0, 2, 3, 4, 5, 1, 6, 7, 8}));
        // Off every cell the order goes back; over one again it follows.
        MoveTo(50, 50);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        MoveToCell(7);
        MouseUp();
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 1, 8}));
        EXPECT_EQ(list->log.back(), "moved 1");
        EXPECT_FALSE(list->GetConfirm(nullptr));
        Step(2);
        EXPECT_FALSE(list->drags.at(1)->HasParent());

        // Dropped outside every cell, the item goes back.
        MoveToCell(0);
        MouseDown();
        MoveToCell(1);
        MoveToCell(2);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{2, 3, 0, 4, 5, 6, 7, 1, 8}));
        MoveTo(50, 50);
        MouseUp();
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 1, 8}));
        EXPECT_EQ(Root()->GetFocusLock(), nullptr);
    });
}

TEST_F(ListTest, ItemsAreAddedReplacedMovedAndRemovedById) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(4);
        Step(2);
        EXPECT_EQ(list->makes[2], 1);
        ref_ptr<IGBg> other = Solid(10, 10, 0x00FF00);
        ASSERT_EQ(list->SetItem(2, other.Get()), kGOk);  // replaced in place, its sprite made anew
        ASSERT_EQ(list->AddItem(0, other.Get()), kGOk);  // moved to the end, unchanged
        Step(2);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{1, 2, 3, 0}));
        EXPECT_EQ(list->makes[2], 2);
        EXPECT_EQ(list->made.at(2)->GetPicture(), other.Get());
        EXPECT_EQ(list->GetItemPicture(0), picture.Get());
        ASSERT_EQ(list->MoveItem(3, 0), kGOk);
        ASSERT_EQ(list->MoveItem(1, 99), kGOk);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{3, 2, 0, 1}));
        ASSERT_EQ(list->SwapItems(3, 1), kGOk);
        ASSERT_TRUE(GSucceeded(list->SwapItems(3, 42)));  // a missing id swaps nothing
        ASSERT_EQ(list->SwapItemsAt(0, 99), kGOk);
        EXPECT_EQ(list->Order(), (std::vector<int32_t>{3, 2, 0, 1}));
        EXPECT_EQ(list->GetIndex(42), 4u);
        EXPECT_EQ(list->GetId(4), -1);
        // Tips: the selected item's, else the list's own, else none.
        EXPECT_EQ(list->GetTip(0), nullptr);
        ASSERT_EQ(list->SetTip("list"), kGOk);
        EXPECT_EQ(list->SetItemTip(42, "x"), kGFail);
        ASSERT_EQ(list->SetItemTip(2, "two"), kGOk);
        ASSERT_EQ(list->SetSelect(2), kGOk);
        EXPECT_STREQ(list->GetTip(5), "two");
        ASSERT_EQ(list->SetSelect(3), kGOk);
        EXPECT_STREQ(list->GetTip(0), "list");
        EXPECT_STREQ(list->GetItemTip(-1), "list");
        // Removing the selected item clears the selection.
        ASSERT_EQ(list->RemoveItem(3), kGOk);
        EXPECT_FALSE(list->GetSelect(nullptr));
        EXPECT_EQ(list->SetItemEnable(3, false), kGFail);
        EXPECT_FALSE(list->IsItemEnabled(3));
    });
}

TEST_F(ListTest, CellsOfNoSizeAndAnEmptyListSwappedInTakeInputSafely) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(5);
        ASSERT_EQ(list->SetLayout(GSize{0, 0}, 3), kGOk);
        Step(2);
        MoveTo(110, 110);
        Click();
        ASSERT_EQ(list->SetFocus(), kGOk);
        for (uint8_t key : {win::VK_NEXT, win::VK_PRIOR, win::VK_END, win::VK_DOWN}) Tap(key);
        Wheel(-1);
        ASSERT_EQ(list->ScrollToItem(3, true), kGOk);
        Step(2);
        EXPECT_FALSE(list->GetConfirm(nullptr));

        // The owner swaps in another list: everything goes, the selection's id stays.
        ASSERT_EQ(list->SetLayout(kCell, 3), kGOk);
        ASSERT_EQ(list->SetSelect(4), kGOk);
        ASSERT_EQ(list->SetConfirm(4), kGOk);
        ASSERT_EQ(list->RemoveAll(), kGOk);
        EXPECT_FALSE(list->GetSelect(nullptr));
        EXPECT_FALSE(list->GetConfirm(nullptr));
        Step(2);
        for (uint8_t key : {win::VK_NEXT, win::VK_HOME, win::VK_LEFT, win::VK_RETURN}) Tap(key);
        MoveToCell(0);
        Click();
        Wheel(1);
        ASSERT_EQ(list->SwapItemsAt(0, 1), kGOk);
        EXPECT_EQ(list->GetCount(), 0u);
        // New items: the old selection names none of them, so the first is selected.
        for (int32_t id = 10; id < 13; ++id) ASSERT_EQ(list->AddItem(id, picture.Get()), kGOk);
        Step(2);
        int32_t id = -1;
        EXPECT_TRUE(list->GetSelect(&id));
        EXPECT_EQ(id, 10);
    });
}

}  // namespace
