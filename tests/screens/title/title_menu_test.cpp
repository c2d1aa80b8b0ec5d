// The title menu on the demo game's pictures: its choices by keys and by mouse.
#include "screens/title/title_menu.h"

#include <algorithm>

#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"
#include "tests/screens/title/title_fixture.h"

namespace {

using title_test::App;
using TitleMenuTest = title_test::TitleTest;

// By then the flash is over and every button has settled.
constexpr uint32_t kSettledMs = 4000;

// The centre of a button's place on the title picture.
GPoint ButtonCentre(int32_t index) {
    GRect rect;
    EXPECT_EQ(GetBgLayerRect(LoadBg("pic/parts/title/title.pgx", 5).Get(), "%btn", index, &rect), kGOk);
    const ref_ptr<IGBg> buttons = LoadBg("pic/parts/title/btn.pgx", 5);
    GRect face;
    EXPECT_EQ(GetBgLayerRect(buttons.Get(), "%parts", index, &face), kGOk);
    return {rect.left + face.Width() / 2, rect.top + face.Height() / 2};
}

struct ChoiceCase {
    int32_t button;
    int32_t code;
};

constexpr ChoiceCase kChoices[] = {{0, kTitleNewGame},       {1, kTitleLoad},    {2, kTitleQuickLoad},
                                   {3, kTitleConfiguration}, {4, kTitleGallery}, {5, kTitleQuit}};

TEST_F(TitleMenuTest, EachButtonReturnsItsCodeByMouseAndByKeys) {
    PlayWithPlayer([&](App&) {
        GlobalLong("exitcount")->SetValue(1);
        for (const ChoiceCase& c : kChoices) {
            const GPoint centre = ButtonCentre(c.button);
            ClickAt(h.Now() + kSettledMs, centre.x, centre.y);
            EXPECT_EQ(RunTitleMenu(player.Get()), c.code) << "mouse, button " << c.button;
            // Away from the buttons, so that the pointer gives none the focus.
            h.MoveMouse(0, 0);
            // The first arrow focuses the top button, each further one moves down.
            const uint32_t start = h.Now() + kSettledMs;
            for (int32_t i = 0; i <= c.button; ++i) TapKeyAt(start + 100 * i, win::VK_DOWN);
            TapKeyAt(start + 100 * (c.button + 1), win::VK_RETURN);
            EXPECT_EQ(RunTitleMenu(player.Get()), c.code) << "keys, button " << c.button;
        }
    });
}

TEST_F(TitleMenuTest, TheGalleryCannotBeChosenBeforeAnEnding) {
    PlayWithPlayer([&](App&) {
        const GPoint gallery = ButtonCentre(4), quit = ButtonCentre(5);
        ClickAt(h.Now() + kSettledMs, gallery.x, gallery.y);
        ClickAt(h.Now() + kSettledMs + 500, quit.x, quit.y);
        EXPECT_EQ(RunTitleMenu(player.Get()), kTitleQuit);
    });
}

TEST_F(TitleMenuTest, AButtonCannotBeReachedBeforeItSlidesIn) {
    PlayWithPlayer([&](App&) {
        GlobalLong("exitcount")->SetValue(1);
        const GPoint quit = ButtonCentre(5), newGame = ButtonCentre(0);
        // The flash takes 1200 ms after the 600 ms fade; the last button comes 1000 ms later.
        const uint32_t armed = h.Now() + 600 + 1200 + 100;
        ClickAt(armed + 300, quit.x, quit.y);
        ClickAt(armed + 600, newGame.x, newGame.y);
        EXPECT_EQ(RunTitleMenu(player.Get()), kTitleNewGame);
    });
}

TEST_F(TitleMenuTest, WithoutItsPicturesTheTitleComesUpAndReportsThem) {
    PlayWithPlayer([&](App&) {
        SetStreamFolder("pic", "missing.g2");
        const uint32_t start = h.Now() + kSettledMs;
        TapKeyAt(start, win::VK_DOWN);
        TapKeyAt(start + 100, win::VK_RETURN);
        // Every button lies at the corner now; the keys still choose one.
        const int32_t code = RunTitleMenu(player.Get());
        EXPECT_TRUE(std::any_of(std::begin(kChoices), std::end(kChoices), [code](const ChoiceCase& c) { return c.code == code; }))
            << code;
    });
    EXPECT_FALSE(h.boxes.empty());
}

}  // namespace
