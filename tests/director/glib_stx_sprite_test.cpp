/*
 * Runs a stand sprite frame by frame on a stepped clock and reads the colours that reach the
 * screen. SetFile gives the sprite its size, STX_SetStand picks cloth and face, and the following
 * Step shows the result. Each picture has its own colour, so a single pixel tells which body,
 * still face or blink frame is visible. The sprite's source of random numbers is fixed, which
 * makes the blink times exact.
 */
#include "director/stands/glib_stx_sprite.h"

#include <gtest/gtest.h>

#include "foundation/debug_channel.h"
#include "foundation/error_report.h"

#include "stand_fixture.h"

namespace {

using namespace stand_test;

// The last three are frames 0, 1 and 2 of face 2; kStill is face 1.
constexpr uint32_t kBody = 0xFF0000, kStill = 0x00FF00, kOpen = 0x0000F0, kHalf = 0x0000A0, kShut = 0x000050;

class GLibStxSpriteTest : public StandFixture {
protected:
    GLibStxSpriteTest() {
        file = Load(TwoFaceStand());
        sprite = Attach(new GLibStxSprite([] { return 0u; }));  // first pause: 2000 ms
        EXPECT_EQ(sprite->SetFile(file.Get()), kGOk);
    }
    // The stand is at (0, 0): the body at (4, 2), the face at (10, 5).
    uint32_t Face() { return At(12, 7); }
    // Tells whether a separate face sprite exists: 1 is the body's sprite alone, 2 is body and
    // face.
    size_t Children() {
        size_t count = 0;
        GLibJob::ChildEnum* it = sprite->BeginChildren();
        while (sprite->NextChild(it)) ++count;
        sprite->EndChildren(it);
        return count;
    }

