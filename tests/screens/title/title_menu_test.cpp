// The title menu on the demo game's pictures: its choices by keys and by mouse.
#include "screens/title/title_menu.h"

#include <algorithm>

#include "foundation/debug_channel.h"
#include "foundation/error_report.h"
#include "imaging/create_bg.h"
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"
#include "screens/title/title_pictures.h"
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
    bool keys;  // chosen with the arrow keys and Return, else clicked
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "button " << c.button << (c.keys ? " by keys" : " by mouse"); }

constexpr ChoiceCase kChoices[] = {
    {0, kTitleNewGame, false},       {1, kTitleLoad, false},    {2, kTitleQuickLoad, false},
    {3, kTitleConfiguration, false}, {4, kTitleGallery, false}, {5, kTitleQuit, false},
    {0, kTitleNewGame, true},        {1, kTitleLoad, true},     {2, kTitleQuickLoad, true},
    {3, kTitleConfiguration, true},  {4, kTitleGallery, true},  {5, kTitleQuit, true},
};

class TitleChoiceTest : public TitleMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TitleChoiceTest, TheButtonReturnsItsCode) {
    const ChoiceCase& c = GetParam();
    PlayWithPlayer([&](App&) {
        ASSERT_EQ(GlobalLong("exitcount")->SetValue(1), kGOk);
        const uint32_t start = h.Now() + kSettledMs;
        if (c.keys) {
            // The first arrow focuses the top button, each further one moves down.
            for (int32_t i = 0; i <= c.button; ++i) TapKeyAt(start + 100 * i, win::VK_DOWN);
            TapKeyAt(start + 100 * (c.button + 1), win::VK_RETURN);
        } else {
            const GPoint centre = ButtonCentre(c.button);
            ClickAt(start, centre.x, centre.y);
        }
        EXPECT_EQ(RunTitleMenu(player.Get()), c.code);
    });
}

INSTANTIATE_TEST_SUITE_P(EveryButton, TitleChoiceTest, ::testing::ValuesIn(kChoices));

TEST_F(TitleMenuTest, NeitherTheGalleryBeforeAnEndingNorAButtonStillSlidingInCanBeChosen) {
    PlayWithPlayer([&](App&) {
        const GPoint gallery = ButtonCentre(4), quit = ButtonCentre(5), newGame = ButtonCentre(0);
        // The buttons are armed after the 600 ms fade and the 1200 ms flash; the last one
        // comes 1000 ms after the first.
        const uint32_t armed = h.Now() + 600 + 1200 + 100;
        ClickAt(armed + 300, quit.x, quit.y);
        ClickAt(armed + 1600, gallery.x, gallery.y);
        ClickAt(armed + 1900, newGame.x, newGame.y);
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

TEST_F(TitleMenuTest, ATitlePictureThatGivesItsButtonsNoPlaceIsNamedInOneLogLine) {
    // The system log's lines, echoed to standard error.
    GetSystemLog().echo = true;
    SetDebugChannelOpen(true);
    testing::internal::CaptureStderr();
    PlayWithPlayer([&](App&) {
        title_pictures::CheckButtonPlaces(LoadBg(title_pictures::kTitle, 5).Get(), 6);
        // A damaged picture: the pixels are there, its layers are not.
        title_pictures::CheckButtonPlaces(CreateBg(64, 64, 1, 0).Get(), 6);
    });
    const std::string log = testing::internal::GetCapturedStderr();
    GetSystemLog().echo = false;
    SetDebugChannelOpen(false);
    const size_t line = log.find("title: pic/parts/title/title.pgx gives no place to its buttons (layer %btn lacks 6 "
                                 "of 6, layer %sel lacks 6 of 6); they are shown at 0,0");
    ASSERT_NE(line, std::string::npos) << log;
    EXPECT_EQ(log.find("title:", line + 1), std::string::npos) << log;
}

}  // namespace
