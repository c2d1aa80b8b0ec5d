/*
 * Checks the demo's pictures against what the game's screens read from them. A table lists each
 * fixed picture with its expected pattern cells and named layers, and one test loads the rows in
 * turn and compares them. The other tests look at single properties: transparent corners of the
 * gallery frames, the range of the two palettes, and which archive a picture comes from. They load
 * through the fixture's Picture, so its path groups and the order of its archives are part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "imaging/glib_bg_info.h"
#include "tests/demo/demo_game_fixture.h"

namespace {

// What a screen reads of a fixed picture: its pattern cells (0: not read) and the number
// of entries of each named layer.
struct Needs {
    // Starts with a path group of the fixture: "pic/" for the picture archive and those joined to
    // it, "parts/" for the picture archive's parts folder.
    const char* path;
    // An exact count, not a minimum. It also chooses the area the layers are checked against.
    int cells;
    // Layer names are given as the picture stores them, mostly but not always with a percent sign;
    // the counts are exact too.
    std::vector<std::pair<const char*, int>> layers;
};

// A row is all a picture needs to be checked. For example, win_menu_no.pgx must have 5 pattern
// cells and 10 "%parts" entries, and the ten rectangles must fit in one cell. An empty layer list
// means that only loading and the cell count are tested.
const std::vector<Needs> kScreenPictures = {
    // Message window, choices, history dimming.
    {"pic/parts/frame/textframe.pgx", 0, {{"%name", 1}, {"%text", 1}, {"%namewin_pos", 1}, {"%textwin_pos", 1}}},
    {"pic/parts/frame/textwin.pgx", 4, {}},
    {"pic/parts/frame/namewin.pgx", 4, {}},
    {"parts/frame/waitcur.pgx", 6, {}},
    {"pic/parts/frame/win_menu_base.pgx", 5, {{"%text", 1}, {"%num", 1}, {"%zoom", 1}}},
    {"pic/parts/frame/win_menu_no.pgx", 5, {{"%parts", 10}}},
    {"pic/parts/frame/his_gray.pgx", 0, {}},
    // Menus, notices, dialogs, buttons, pictures drawn in place of characters.
    {"pic/parts/common/cmn_window.pgx", 0, {{"%text", 1}, {"%zoom", 1}}},
    {"pic/parts/common/cmn_window2.pgx", 0, {{"%text", 1}, {"%zoom", 1}}},
    {"pic/parts/common/cmn_window_yesno.pgx", 0, {{"%text", 1}, {"%zoom", 1}, {"%yes", 1}, {"%no", 1}}},
    {"pic/parts/common/cmn_select.pgx", 0, {{"%text", 1}, {"%zoom", 1}}},
    {"pic/parts/common/cmn_buttons.pgx", 6, {{"%parts", 9}}},
    {"parts/gaiji/heart12.pgx", 0, {}},
    {"parts/gaiji/heart16.pgx", 0, {}},
    {"parts/gaiji/heart20.pgx", 0, {}},
    {"parts/gaiji/heart24.pgx", 0, {}},
    {"parts/gaiji/dot.pgx", 0, {}},
    {"parts/gaiji/dash.pgx", 0, {}},
    // Toolbar and its windows.
    {"pic/parts/toolbar/toolbar.pgx",
     0,
     {{"%bar", 2}, {"%f_btn", 13}, {"%volume", 1}, {"%auto_win", 1}, {"%his_win", 1}, {"%auto_btn", 2}, {"%his_btn", 4}}},
    {"pic/parts/toolbar/bar.pgx", 2, {}},
    {"pic/parts/toolbar/buttons.pgx", 6, {{"%parts", 19}}},
    {"pic/parts/toolbar/tips.pgx", 1, {{"%parts", 13}}},
    {"pic/parts/toolbar/sld_bar.pgx", 0, {}},
    {"pic/parts/toolbar/pick.pgx", 6, {}},
    {"pic/parts/toolbar/auto_win.pgx", 0, {}},
    {"pic/parts/toolbar/his_win.pgx", 0, {}},
    // Save and load.
    {"pic/parts/save/save.pgx",
     2,
     {{"%ttl_save", 1}, {"%ttl_load", 1}, {"%close", 1}, {"%page", 7}, {"%list", 1}, {"%scroll", 1}, {"%slid", 1},
      {"%up", 1}, {"%down", 1}, {"%grid", 1}, {"%info", 1}, {"%info_num", 1}, {"%info_thumb", 1}, {"%info_title", 1},
      {"%info_text", 1}}},
    {"pic/parts/save/ttl_save.pgx", 0, {}},
    {"pic/parts/save/ttl_load.pgx", 0, {}},
    {"pic/parts/save/btn_close.pgx", 6, {{"%parts", 1}}},
    {"pic/parts/save/btn_page.pgx", 6, {{"%parts", 7}}},
    {"pic/parts/save/scr_bar.pgx", 2, {}},
    {"pic/parts/save/scr_pick.pgx", 4, {}},
    {"pic/parts/save/scr_up.pgx", 6, {}},
    {"pic/parts/save/scr_down.pgx", 6, {}},
    {"pic/parts/save/data.pgx", 4, {{"%thumb", 1}, {"%info", 2}, {"%num", 1}}},
    {"pic/parts/save/data_non.pgx", 4, {{"%num", 1}}},
    {"pic/parts/save/dig_s.pgx", 10, {}},
    {"pic/parts/save/dig_l.pgx", 10, {}},
    {"pic/parts/save/info_frm.pgx", 0, {}},
    // Opening, title, staff roll.
    {"parts/title/tolv.pgx", 0, {}},
    {"parts/title/ttt.pgx", 0, {}},
    {"parts/title/warning.pgx", 0, {}},
    {"pic/bg/b.pgx", 0, {}},
    {"pic/bg/w.pgx", 0, {}},
    {"pic/parts/title/title.pgx", 0, {{"%btn", 6}, {"%sel", 6}}},
    {"pic/parts/title/btn.pgx", 6, {{"%parts", 6}}},
    {"pic/parts/title/sel.pgx", 0, {}},
    {"pic/parts/staffroll/9.pgx", 3, {}},
    {"pic/parts/staffroll/fin.pgx", 0, {}},
    // Configuration.
    {"pic/parts/config/cfg_window.pgx", 0, {{"%text", 1}, {"%default", 1}, {"%ok", 1}, {"%cancel", 1}, {"%page", 3}}},
    {"parts/config/cfg_pagebtn.pgx", 6, {{"%parts", 3}}},
    {"pic/parts/config/cfg_slider_bar.pgx", 2, {{"%sld_area", 1}}},
    {"parts/config/cfg_slider_base.pgx", 0, {}},
    {"parts/config/cfg_pick.pgx", 5, {}},
    {"parts/config/cfg_textbtn.pgx", 6, {{"%zoom", 1}}},
    {"parts/config/cfg_slider_bar_v.pgx", 0, {{"%zoom", 1}}},
    {"parts/config/cfg_pick_v.pgx", 5, {}},
    // Gallery.
    {"pic/parts/memory/memory.pgx",
     0,
     {{"win", 1}, {"%btn_common", 4}, {"%bgmwin", 1}, {"%list", 1}, {"%sld_bg", 1}, {"%sld", 1}, {"%btn_up", 1},
      {"%btn_down", 1}, {"%percent", 1}, {"%comp_win", 1}, {"%bgm", 1}}},
    {"pic/parts/memory/bgmwin.pgx", 0, {}},
    {"pic/parts/memory/btn_memories.pgx", 6, {{"%parts", 3}}},
    {"pic/parts/memory/btn_memory_return.pgx", 6, {{"%parts", 1}}},
    {"pic/parts/memory/thumb.pgx", 4, {{"%thumb", 1}}},
    {"pic/parts/memory/thumb_full.pgx", 4, {{"%thumb", 1}}},
    {"pic/parts/memory/scr_bar.pgx", 0, {}},
    {"pic/parts/memory/scr_pick.pgx", 6, {}},
    {"pic/parts/memory/scr_up.pgx", 6, {}},
    {"pic/parts/memory/scr_down.pgx", 6, {}},
    {"pic/parts/memory/digit.pgx", 10, {}},
    {"pic/parts/memory/win_comp.pgx", 0, {}},
    {"pic/parts/memory/thumb_bgm.pgx", 4, {{"%parts", 8}, {"%text", 1}, {"\t", 1}}},
    {"pic/parts/memory/thumb_bgm2.pgx", 0, {}},
    // Select screen.
    {"pic/parts/select/layout.pgx", 0, {{"%left", 1}, {"%right", 1}}},
    {"pic/bg/bg029a.pgx", 0, {}},
    {"pic/parts/select/left.pgx", 4, {{"%parts", 1}}},
    {"pic/parts/select/right.pgx", 4, {{"%parts", 1}}},
    {"pic/parts/select/thumb.pgx", 4, {{"%thumb", 1}}},
    // The engine's history screen.
    {"pic/parts/history/history_base.pgx",
     0,
     {{"%text", 1}, {"%up", 1}, {"%down", 1}, {"%exit", 1}, {"%play", 1}, {"%pick_up", 1}, {"%pick_down", 1}}},
    {"pic/parts/history/history_btn_up.pgx", 6, {}},
    {"pic/parts/history/history_btn_down.pgx", 6, {}},
    {"pic/parts/history/history_btn_exit.pgx", 6, {}},
    {"pic/parts/history/history_btn_play.pgx", 6, {}},
    {"pic/parts/history/history_slider_pick.pgx", 4, {}},
    {"pic/parts/history/history_select.pgx", 0, {{"%zoom", 1}}},
};

TEST_F(DemoGameTest, EveryFixedPictureHasTheCellsAndLayersItsScreenReads) {
    for (const Needs& needs : kScreenPictures) {
        // Adds the path to the failure messages below, which otherwise name only a layer and an
        // index.
        SCOPED_TRACE(needs.path);
        ref_ptr<IGBg> picture = Picture(needs.path);
        // A fatal check, because the picture is used right after it; the remaining rows are then
        // not visited.
        ASSERT_TRUE(picture);
        GLibBgInfo info(picture.Get());
        // With 0 the picture may still have cells; the table just makes no claim about them.
        if (needs.cells) {
            EXPECT_EQ(info.GetPatternCount(), needs.cells);
        }
        for (const auto& [layer, count] : needs.layers) {
            EXPECT_EQ(info.GetLayerCount(layer), count) << layer;
            // Every entry lies inside the picture's first cell.
            const GRect cell = needs.cells ? GRect{0, 0, info.GetCellSize().width, info.GetCellSize().height}
                                           : *picture->GetRect();
            // Runs to the expected count, not the actual one, so a missing entry stops the test at
            // the rectangle lookup.
            for (int i = 0; i < count; ++i) {
                GRect rect;
                ASSERT_EQ(info.GetLayerRect(layer, i, &rect), kGOk) << layer << " " << i;
                EXPECT_FALSE(rect.IsEmpty()) << layer << " " << i;
                // Cutting a rectangle to the cell leaves it unchanged only if it lies wholly
                // inside. In a cell 100 wide, an entry from 90 to 110 would be cut to 90 to 100
                // and fail.
                EXPECT_EQ(IntersectRect(rect, cell), rect) << layer << " " << i;
            }
        }
    }
    // The staff roll pictures are numbered 1 to 10 without a gap. Here they only have to load; the
    // table also asks number 9 for 3 cells.
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(Picture("pic/parts/staffroll/" + std::to_string(i) + ".pgx")) << i;
}

// The gallery shows exactly these rectangles of its frame pictures: every corner of one lies
// outside the rounded panel, its shadow included, and stays clear.
TEST_F(DemoGameTest, TheGalleryFramesAreClearOutsideTheirRoundedCorners) {
    // The first frame is a part of its picture, marked by the "win" layer, while the second fills
    // its whole picture.
    ref_ptr<IGBg> menu = Picture("pic/parts/memory/memory.pgx");
    ref_ptr<IGBg> music = Picture("pic/parts/memory/bgmwin.pgx");
    ASSERT_TRUE(menu && music);
    GRect window;
    ASSERT_EQ(GLibBgInfo(menu.Get()).GetLayerRect("win", 0, &window), kGOk);
    // The pairs hold plain pointers; menu and music keep the pictures alive during the loop.
    for (const auto& [picture, shown] : {std::pair{menu.Get(), window}, std::pair{music.Get(), *music->GetRect()}}) {
        // The right and bottom edges of a rectangle are exclusive, hence the -1 for the last pixel
        // inside.
        for (const GPoint corner : {GPoint{shown.left, shown.top}, GPoint{shown.right - 1, shown.top},
                                    GPoint{shown.left, shown.bottom - 1}, GPoint{shown.right - 1, shown.bottom - 1}}) {
            // The few pixels nearest the corner, well away from the curve's soft edge.
            const int32_t stepX = corner.x == shown.left ? 1 : -1, stepY = corner.y == shown.top ? 1 : -1;
            // The steps lead from the corner inwards. Rows of 3, 2 and 1 pixels form a triangle of
            // 6 at each corner, and the alpha byte of each must be 0.
            for (int32_t dy = 0; dy < 3; ++dy)
                for (int32_t dx = 0; dx + dy < 3; ++dx)
                    EXPECT_EQ(picture->GetLines()[corner.y + dy * stepY][corner.x + dx * stepX] >> 24, 0u)
                        << corner.x + dx * stepX << "," << corner.y + dy * stepY;
        }
    }
}

TEST_F(DemoGameTest, ThePalettesHoldAColourForEveryBrightness) {
    for (const char* path : {"pic/sys/sep.pgx", "pic/sys/mono.pgx"}) {
        ref_ptr<IGBg> palette = Picture(path);
        ASSERT_TRUE(palette) << path;
        // Index 255 is read below, so the picture needs at least 256 pixels; its shape does not
        // matter, as only the total is checked.
        EXPECT_GE(palette->GetRect()->Width() * palette->GetRect()->Height(), 256) << path;
        // Dark stays dark and light stays light.
        const uint32_t* bits = palette->GetBits();
        // The masks leave alpha out: the first entry is compared as one 24-bit number, the last by
        // its lowest colour byte alone.
        EXPECT_LT(bits[0] & 0xFFFFFF, 0x101010u) << path;
        EXPECT_GT(bits[255] & 0xFF, 0xA0u) << path;
    }
}

TEST_F(DemoGameTest, TheSelectPanelsComeFromTheArchivesTheirPathsName) {
    // The fixture records one group for each archive in the configuration's add list, so this
    // expects exactly two, both joined to "pic".
    EXPECT_EQ(aliases, (std::vector<std::string>{"pic", "pic"}));
    // Paths with a leading bar name their archive themselves, while the "pic/" ones leave the
    // choice to the group.
    for (const char* path : {"pic/parts/select/thumb_web1a.pgx", "pic/parts/select/thumb_web1b.pgx",
                             "|arc3.g2/parts/select/thumb_web2a.pgx", "|arc2.g2/parts/select/thumb_web2b.pgx",
                             "|arc3.g2/parts/select/thumb_web3a.pgx", "|arc3.g2/parts/select/thumb_web3b.pgx"}) {
        ref_ptr<IGBg> panel = Picture(path);
        ASSERT_TRUE(panel) << path;
        // The panels share one size, so a picture of another size under one of these names is
        // noticed.
        EXPECT_EQ(*panel->GetBufferSize(), (GSize{400, 300})) << path;
    }
    // A picture of an additional archive is found under "pic" after the picture archive's.
    EXPECT_TRUE(Picture("pic/bg/festival.pgx"));
    // Asking the picture archive by its own name must fail. That shows the picture opened just
    // above came from an archive added to the group and not from pic.g2.
    EXPECT_FALSE(Open("pic.g2/bg/festival.pgx"));
}

}  // namespace
