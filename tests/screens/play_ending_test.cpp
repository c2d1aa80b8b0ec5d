// The ending: the staff roll's pictures and holds, its skipping, and the endings without one.
#include <map>
#include <string>
#include <vector>

#include "screens/ending/play_ending.h"
#include "tests/game/screen_fixture.h"

namespace {

constexpr uint32_t kFrameMs = 50;
constexpr uint32_t kCreditMs = 10000;  // the fade in and the hold
// A roll still running after this much game time has hung.
constexpr uint32_t kRollLimitMs = 200000;
constexpr uint32_t kCellColours[] = {0xFF0000A0, 0xFF0000B0, 0xFF0000C0};

// One change of what the roll's stage shows: the picture's name (the ninth with its cell)
// and when it began.
struct Shown {
    std::string picture;
    uint32_t at;
};

class PlayEndingTest : public screen_test::ScreenTest {
protected:
    // The roll's pictures, small (the image cache keeps them all), each of its own colour;
    // the ninth a strip of one cell per ending.
    void RollPictures() {
        // The scenario's ending number, which the story's variable table declares.
        player->DefineFlag("%ending", true, 0, false);
        const auto add = [&](const std::string& path, const std::string& name, ref_ptr<IGBg> picture) {
            PutPicture(path.c_str(), picture.Get());
            names[picture->GetLines()[0][0]] = name;
        };
        add("pic/bg/w.pgx", "w", Solid(8, 8, 0xFFFFFFFF));
        for (uint32_t i = 1; i <= 10; ++i) {
            const std::string path = "pic/parts/staffroll/" + std::to_string(i) + ".pgx";
            add(path, std::to_string(i),
                i == 9 ? Strip(8, 8, {kCellColours[0], kCellColours[1], kCellColours[2]})
                       : Solid(8, 8, 0xFF000000 + i));
        }
        add("pic/parts/staffroll/fin.pgx", "fin", Solid(8, 8, 0xFF00FF00));
        for (uint32_t colour : kCellColours) names[colour] = "9";
    }

    // Follows the stage (the picture sprite under the root with key 10) every frame, and
    // presses a key whenever press says so at the picture now shown.
    void FollowTheRoll(const std::function<bool(const std::string& picture, uint32_t sinceShown)>& press) {
        EveryFrame(FrameLimit("the roll never ended", kRollLimitMs / kFrameMs), [this, press] {
            GLibSpriteBg* stage = nullptr;
            for (GLibSpriteBg* sprite : ChildrenOf<GLibSpriteBg>(Root()))
                if (sprite->GetKey() == 10) stage = sprite;
            if (!stage) return;
            rollRequests = rollRequests || player->AreRequestsEnabled();
            ref_ptr<IGBg> image;
            GRect cell;
            std::string picture = "none";
            if (GSucceeded(stage->GetImage(&image, &cell)) && image) {
                const uint32_t colour = image->GetLines()[0][cell.left];
                picture = names.count(colour) ? names[colour] : "?";
            }
            if (picture == "9") picture += " cell " + std::to_string(cell.left / 8);
            if (shown.empty() || shown.back().picture != picture) shown.push_back({picture, h.Now()});
            if (press(picture, h.Now() - shown.back().at)) Key(win::VK_RETURN);
        });
    }
    std::vector<std::string> Pictures() const {
        std::vector<std::string> pictures;
        for (const Shown& s : shown) pictures.push_back(s.picture);
        return pictures;
    }

