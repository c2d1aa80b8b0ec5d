// The opening logos on the demo game's pictures and voices.
#include "screens/title/opening_logos.h"

#include <cstdint>

#include "screens/title/title_start_count.h"
#include "tests/screens/title/title_fixture.h"

namespace {

using title_test::App;
class OpeningTest : public title_test::TitleTest {
protected:
    // The opening from a title start count, with keys tapped all along or none; its length
    // in game time.
    uint32_t RunOpening(int32_t count, bool keys) {
        WriteTitleStartCount(player.Get(), count);
        const uint32_t began = h.Now();
        if (keys)
            for (uint32_t t = 100; t < 30000; t += 100) TapKeyAt(began + t, win::VK_SPACE);
        PlayOpeningLogos(player.Get());
        EXPECT_EQ(ReadTitleStartCount(player.Get()), count + 1);
        // The closing picture is plain black.
        EXPECT_EQ(PixelAt(400, 300), 0u);
        return h.Now() - began;
    }
};

TEST_F(OpeningTest, TheFirstOpeningHoldsEachScreenForItsVoiceWhateverTheKeys) {
    PlayWithPlayer([&](App&) {
        const uint32_t untouched = RunOpening(0, false);
        // Keys move the frames' times a little, never the holds.
        EXPECT_NEAR(double(RunOpening(0, true)), double(untouched), 2.0 * kFrameMs);
    });
}

TEST_F(OpeningTest, LaterOpeningsGiveWayToKeys) {
    PlayWithPlayer([&](App&) {
        const uint32_t untouched = RunOpening(3, false);
        const uint32_t skipped = RunOpening(3, true);
        EXPECT_LT(skipped, untouched);
        // Each screen still fades in and out.
        EXPECT_GE(skipped, 500u + 500u + 1000u + 750u);
        EXPECT_LT(skipped, 4000u);
    });
}

TEST_F(OpeningTest, AStartCountAtItsLargestStaysThere) {
    PlayWithPlayer([&](App&) {
        // The count comes from the global save, which may hold anything.
        WriteTitleStartCount(player.Get(), INT32_MAX);
        PlayOpeningLogos(player.Get());
        EXPECT_EQ(ReadTitleStartCount(player.Get()), INT32_MAX);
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
