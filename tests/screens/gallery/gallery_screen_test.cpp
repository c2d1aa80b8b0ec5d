// The gallery on the demo game: its lists and shares, the picture viewer, the music room,
// a scene's replay and the screen's teardown.
#include "ui/dialogs/avg_common_yes_no.h"
#include "game/toolbar/avg_tool_bar.h"
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"
#include "platform/virtual_keys.h"
#include "scenario/cdb_read.h"
#include "screens/gallery/tesh_memory_cg_thumb.h"
#include "tests/screens/gallery/gallery_fixture.h"

namespace gallery_test {
namespace {

constexpr int32_t kViewerKey = 200;

// The thumbnails that the window's grid shows, in order.
std::vector<TeshMemoryCgThumb*> Thumbs(MemoryGridWindow* window) {
    return game_ui_test::GameUiTest::ChildrenOf<TeshMemoryCgThumb>(window->GetList());
}

TEST_F(GalleryTest, SeenPicturesAreListedWithTheirShareAndTheViewerShowsThemFullSize) {
    struct Shown {
        GSize size;
        int32_t x;
    };
    std::vector<Shown> shown;
    GSize pictureSize;
    PlayGallery([&](App& app) {
        SeePicture(11);
        SeePicture(40);
        const ref_ptr<IGBg> picture = LoadBg("pic/ev/cat_wake.bmp", 5);
        ASSERT_TRUE(picture);
        pictureSize = *picture->GetBufferSize();
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kPictures);
        TeshMemoryCgWin* window = screen.GetPictureWindow();
        ASSERT_NE(window, nullptr);
        // Two of the seven pictures: 10 and 11, 20 and 21, 30, 40 and 50 make five groups.
        EXPECT_EQ(window->GetPercent(), 28);
        ASSERT_EQ(window->GetGroups().size(), 5u);
        EXPECT_EQ(window->GetList()->GetCount(), 2u);
        EXPECT_EQ(window->GetList()->GetId(0), 0);
        EXPECT_EQ(window->GetList()->GetId(1), 3);
        EXPECT_TRUE(window->IsVisible());
        EXPECT_FALSE(screen.GetSceneWindow()->IsVisible());
        // The visit left a mark of 0 for every picture not seen.
        EXPECT_NE(player->GetGlobalCDB()->FindData("/cg/50"), nullptr);
        EXPECT_EQ(GlobalLong("/cg/50")->GetValue(), 0);

        // The first thumbnail shows picture 11 alone; a key leaves it, Escape the gallery.
        const uint32_t start = h.Now();
        ClickOn(start + 500, [window] { return Thumbs(window).at(0); });
        At(start + 3000, [&] {
            for (GLibSpriteBg* sprite : RootSpritesAt(app, kViewerKey))
                shown.push_back(Shown{sprite->GetSize(), int32_t(sprite->GetWorld()->x)});
        });
        TapKeyAt(start + 3500, win::VK_RETURN);
        TapKeyAt(start + 6000, win::VK_ESCAPE);
        screen.Run();
        EXPECT_LT(h.Now(), start + 8000);
        EXPECT_EQ(screen.GetPictureWindow(), nullptr);
        EXPECT_TRUE(RootSpritesAt(app, kViewerKey).empty());
        EXPECT_TRUE(RootSpritesAt(app, 0).empty());
        // Leaving keeps the music playing.
        EXPECT_TRUE(Music()->IsPlaying());
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size, pictureSize);
    EXPECT_EQ(shown[0].x, (800 - shown[0].size.width) / 2);
}

TEST_F(GalleryTest, AWidePictureScrollsByATwentiethOfItsWidthWithinTheScreen) {
    std::vector<int32_t> places;
    int32_t width = 0;
    PlayGallery([&](App& app) {
        SeePicture(40);
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kPictures);
        TeshMemoryCgWin* window = screen.GetPictureWindow();
        const uint32_t start = h.Now();
        ClickOn(start + 500, [window] { return Thumbs(window).at(0); });
        const auto place = [&] {
            for (GLibSpriteBg* sprite : RootSpritesAt(app, kViewerKey)) {
                width = sprite->GetSize().width;
                places.push_back(int32_t(sprite->GetWorld()->x));
            }
        };
        // Centred; two steps forward, each done in 300 ms; far back, held at the edge.
        At(start + 3000, place);
        TapKeyAt(start + 3100, win::VK_RIGHT);
        At(start + 3500, place);
        TapKeyAt(start + 3600, win::VK_DOWN);
        At(start + 4000, place);
        for (uint32_t i = 0; i < 30; ++i) TapKeyAt(start + 4100 + i * 100, win::VK_LEFT);
        At(start + 7500, place);
        TapKeyAt(start + 7600, win::VK_SPACE);
        TapKeyAt(start + 10000, win::VK_ESCAPE);
        screen.Run();
    });
    ASSERT_GT(width, 800);
    const int32_t centre = (800 - width) / 2;
    const int32_t step = width / 20;
    EXPECT_EQ(places, (std::vector<int32_t>{centre, std::max(centre - step, 800 - width),
                                            std::max(centre - 2 * step, 800 - width), 0}));
}

TEST_F(GalleryTest, TheMusicRoomPlaysAPressedTrackAtOnceAndKeepsItsButtonLit) {
    PlayGallery([&](App&) {
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kMusic);
        TeshMemoryBgmWin* room = screen.GetMusicWindow();
        ASSERT_NE(room, nullptr);
        ASSERT_EQ(room->GetTracks().size(), 8u);
        EXPECT_EQ(room->GetTracks()[6].loop, 0);
        // The gallery's own music is current.
        EXPECT_EQ(room->GetCurrentTrack(), 0);
        const std::vector<MemoryBgmButton*> buttons = ChildrenOf<MemoryBgmButton>(room);
        ASSERT_EQ(buttons.size(), 8u);
        // The column runs from the first button's top down the picture's "%bgm" area.
        EXPECT_LT(buttons[0]->GetWorld()->y, buttons[7]->GetWorld()->y);

        const uint32_t start = h.Now();
        int32_t before = 0, after = 0, later = 0, silence = -1, heard = 0;
        // The gallery's music is stopped first, so that what is heard next is the track.
        At(start + 1500, [&] {
            before = Music()->GetPosition();
            ASSERT_EQ(Music()->Stop(0), kGOk);
        });
        At(start + 1550, [&] { TakeLoudest(); });
        ClickOn(start + 1600, [&] { return buttons[3]; });
        At(start + 1640, [&] { silence = TakeLoudest(); });
        At(start + 1900, [&] { after = Music()->GetPosition(); });
        At(start + 2900, [&] {
            later = Music()->GetPosition();
            heard = TakeLoudest();
            EXPECT_TRUE(Music()->IsPlaying());
            EXPECT_EQ(room->GetCurrentTrack(), 3);
            for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->IsOn(), i == 3) << i;
        });
        // Pressing the lit button again keeps its track playing on.
        ClickOn(start + 3000, [&] { return buttons[3]; });
        At(start + 3500, [&] {
            EXPECT_EQ(room->GetCurrentTrack(), 3);
            EXPECT_TRUE(buttons[3]->IsOn());
            EXPECT_GT(Music()->GetPosition(), later);
        });
        TapKeyAt(start + 4000, win::VK_ESCAPE);
        screen.Run();
        // The gallery's music had played for a while; the new track began at once.
        EXPECT_GT(before, 1000);
        EXPECT_LT(after, 500);
        EXPECT_GT(later, after + 500);
        EXPECT_TRUE(Music()->IsPlaying());
        // The track is heard: the sound device gives out more than silence.
        EXPECT_EQ(silence, 0);
        EXPECT_GT(heard, 1000);
    });
}

