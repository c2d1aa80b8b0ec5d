// The opening logos on the demo game's pictures and voices.
#include "screens/title/opening_logos.h"

#include "screens/title/title_start_count.h"
#include "tests/screens/title/title_fixture.h"

namespace {

using title_test::App;
using OpeningTest = title_test::TitleTest;

TEST_F(OpeningTest, TheFirstOpeningHoldsEachScreenForItsVoiceAndLaterOnesGiveWayToKeys) {
    PlayWithPlayer([&](App&) {
        // The opening as it runs with keys tapped all along; its length in game time.
        auto run = [&](int32_t count, bool keys) {
            WriteTitleStartCount(player.Get(), count);
            const uint32_t began = h.Now();
            if (keys)
                for (uint32_t t = 100; t < 30000; t += 100) TapKeyAt(began + t, win::VK_SPACE);
            PlayOpeningLogos(player.Get());
            EXPECT_EQ(ReadTitleStartCount(player.Get()), count + 1);
            // The closing picture is plain black.
            EXPECT_EQ(PixelAt(400, 300), 0u);
            return h.Now() - began;
        };
        const uint32_t firstStart = run(0, false);
        // Keys move the frames' times a little, never the holds.
        EXPECT_NEAR(double(run(0, true)), double(firstStart), 100.0) << "keys do not shorten the first opening";
        const uint32_t later = run(3, false);
        const uint32_t skipped = run(3, true);
        EXPECT_LT(later, firstStart);
        EXPECT_LT(skipped, later);
        // Each screen still fades in and out.
        EXPECT_GE(skipped, 500u + 500u + 1000u + 750u);
        EXPECT_LT(skipped, 4000u);
    });
}

TEST_F(OpeningTest, WithoutItsPicturesTheOpeningStillRunsToItsEnd) {
    PlayWithPlayer([&](App&) {
        SetStreamFolder("pic", "missing.g2");
        SetStreamFolder("parts", "missing.g2/parts/");
        WriteTitleStartCount(player.Get(), 5);
        PlayOpeningLogos(player.Get());
        EXPECT_EQ(ReadTitleStartCount(player.Get()), 6);
    });
    EXPECT_GE(h.boxes.size(), 4u) << "each missing picture is reported";
}

}  // namespace
