// The music room over music tables that lack the gallery's music, hold one track or none.
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"
#include "tests/screens/gallery/gallery_fixture.h"

namespace gallery_test {
namespace {

// One music table and what the room should make of it. buttons can be smaller than the number of
// tracks, and current is an index into the buttons, not a track's number in the table.
struct TableCase {
    const char* name;
    std::vector<std::pair<int32_t, const char*>> tracks;  // number, file
    size_t buttons;
    int32_t current;
};

// Sets up the room straight from a hand-made table, without the gallery screen around it. In the
// last case numbers 3 and 4 are missing and 100 gets no button, so three remain; bgm_01.wav,
// number 5, is the third of them, hence current 2.
TEST_F(GalleryTest, AMusicRoomOfOneTrackNoneOrNoGalleryMusicLaysOutAndPlays) {
    const TableCase cases[] = {
        {"empty", {}, 0, TeshMemoryBgmWin::kNoTrack},
        {"one track", {{3, "bgm_03.wav"}}, 1, TeshMemoryBgmWin::kNoTrack},
        {"the gallery's alone", {{1, "bgm_01.wav"}}, 1, 0},
        {"gaps and the limit", {{1, "bgm_02.wav"}, {2, "bgm_03.wav"}, {5, "bgm_01.wav"}, {100, "bgm_04.wav"}}, 3, 2},
    };
    PlayGallery([&](App&) {
        ref_ptr<IGBg> menu = LoadBg("pic/parts/memory/memory.pgx", 5);
        GRect column;
        ASSERT_EQ(GetBgLayerRect(menu.Get(), "%bgm", 0, &column), kGOk);
        for (const TableCase& c : cases) {
            ref_ptr<IGCDBNode> table(new GLibCDBNode());
            for (const auto& [number, file] : c.tracks) {
                // Each track is a node of its own under its number, such as "music/5/".
                IGCDBNode* entry = table->GetOrCreateNode(("music/" + std::to_string(number) + "/").c_str());
                ASSERT_EQ(entry->GetStringData("filename")->SetString(file), kGOk);
                ASSERT_EQ(entry->GetStringData("title")->SetString(file), kGOk);
                ASSERT_EQ(entry->GetLongData("loop")->SetValue(1), kGOk);
            }
            ref_ptr<TeshMemoryBgmWin> room(new TeshMemoryBgmWin);
            room->Setup(table.Get());
            // The case before has stopped the music, so a current track is expected here even with
            // nothing playing.
            EXPECT_EQ(room->GetCurrentTrack(), c.current) << c.name;
            const std::vector<MemoryBgmButton*> buttons = ChildrenOf<MemoryBgmButton>(room.Get());
            ASSERT_EQ(buttons.size(), c.buttons) << c.name;
            for (size_t i = 0; i < buttons.size(); ++i) {
                EXPECT_EQ(buttons[i]->IsOn(), int32_t(i) == c.current) << c.name << " " << i;
                EXPECT_EQ(buttons[i]->GetPos().x, float(column.left)) << c.name;
                EXPECT_GT(buttons[i]->GetSize().height, 0) << c.name;
            }
            // The empty table gives no buttons, and front() and back() need at least one.
            if (!buttons.empty()) {
                EXPECT_EQ(buttons.front()->GetPos().y, float(column.top)) << c.name;
                EXPECT_LE(buttons.back()->GetPos().y + float(buttons.back()->GetSize().height), float(column.bottom))
                    << c.name;
            }
            // Playing an index without a track changes nothing.
            ASSERT_EQ(Music()->Stop(0), kGOk);
            // The first index past the end, which is 0 for the empty table.
            room->PlayTrack(int32_t(buttons.size()));
            room->PlayTrack(TeshMemoryBgmWin::kNoTrack);
            // The music was stopped just before, so a track started by either call would show
            // here.
            EXPECT_FALSE(Music()->IsPlaying()) << c.name;
        }
    });
}

}  // namespace
}  // namespace gallery_test
