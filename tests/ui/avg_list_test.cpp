// The game's list: items framed by their states, the veil over disabled ones, and the
// focus frame around the list.
#include "ui/lists/avg_list.h"

#include <gtest/gtest.h>

#include "tests/game/game_ui_fixture.h"

namespace game_ui_test {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kYellow = 0xFFFF00, kBlue = 0x0000FF;

// A 10 x 10 frame picture: a ring two pixels wide, clear inside, stretchable in its
// middle; with a select rectangle on its inner edge when asked.
ref_ptr<IGBg> Ring(uint32_t colour, bool select) {
    ref_ptr<IGBg> image(new GLibBg);
    EXPECT_EQ(image->Create(10, 10, 1, 0), kGOk);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool border = x < 2 || y < 2 || x >= 8 || y >= 8;
            image->GetLines()[y][x] = border ? 0xFF000000 | colour : 0;
        }
    ref_ptr<IGCDBNode> info = NewCDBNode();
    picture_test::AddLayerEntry(info.Get(), "%zoom", 0, {2, 2, 8, 8}, "");
    if (select) picture_test::AddLayerEntry(info.Get(), "%select", 0, {2, 2, 8, 8}, "");
    picture_test::AttachInfo(image.Get(), info.Get());
    return image;
}

TEST_F(GameUiTest, AListFramesItsItemsByTheirStatesVeilsDisabledOnesAndFramesItselfWhileFocused) {
    Play([&] {
        const GSize cell{40, 20};
        ref_ptr<AvgList> list(new AvgList(&cell, 1));
        ASSERT_EQ(list->SetSelectParts(Ring(kGreen, true).Get(), Ring(kRed, false).Get(), Ring(kYellow, false).Get()),
                  kGOk);
        ASSERT_EQ(list->SetLayout(cell, 1), kGOk);
        list->SetSize(40, 80);
        list->SetPos(100, 100);
        const PictureRecipe item{"item", 20, 10, 0xFF000000 | kBlue, {}};
        for (int32_t id = 1; id <= 3; ++id) ASSERT_EQ(list->AddItem(id, Picture(item).Get()), kGOk);
        ASSERT_EQ(Root()->AddChild(list.Get(), 10), kGOk);
        ASSERT_EQ(list->SetConfirm(1), kGOk);
        ASSERT_EQ(list->SetSelect(3), kGOk);
        ASSERT_EQ(list->SetItemEnable(3, false), kGOk);
        Step(2);

        // Confirmed: the confirm frame edge to edge (no select rectangle), the picture
        // centred inside.
        EXPECT_EQ(ScreenAt(100, 100), kRed);
        EXPECT_EQ(ScreenAt(139, 119), kRed);
        EXPECT_EQ(ScreenAt(120, 110), kBlue);
        EXPECT_NE(ScreenAt(109, 110), kBlue);
        // Plain: the picture alone.
        EXPECT_EQ(ScreenAt(120, 130), kBlue);
        EXPECT_NE(ScreenAt(100, 120), kRed);
        // Disabled and selected: the select frame reaching two pixels beyond the item,
        // and the picture under a half-transparent black veil.
        EXPECT_EQ(ScreenAt(120, 138), kGreen);
        EXPECT_EQ(ScreenAt(120, 161), kGreen);
        const uint32_t veiled = ScreenAt(120, 150);
        EXPECT_GT(veiled & 0xFF, 0x60u);
        EXPECT_LT(veiled & 0xFF, 0xA0u);
        EXPECT_NE(ScreenAt(120, 179), kYellow);
        // The focus frame's bottom edge, below the items.
        ASSERT_EQ(list->SetFocus(), kGOk);
        Step();
        EXPECT_TRUE(list->HasFocus());
        EXPECT_EQ(ScreenAt(120, 179), kYellow);

        // The frame goes with the focus, in the same frame.
        ASSERT_EQ(list->KillFocus(), kGOk);
        Step();
        EXPECT_NE(ScreenAt(120, 179), kYellow);
        ASSERT_EQ(list->Detach(), kGOk);
    });
}

}  // namespace
}  // namespace game_ui_test