// A music button takes its size from its title's text picture: the demo's plates, their
// light and the title's place must be drawn to that size, or part of a plate ignores clicks.
// The click must also land on the pixel under the pointer: every track takes a click on the
// top and the bottom row of its plate as the frame shows it, and not on the rows around it.
TEST_F(GalleryTest, AClickAnywhereOnAMusicButtonsPlatePlaysItsTrack) {
    struct Click {
        int32_t y;
        int32_t track;  // current after the click
    };
    constexpr size_t kClicksPerTrack = 5;
    std::vector<Click> clicks;
    std::vector<int32_t> played;
    PlayGallery([&](App&) {
        const ref_ptr<IGBg> plates = LoadBg("pic/parts/memory/thumb_bgm.pgx", 5);
        const ref_ptr<IGBg> light = LoadBg("pic/parts/memory/thumb_bgm2.pgx", 5);
        const ref_ptr<IGBg> menu = LoadBg("pic/parts/memory/memory.pgx", 5);
        ASSERT_TRUE(plates && light && menu);
        GRect column;
        ASSERT_EQ(GetBgLayerRect(menu.Get(), "%bgm", 0, &column), kGOk);
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kMusic);
        TeshMemoryBgmWin* room = screen.GetMusicWindow();
        ASSERT_NE(room, nullptr);
        const std::vector<MemoryBgmButton*> buttons = ChildrenOf<MemoryBgmButton>(room);
        ASSERT_EQ(buttons.size(), 8u);
        std::vector<GSize> drawn;
        for (size_t i = 0; i < buttons.size(); ++i) {
            GRect part;
            ASSERT_EQ(GetBgLayerRect(plates.Get(), "%parts", int32_t(i), &part), kGOk);
            drawn.push_back({part.Width(), part.Height()});
            EXPECT_EQ(buttons[i]->GetSize(), drawn[i]) << i;
            // The title (key 10) lies on its plate.
            for (GLibSpriteBg* title : ChildrenOf<GLibSpriteBg>(buttons[i])) {
                if (title->GetKey() != 10) continue;
                const int32_t x = int32_t(title->GetPos().x), y = int32_t(title->GetPos().y);
                const GRect shown{x, y, x + title->GetSize().width, y + title->GetSize().height};
                EXPECT_EQ(IntersectRect(shown, {0, 0, part.Width(), part.Height()}), shown) << i;
            }
        }
        EXPECT_EQ(*light->GetBufferSize(), drawn[0]);

        // The plates' rows as the frame shows them: down the middle of the column, the rows
        // that differ from the panel left of it, before the pointer lights any plate.
        const int32_t x = (column.left + column.right) / 2;
        const uint32_t start = h.Now() + 500;
        At(start - 100, [&] {
            std::vector<std::pair<int32_t, int32_t>> rows;  // top and bottom of each plate
            for (int32_t y = column.top - 10; y < column.bottom + 10; ++y) {
                if (PixelAt(x, y) == PixelAt(column.left - 10, y)) continue;
                if (rows.empty() || rows.back().second != y - 1) rows.push_back({y, y});
                else rows.back().second = y;
            }
            ASSERT_EQ(rows.size(), buttons.size());
            // Each track in turn, from another one's: the rows just outside its plate leave
            // the light where it is, its top row takes it; then the next track's middle row
            // and its bottom row take it again. The gallery's music, track 0, comes last.
            int32_t current = 0;
            for (size_t k = 1; k <= rows.size(); ++k) {
                const int32_t track = int32_t(k % rows.size()), other = int32_t((k + 1) % rows.size());
                const auto [top, bottom] = rows[size_t(track)];
                const int32_t otherMiddle = (rows[size_t(other)].first + rows[size_t(other)].second) / 2;
                const Click round[kClicksPerTrack] = {
                    {top - 1, current}, {bottom + 1, current}, {top, track}, {otherMiddle, other}, {bottom, track}};
                clicks.insert(clicks.end(), std::begin(round), std::end(round));
                current = track;
            }
            for (size_t k = 0; k < clicks.size(); ++k) {
                const uint32_t at = start + uint32_t(k) * 300;
                ClickAt(at, x, clicks[k].y);
                At(at + 250, [&] { played.push_back(room->GetCurrentTrack()); });
            }
        });
        TapKeyAt(start + uint32_t(buttons.size() * kClicksPerTrack) * 300, win::VK_ESCAPE);
        screen.Run();
    });
    ASSERT_EQ(played.size(), clicks.size());
    for (size_t k = 0; k < clicks.size(); ++k) EXPECT_EQ(played[k], clicks[k].track) << "click at y " << clicks[k].y;
}

