// The gallery on the demo game: its lists and shares, the picture viewer, the music room,
// a scene's replay and the screen's teardown.
#include "imaging/glib_bg_mng.h"
#include "platform/virtual_keys.h"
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

}  // namespace
}  // namespace gallery_test
