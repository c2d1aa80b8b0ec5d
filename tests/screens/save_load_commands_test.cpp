// The game's "save" and "load" requests over the save and load screen.
#include "game/requests/game_requests.h"

#include "platform/virtual_keys.h"
#include "tests/screens/save_screen_fixture.h"

namespace save_screen_test {
namespace {

constexpr int kEscapeEveryFrames = 50;

TEST_F(SaveScreenTest, SaveAndLoadClosedWithoutAChoiceGoOnAndDropTheRequestsPostedBehindTheScreen) {
    Play([&] {
        SetUpScreen();
        for (const auto procedure : {SaveCommand, LoadCommand}) {
            // A request posted while the screen shows; Escape until the screen has closed.
            int frames = 0;
            EveryFrame(FrameLimit("the screen never closed on Escape", 2000), [&] {
                ++frames;
                if (frames == 1) {
                    ASSERT_EQ(player->PostRequest("qload", nullptr), kGOk);
                }
                if (frames % kEscapeEveryFrames == 0) {
                    h.Key(win::VK_ESCAPE, true, h.Now());
                    h.Key(win::VK_ESCAPE, false, h.Now() + 20);
                }
            });
            EXPECT_EQ(procedure("", "", player.Get()), GLIB_SC_SEQ_CONTINUE);
            EveryFrame(nullptr);
            EXPECT_EQ(player->GetPendingRequest(), nullptr);
            EXPECT_FALSE(player->HasPendingLoad());
        }
    });
}

}  // namespace
}  // namespace save_screen_test