TEST_F(GalleryTest, WithNothingSeenTheGridsAreEmptyAndTheTabsStillSwitch) {
    PlayGallery([&](App& app) {
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kScenes);
        for (MemoryGridWindow* window : {static_cast<MemoryGridWindow*>(screen.GetPictureWindow()),
                                         static_cast<MemoryGridWindow*>(screen.GetSceneWindow())}) {
            EXPECT_EQ(window->GetList()->GetCount(), 0u);
            EXPECT_EQ(window->GetPercent(), 0);
        }
        EXPECT_EQ(screen.GetSceneWindow()->GetEntries().size(), 4u);
        EXPECT_TRUE(screen.GetSceneWindow()->IsVisible());

        // Music, music again (nothing changes), pictures, then the return button.
        const uint32_t start = h.Now();
        std::vector<std::vector<bool>> shown;
        const auto look = [&] {
            shown.push_back({screen.GetPictureWindow()->IsVisible(), screen.GetSceneWindow()->IsVisible(),
                             screen.GetMusicWindow()->IsVisible()});
        };
        const auto tab = [&app](int32_t i) {
            return ChildrenOf<GLibBasicButton>(app.GetRootJob()).at(size_t(1 + i));  // by key: the return button first
        };
        ClickOn(start + 500, [&] { return tab(AVGMemoryScreen::kMusic); });
        At(start + 2000, look);
        ClickOn(start + 2100, [&] { return tab(AVGMemoryScreen::kMusic); });
        At(start + 3000, look);
        ClickOn(start + 3100, [&] { return tab(AVGMemoryScreen::kPictures); });
        At(start + 4500, look);
        ClickOn(start + 4600, [&] { return ChildrenOf<GLibBasicButton>(app.GetRootJob()).at(0); });
        screen.Run();
        EXPECT_LT(h.Now(), start + 6500);
        EXPECT_EQ(shown, (std::vector<std::vector<bool>>{
                             {false, false, true}, {false, false, true}, {true, false, false}}));
        EXPECT_EQ(screen.GetCurrentTab(), AVGMemoryScreen::kPictures);
        // Torn down: nothing of the screen is held or shown.
        EXPECT_EQ(screen.GetSceneWindow(), nullptr);
        EXPECT_EQ(screen.GetMusicWindow(), nullptr);
        EXPECT_TRUE(ChildrenOf<GLibBasicButton>(app.GetRootJob()).empty());

        // A tab outside the three shows no window.
        screen.Build(7);
        EXPECT_FALSE(screen.GetPictureWindow()->IsVisible());
        EXPECT_FALSE(screen.GetSceneWindow()->IsVisible());
        EXPECT_FALSE(screen.GetMusicWindow()->IsVisible());
        // Built again over itself, it shows one screen.
        screen.Build(AVGMemoryScreen::kMusic);
        EXPECT_EQ(ChildrenOf<GLibBasicButton>(app.GetRootJob()).size(), 4u);
        EXPECT_TRUE(screen.GetMusicWindow()->IsVisible());
        screen.Teardown();
        app.Step();
        EXPECT_TRUE(ChildrenOf<GLibBasicButton>(app.GetRootJob()).empty());
    });
}