    ref_ptr<GLibStxFile> file;
    ref_ptr<GLibStxSprite> sprite;
};

TEST_F(GLibStxSpriteTest, TheSpriteTakesTheStandsRectangleOnlyFromALoadedFile) {
    EXPECT_EQ(sprite->GetSize(), (GSize{40, 30}));
    ref_ptr<GLibStxFile> unloaded(new GLibStxFile);
    EXPECT_EQ(sprite->SetFile(unloaded.Get()), kGFail);
    EXPECT_EQ(sprite->SetFile(nullptr), kGFail);
}

TEST_F(GLibStxSpriteTest, AStillFaceIsPartOfTheBodyAndMakesNoFaceSprite) {
    ASSERT_EQ(sprite->STX_SetStand("day", 1), kGOk);
    Step();
    // Runs past the first pause of 2000 ms, after which a blinking face would have begun to
    // change.
    Step(3000);
    EXPECT_EQ(At(5, 3), kBody);
    EXPECT_EQ(Face(), kStill);
    EXPECT_EQ(Children(), 1u);
}

// The advances add up to 0, 1999, 2000, 2049, 2050, 2169 and 2170 ms. The half-shut frame thus
// lasts 50 ms and the shut one 120 ms, and each change is checked on both sides of its limit.
TEST_F(GLibStxSpriteTest, BlinkFramesFollowTheCycleFromTheSelection) {
    ASSERT_EQ(sprite->STX_SetStand("day", 2), kGOk);
    const struct {
        uint32_t advance;
        uint32_t colour;
    } steps[] = {{0, kOpen}, {1999, kOpen}, {1, kHalf}, {49, kHalf}, {1, kShut}, {119, kShut}, {1, kOpen}};
    for (const auto& s : steps) {
        Step(s.advance);
        EXPECT_EQ(Face(), s.colour) << s.advance;
    }
    EXPECT_EQ(At(5, 3), kBody);
    // A new selection restarts the cycle.
    ASSERT_EQ(sprite->STX_SetStand("day", 2), kGOk);
    // No frame runs between the selection and this step, so the half-shut face shows that time
    // counts from the selection, not from the first frame drawn.
    Step(2000);
    EXPECT_EQ(Face(), kHalf);
}

TEST_F(GLibStxSpriteTest, LeavingABlinkingFaceRemovesTheFaceSpriteInTheNextFrame) {
    ASSERT_EQ(sprite->STX_SetStand("day", 2), kGOk);
    Step();
    EXPECT_EQ(Children(), 2u);
    ASSERT_EQ(sprite->STX_SetStand("day", 1), kGOk);
    Step();
    Step();
    EXPECT_EQ(Face(), kStill);
    EXPECT_EQ(Children(), 1u);
}

// STX_SetStand returns kGOk even for a cloth the file lacks, so the first part looks at the
// picture, which must still be the open face.
TEST_F(GLibStxSpriteTest, AFailedSelectionKeepsThePicturesAndTwoPlainFramesKeepTheOldCycle) {
    ASSERT_EQ(sprite->STX_SetStand("day", 2), kGOk);
    const std::vector<BlinkStep> cycle = sprite->GetBlinkSchedule();
    ASSERT_FALSE(cycle.empty());
    EXPECT_EQ(sprite->STX_SetStand("night", 2), kGOk);
    Step();
    EXPECT_EQ(Face(), kOpen);

    StxBuilder two = TwoFaceStand();
    two.Face(3, 0, {"e1", "e2"});  // "e1" has no "eye" option
    ref_ptr<GLibStxFile> other = Load(two);
    // The value 999 makes the first pause 2999 ms, where 0 made it 2000.
    ref_ptr<GLibStxSprite> stand = Attach(new GLibStxSprite([] { return 999u; }));
    ASSERT_EQ(stand->SetFile(other.Get()), kGOk);
    ASSERT_EQ(stand->STX_SetStand("day", 3), kGOk);
    // This sprite has not blinked yet, so there is no older cycle to keep.
    EXPECT_TRUE(stand->GetBlinkSchedule().empty());
    ASSERT_EQ(stand->SetFile(file.Get()), kGOk);
    ASSERT_EQ(stand->STX_SetStand("day", 2), kGOk);
    const std::vector<BlinkStep> own = stand->GetBlinkSchedule();
    ASSERT_EQ(stand->SetFile(other.Get()), kGOk);
    ASSERT_EQ(stand->STX_SetStand("day", 3), kGOk);
    // Face 3 brings no cycle of its own, so the one made for face 2 stays in use.
    EXPECT_EQ(BlinkCycleLength(stand->GetBlinkSchedule()), BlinkCycleLength(own));
    // With two frames ("e1", "e2") the cycle's frame 1 shows "e2" and its frame 2 wraps to "e1".
    ASSERT_EQ(sprite->Detach(), kGOk);
    Step();
    EXPECT_EQ(Face(), kHalf);
    // At 3009 ms the cycle is in its frame 1, which began at 2999. The step of 50 leads to 3059,
    // past the change at 3049, into frame 2; with two pictures 2 wraps to 0, "e1" again.
    Step(2999 + 10);
    EXPECT_EQ(Face(), kShut);
    Step(50);
    EXPECT_EQ(Face(), kHalf);
}

// A file whose cloth names a body layer it does not describe loads: the sprite shows the
// blink patches alone, and a still face, which is drawn into the body, shows nothing.
TEST_F(GLibStxSpriteTest, AStandWithoutABodyPictureShowsOnlyWhatItHas) {
    StxBuilder stx = TwoFaceStand();
    ASSERT_EQ(stx.info->RemoveNode("LayerInfo/b0"), kGOk);
    ref_ptr<GLibStxFile> bodiless = Load(stx);
    ASSERT_EQ(sprite->SetFile(bodiless.Get()), kGOk);
    ASSERT_EQ(sprite->STX_SetStand("day", 2), kGOk);
    Step();
    EXPECT_EQ(Face(), kOpen);
    EXPECT_EQ(At(5, 3), kClear);
    Step(2000);
    EXPECT_EQ(Face(), kHalf);
    ASSERT_EQ(sprite->STX_SetStand("day", 1), kGOk);
    Step();
    Step();
    EXPECT_EQ(Face(), kClear);
    // The body's sprite remains as a child although it has no picture to show.
    EXPECT_EQ(Children(), 1u);
}

// Both selections return kGOk, so only the log tells them apart. The second one succeeds and must
// add no line.
TEST_F(GLibStxSpriteTest, ACombinationTheFileLacksIsNamedInOneLogLine) {
    GetSystemLog().echo = true;
    SetDebugChannelOpen(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sprite->STX_SetStand("night", 2), kGOk);
    EXPECT_EQ(sprite->STX_SetStand("day", 2), kGOk);
    const std::string log = testing::internal::GetCapturedStderr();
    GetSystemLog().echo = false;
    SetDebugChannelOpen(false);
    EXPECT_EQ(log.find("stand: a stand file has no picture for cloth night, face 2"), 0u) << log;
    EXPECT_EQ(log.find("stand:", 1), std::string::npos) << log;
}

}  // namespace