    // Pictures by the colour of their first pixel.
    std::map<uint32_t, std::string> names;
    std::vector<Shown> shown;
    bool rollRequests = false;
};

TEST_F(PlayEndingTest, AFirstEndingRunsEveryCreditToItsEndAndTheClosingPictureWaitsForAKey) {
    const struct {
        int32_t ending;
        const char* ninth;
    } cases[] = {{2, "9 cell 2"}, {0, "9 cell 0"}, {-1, "9 cell 0"}};
    PlayScreen(kFrameMs, [&] {
        RollPictures();
        for (const auto& c : cases) {
            shown.clear();
            rollRequests = false;
            ASSERT_EQ(player->SetFlag("%ending", c.ending), kGOk);
            // Keys throughout the credits change nothing; the closing picture takes one
            // after 3 s.
            FollowTheRoll([](const std::string& picture, uint32_t since) {
                return picture == "fin" ? since >= 3000 && since < 3000 + kFrameMs : since % 2000 < kFrameMs;
            });
            PlayEnding(*player, false);
            const uint32_t closed = h.Now();
            EXPECT_TRUE(player->AreRequestsEnabled());
            EXPECT_TRUE(ChildrenOf<GLibSpriteBg>(Root()).empty());
            const std::vector<std::string> expected{"w", "1", "2", "3", "4", "5", "6", "7", "8", c.ninth, "10", "fin"};
            ASSERT_EQ(Pictures(), expected) << c.ending;
            for (size_t i = 1; i + 2 < shown.size(); ++i) {
                const uint32_t held = shown[i + 1].at - shown[i].at;
                EXPECT_GE(held, kCreditMs) << shown[i].picture;
                EXPECT_LT(held, kCreditMs + 600) << shown[i].picture;
            }
            EXPECT_GE(closed - shown.back().at, 3000u);
            EXPECT_FALSE(rollRequests);
        }
        app_->Quit(0);
    });
}

TEST_F(PlayEndingTest, ALaterEndingSkipsToTheClosingPictureWhichWaitsForAKeyOfItsOwn) {
    uint32_t closed = 0;
    PlayScreen(kFrameMs, [&] {
        RollPictures();
        ASSERT_EQ(player->SetFlag("%ending", 1), kGOk);
        FollowTheRoll([](const std::string& picture, uint32_t since) {
            return (picture == "2" && since >= 4000 && since < 4000 + kFrameMs) ||
                   (picture == "fin" && since >= 2000 && since < 2000 + kFrameMs);
        });
        PlayEnding(*player, true);
        closed = h.Now();
        app_->Quit(0);
    });
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"w", "1", "2", "fin"}));
    // The curtain falls between the skip and the closing picture: two 1 s fades.
    EXPECT_LT(shown[3].at - shown[2].at, 4000u + 2000u + 1000u);
    EXPECT_GE(closed - shown[3].at, 2000u);
}

TEST_F(PlayEndingTest, ARollWithoutItsPicturesKeepsItsTiming) {
    uint32_t took = 0;
    PlayScreen(kFrameMs, [&] {
        player->DefineFlag("%ending", true, 0, false);
        const uint32_t start = h.Now();
        // Keys every 2 s once the credits must be over: the first that the closing
        // picture sees closes the roll.
        EveryFrame(FrameLimit("the roll never ended", kRollLimitMs / kFrameMs), [&] {
            const uint32_t since = h.Now() - start;
            if (since > 100000 && since % 2000 < kFrameMs) Key(win::VK_RETURN);
        });
        PlayEnding(*player, false);
        took = h.Now() - start;
        app_->Quit(0);
    });
    // The curtain, the credits, the curtain again, the closing picture's fade and the last.
    constexpr uint32_t kLeast = 3000 + 10 * kCreditMs + 3 * 1000;
    EXPECT_GE(took, kLeast);
    EXPECT_LT(took, kLeast + 10 * 600 + 2000 + 1000);
}

TEST_F(PlayEndingTest, EndingsFromThreeOnHaveNoStaffRoll) {
    PlayScreen(kFrameMs, [&] {
        RollPictures();
        ASSERT_EQ(player->SetFlag("%ending", 3), kGOk);
        FollowTheRoll([](const std::string&, uint32_t) { return false; });
        const uint32_t start = h.Now();
        PlayEnding(*player, true);
        EXPECT_LE(h.Now() - start, 4 * kFrameMs);
        EXPECT_TRUE(player->AreRequestsEnabled());
        app_->Quit(0);
    });
    EXPECT_TRUE(shown.empty());
}

}  // namespace