TEST_F(GalleryTest, ReadScenesAreListedAndAReplayRunsToItsEndThenTakesItsMarkDirectorAndToolbarAway) {
    struct DuringReplay {
        bool seen = false;
        int32_t replayMark = 0;
        int32_t toolbars = 0;
        bool galleryTornDown = false;
    } during;
    bool returned = false;
    PlayGallery([&](App& app) {
        ReadLabel("ev_lamp");
        ReadLabel("ev_letter");
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kScenes);
        TeshMemoryEventWin* scenes = screen.GetSceneWindow();
        EXPECT_EQ(scenes->GetPercent(), 50);
        ASSERT_EQ(scenes->GetEntries().size(), 4u);
        const std::vector<bool> read = {scenes->GetEntries()[0].read, scenes->GetEntries()[1].read,
                                        scenes->GetEntries()[2].read, scenes->GetEntries()[3].read};
        EXPECT_EQ(read, (std::vector<bool>{true, true, false, false}));
        ASSERT_EQ(scenes->GetList()->GetCount(), 2u);
        EXPECT_EQ(scenes->GetList()->GetId(0), 0);
        EXPECT_EQ(scenes->GetList()->GetId(1), 1);

        // The letter's scene: a replay-only choice, then the branch it chose.
        const uint32_t start = h.Now();
        ClickOn(start + 500, [scenes] { return Thumbs(scenes).at(1); });
        DriveReplay(app, start + 3000);
        for (uint32_t t = start + 3000; t < start + 40000; t += 100)
            At(t, [&] {
                if (player->GetFlag("%memory%") == 0) return;
                during.seen = true;
                during.replayMark = player->GetSystemCDB()->GetLongData("avg/memory/ismemory")->GetValue();
                during.toolbars = int32_t(ChildrenOf<AvgToolBar>(app.GetRootJob()).size());
                during.galleryTornDown = screen.GetSceneWindow() == nullptr;
            });
        // Back on the same tab, once the replay is over, with the gallery's music from its
        // start; Escape leaves.
        bool rebuilt = false;
        const std::function<void()> lookForGallery = [&] {
            if (!screen.GetSceneWindow() || player->GetFlag("%memory%") != 0) {
                At(h.Now() + 100, lookForGallery);
                return;
            }
            rebuilt = screen.GetSceneWindow()->IsVisible() && screen.GetCurrentTab() == AVGMemoryScreen::kScenes;
            At(h.Now() + 2000, [&] {
                EXPECT_TRUE(Music()->IsPlaying());
                EXPECT_LT(Music()->GetPosition(), 2000);
                TapKeyAt(h.Now(), win::VK_ESCAPE);
            });
        };
        At(start + 4000, lookForGallery);
        screen.Run();
        returned = true;
        EXPECT_TRUE(rebuilt);
        // The scene ran through: the choice remembered by the first menu took the second
        // to its branch, which is read now.
        EXPECT_GT(GlobalLong("labels/ev_letter.talk")->GetValue(), 0);
        EXPECT_EQ(GlobalLong("labels/ev_letter.quiet")->GetValue(), 0);

        // The replay's marks, director and toolbar are gone; its flags stay with the player
        // until the next game or replay starts it again.
        EXPECT_EQ(player->GetSystemCDB()->GetLongData("avg/memory/ismemory")->GetValue(), 0);
        EXPECT_EQ(player->GetFlag("%memory%"), 0);
        EXPECT_FALSE(player->HasPendingLoad());
        EXPECT_EQ(player->GetDirector(), nullptr);
        EXPECT_TRUE(ChildrenOf<AvgToolBar>(app.GetRootJob()).empty());
    });
    EXPECT_TRUE(returned) << "the scene's own return ended the replay, not the close box";
    EXPECT_TRUE(during.seen);
    EXPECT_EQ(during.replayMark, 1);
    EXPECT_EQ(during.toolbars, 1);
    EXPECT_TRUE(during.galleryTornDown);
}

// What the letter's scene leaves in the player when its replay is over: the flag its
// branch adds to, the choice its first menu remembered and its page.
struct Leftovers {
    int32_t love = -1;
    int32_t preSelect = -1;
    std::string text;
};

Leftovers LeftoversIn(IGScPlayer& player) {
    return {player.GetFlag("sara_love"), FindCDBLong(player.GetLocalCDB(), "system/menu/memory/pre_select"),
            FindCDBString(player.GetPageNode(), "text/text")};
}

TEST_F(GalleryTest, AfterAReplayTheNextReplayAndTheNextNewGameStartClean) {
    Leftovers afterFirst, atSecondStart, afterSecond, atGameStart;
    bool secondSeen = false, gameSeen = false;
    Play([&](App& app) {
        // The application's own player, so that a new game can follow the gallery.
        ASSERT_GE(app.InitFromConfig(), 0);
        player = ref_ptr<IGScPlayer>(app.GetPlayer());
        ReadLabel("ev_letter");
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kScenes);
        // The only scene read, so the only one listed.
        const auto letter = [&screen] { return Thumbs(screen.GetSceneWindow()).at(0); };
        const auto galleryBack = [&] { return screen.GetSceneWindow() && player->GetFlag("%memory%") == 0; };

        // The letter's scene twice, looked at after the first, as the second starts and after
        // it; then Escape.
        const uint32_t start = h.Now();
        ClickOn(start + 500, letter);
        DriveReplay(app, start + 3000);
        std::function<void()> afterSecondReplay = [&] {
            if (!galleryBack()) return At(h.Now() + 100, afterSecondReplay);
            afterSecond = LeftoversIn(*player);
            TapKeyAt(h.Now() + 1000, win::VK_ESCAPE);
        };
        std::function<void()> secondReplayStarts = [&] {
            if (player->GetFlag("%memory%") == 0) return At(h.Now() + 20, secondReplayStarts);
            secondSeen = true;
            atSecondStart = LeftoversIn(*player);
            At(h.Now() + 100, afterSecondReplay);
        };
        std::function<void()> afterFirstReplay = [&] {
            if (!galleryBack()) return At(h.Now() + 100, afterFirstReplay);
            afterFirst = LeftoversIn(*player);
            ClickOn(h.Now() + 1000, letter);
            At(h.Now() + 1000, secondReplayStarts);
        };
        At(start + 4000, afterFirstReplay);
        screen.Run();

        // A new game, looked at as soon as its pass has a director; then back to the title.
        std::function<void()> gameStarts = [&] {
            if (!player->GetDirector()) return At(h.Now() + 20, gameStarts);
            gameSeen = true;
            atGameStart = LeftoversIn(*player);
            At(h.Now() + 2000, [&] { ASSERT_EQ(player->PostRequest("return", nullptr), kGOk); });
            TapKeyAt(h.Now() + 4000, win::VK_LEFT);
            TapKeyAt(h.Now() + 4200, win::VK_RETURN);
        };
        At(h.Now() + 20, gameStarts);
        EXPECT_EQ(app.RunGameSession(nullptr), kGOk);
        player.Release();
    });
    // Each replay ran through its branch and left its flag, its remembered choice and its
    // page behind.
    for (const Leftovers& after : {afterFirst, afterSecond}) {
        EXPECT_EQ(after.love, 1);
        EXPECT_EQ(after.preSelect, 1);
        EXPECT_NE(after.text, "");
    }
    // None of it reached the replay or the new game that came next.
    ASSERT_TRUE(secondSeen);
    EXPECT_EQ(atSecondStart.love, 0);
    EXPECT_EQ(atSecondStart.preSelect, 0);
    ASSERT_TRUE(gameSeen);
    EXPECT_EQ(atGameStart.love, 0);
    EXPECT_EQ(atGameStart.preSelect, 0);
    EXPECT_NE(atGameStart.text, afterSecond.text);
}

TEST_F(GalleryTest, TheReturnRequestDuringAReplayEndsItOnYes) {
    bool asked = false, returned = false;
    PlayGallery([&](App& app) {
        ReadLabel("ev_letter");
        AVGMemoryScreen screen(*player);
        screen.Build(AVGMemoryScreen::kScenes);
        TeshMemoryEventWin* scenes = screen.GetSceneWindow();
        const uint32_t start = h.Now();
        ClickOn(start + 500, [scenes] { return Thumbs(scenes).at(0); });
        // On the scene's first page the player asks to return; the question's focus starts
        // on No, so Left, then Return answers Yes.
        At(start + 5000, [&] {
            ASSERT_EQ(player->GetFlag("%memory%"), 1);
            ASSERT_EQ(player->PostRequest("return", nullptr), kGOk);
        });
        At(start + 7000, [&] {
            asked = FindInTree<AvgCommonYesNo>(app.GetRootJob()) != nullptr;
        });
        TapKeyAt(start + 7100, win::VK_LEFT);
        TapKeyAt(start + 7300, win::VK_RETURN);
        At(start + 14000, [&] { TapKeyAt(h.Now(), win::VK_ESCAPE); });
        At(start + 60000, [&] { h.Close(h.Now()); });
        screen.Run();
        returned = true;
        // Ended on its first page: the branch after the choice was never read.
        EXPECT_EQ(GlobalLong("labels/ev_letter.talk")->GetValue(), 0);
        EXPECT_EQ(player->GetSystemCDB()->GetLongData("avg/memory/ismemory")->GetValue(), 0);
        EXPECT_EQ(player->GetFlag("%memory%"), 0);
        EXPECT_TRUE(ChildrenOf<AvgToolBar>(app.GetRootJob()).empty());
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(returned) << "Yes ended the replay, not the close box";
}

}  // namespace
}  // namespace gallery_test
