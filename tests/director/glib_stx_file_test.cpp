/*
 * Builds small stand archives in memory, loads them and checks the pictures and rectangles that
 * GetData puts into a StandState. Each test starts from the stand of TwoFaceStand, and edits to
 * the builder come before Load. The damage cases fall into three grades: a broken archive or main
 * tree fails the load, a combination the file cannot give fails GetData, and a layer that lacks
 * something still gives kGOk with that picture left out. Cloth "day" is used with face 1, a still
 * face drawn into the body, and face 2, whose three blink frames come as separate patches.
 */
#include "director/stands/glib_stx_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/debug_channel.h"
#include "foundation/error_report.h"
#include "imaging/bg_loaders.h"
#include "platform/testing/temp_folder.h"
#include "stand_fixture.h"
#include "platform/testing/working_folder.h"

namespace {

using namespace stand_test;

class GLibStxFileTest : public StandFixture {
protected:
    // Drops the top byte, so the tests compare colour without alpha. The row comes first in
    // GetLines(), and x and y count from the picture's own corner, not the stand's; nothing checks
    // the range.
    static uint32_t Pixel(IGBg* image, int32_t x, int32_t y) { return image->GetLines()[y][x] & 0xFFFFFF; }
};

// The stand's own rectangle is 40 by 30. A "%set" rectangle wins even with a negative origin: {-5,
// -6, 50, 60} is 55 by 66. With {7, 0, 7, 30} the width is 7 - 7 = 0, so {0, 0, 40, 30} stays.
TEST_F(GLibStxFileTest, TheWholeLayerRectangleReplacesTheStandsOnlyWhenItHasArea) {
    const struct {
        const char* name;
        bool withSet;
        GRect set;
        GRect expected;
    } cases[] = {
        {"no set layer", false, {}, {0, 0, 40, 30}},
        {"set layer", true, {-5, -6, 50, 60}, {-5, -6, 50, 60}},
        {"no width", true, {7, 0, 7, 30}, {0, 0, 40, 30}},
        {"no height", true, {0, 9, 40, 9}, {0, 0, 40, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StxBuilder stx = TwoFaceStand();
        // The node is made only on request, because the first case needs a tree with no "%set"
        // layer at all.
        if (c.withSet) StxBuilder::SetRect(stx.info->GetOrCreateNode("LayerInfo/%set/0"), c.set);
        ref_ptr<GLibStxFile> file = Load(stx);
        EXPECT_TRUE(file->IsLoaded());
        EXPECT_EQ(file->GetStandRect(), c.expected);
    }
}

// In the first three cases the bytes give no usable archive, and the load fails without a report.
// In the last three the archive is whole but its stand node or rectangle is unusable, which adds
// exactly one report.
TEST_F(GLibStxFileTest, ADamagedFileOrTreeFailsTheLoadAndLeavesNoTree) {
    const struct {
        const char* name;
        std::function<std::vector<uint8_t>()> bytes;
        bool reported;
    } cases[] = {
        {"no bytes", [] { return std::vector<uint8_t>{}; }, false},
        {"not an archive", [] { return std::vector<uint8_t>(300, 0x5A); }, false},
        {"cut archive",
         [] {
             std::vector<uint8_t> b = TwoFaceStand().Bytes();
             b.resize(b.size() / 2);
             return b;
         },
         false},
        {"no stand node",
         [] {
             StxBuilder stx = TwoFaceStand();
             // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and would
             // not compile in a lambda that returns the bytes.
             EXPECT_EQ(stx.info->RemoveNode("StxInfo"), kGOk);
             return stx.Bytes();
         },
         true},
        {"stand rectangle of text",
         [] {
             StxBuilder stx = TwoFaceStand();
             // The path "StxInfo/rect" still exists afterwards, but as text, so the case tests the
             // item's type and not its absence.
             EXPECT_EQ(stx.info->RemoveData("StxInfo/rect"), kGOk);
             EXPECT_EQ(stx.info->GetStringData("StxInfo/rect")->SetString("0 0 40 30"), kGOk);
             return stx.Bytes();
         },
         true},
        {"empty stand rectangle",
         [] {
             StxBuilder stx = TwoFaceStand();
             // The width is 3 - 3 = 0 while the height is 6: one side without length is enough to
             // fail the load.
             StxBuilder::SetRect(stx.info->GetNode("StxInfo"), {3, 3, 3, 9});
             return stx.Bytes();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list lasts through the whole loop, so it is emptied to count the reports
        // of this case alone.
        reports.clear();
        ref_ptr<GLibStxFile> file(new GLibStxFile);
        EXPECT_LT(file->Load(picture_test::MemStreamOf(c.bytes()).Get()), 0);
        EXPECT_FALSE(file->IsLoaded());
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
        StandState state;
        // The intact stand has this combination, so kGFail here comes from the failed load.
        EXPECT_EQ(file->GetData("day", 1, state), kGFail);
    }
    ref_ptr<GLibStxFile> missing(new GLibStxFile);
    EXPECT_EQ(missing->Open("/no/such/stand.stx"), kGFail);
}

// Opens the stand from disk, because the cache key checked at the end contains the file's name.
TEST_F(GLibStxFileTest, AStillFaceIsDrawnIntoACopyOfTheCachedBody) {
    platform::TempFolder folder;
    const std::vector<uint8_t> b = TwoFaceStand().Bytes();
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before Open reads it.
    std::ofstream(folder.Path("a.stx"), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    ref_ptr<GLibStxFile> file(new GLibStxFile);
    // The stream manager takes paths below the current folder only.
    const GResult opened = [&] {
        platform::WorkingFolder inFolder(folder.Path());
        return file->Open("a.stx");
    }();
    ASSERT_EQ(opened, kGOk);
    // The second round asks for the same combination again, when the body may already come from
    // the cache, and must see the same pixels.
    for (int round = 0; round < 2; ++round) {
        StandState state;
        ASSERT_EQ(file->GetData("day", 1, state), kGOk);
        EXPECT_TRUE(state.frames.empty());
        EXPECT_EQ(state.standRect, (GRect{0, 0, 40, 30}));
        EXPECT_EQ(state.baseRect, (GRect{4, 2, 36, 30}));
        EXPECT_EQ(Pixel(state.body.Get(), 0, 0), 0xFF0000u);
        EXPECT_EQ(Pixel(state.body.Get(), 6, 3), 0x00FF00u);    // the face at (10 - 4, 5 - 2)
        // The face covers 10 by 10 pixels. In the body's coordinates it runs from (6, 3) up to but
        // not including (16, 13), so this is its last pixel.
        EXPECT_EQ(Pixel(state.body.Get(), 15, 12), 0x00FF00u);
        EXPECT_EQ(Pixel(state.body.Get(), 16, 13), 0xFF0000u);  // past it
    }
    IGBg* cached = nullptr;
    // The key joins the opened file's name and the body's layer name. The cached body must still
    // be red where the face was drawn; otherwise the next face would be drawn over this one.
    ASSERT_EQ(images->FindCached("[a.stx:b0]", &cached), kGOk);
    ref_ptr<IGBg> body = AdoptBg(cached);
    EXPECT_EQ(Pixel(body.Get(), 6, 3), 0xFF0000u);
}

TEST_F(GLibStxFileTest, BlinkFramesBecomePatchesOfBodyAndFaceAlignedByTheFirstFrame) {
    StxBuilder stx = TwoFaceStand();
    // Frame 2 lies further right and reaches past the face: its patch shows body there.
    stx.Layer("e2", {12, 5, 24, 15}, 0xFF000050);
    // Layer has just added the new "e2.png" at the end, behind the old one, so the old one is now
    // second from the end. The erase relies on that order.
    stx.entries.erase(stx.entries.end() - 2);  // the first "e2.png", replaced
    ref_ptr<GLibStxFile> file = Load(stx);
    StandState state;
    ASSERT_EQ(file->GetData("day", 2, state), kGOk);
    EXPECT_EQ(state.faceOption, "eye");
    ASSERT_EQ(state.frames.size(), 3u);
    EXPECT_EQ(Pixel(state.body.Get(), 6, 3), 0xFF0000u);  // the body is untouched
    const uint32_t colours[3] = {0x0000F0, 0x0000A0, 0x000050};
    for (size_t i = 0; i < 3; ++i) {
        const StandFrame& frame = state.frames[i];
        EXPECT_EQ(frame.picture->HasAlpha(), 1);
        EXPECT_EQ(frame.picture->GetRect()->Width(), frame.rect.Width());
        EXPECT_EQ(frame.picture->GetRect()->Height(), frame.rect.Height());
        EXPECT_EQ(Pixel(frame.picture.Get(), 1, 1), colours[i]) << i;
    }
    EXPECT_EQ(state.frames[2].rect, (GRect{12, 5, 24, 15}));
    // The rectangle is 24 - 12 = 12 wide and 15 - 5 = 10 high, so (11, 9) is the patch's last
    // pixel.
    EXPECT_EQ(Pixel(state.frames[2].picture.Get(), 11, 9), 0x000050u);
}

// GetData must fail before it writes to the caller's state. The marker "kept" and the empty body
// would show a partial write.
TEST_F(GLibStxFileTest, AnIncompleteCombinationFailsAndLeavesTheStateAsItWas) {
    const struct {
        const char* name;
        const char* cloth;
        int32_t face;
        // These lambdas return void, so ASSERT compiles in them, but a failure leaves only the
        // lambda and the test goes on.
        std::function<void(StxBuilder&)> damage;
    } cases[] = {
        {"unknown face", "day", 9, [](StxBuilder&) {}},
        {"unknown cloth", "night", 1, [](StxBuilder&) {}},
        {"face base of text",
         "day", 1,
         [](StxBuilder& s) {
             ASSERT_EQ(s.info->RemoveData("StxInfo/face/1"), kGOk);
             ASSERT_EQ(s.info->GetStringData("StxInfo/face/1")->SetString("0"), kGOk);
         }},
        {"no frame list", "day", 1, [](StxBuilder& s) { ASSERT_EQ(s.info->RemoveData("StxInfo/base/0/face/1"), kGOk); }},
        {"file not in archive",
         "day", 1,
         [](StxBuilder& s) { ASSERT_EQ(s.info->GetStringData("LayerInfo/f1/0/filename")->SetString("x.png"), kGOk); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StxBuilder stx = TwoFaceStand();
        c.damage(stx);
        ref_ptr<GLibStxFile> file = Load(stx);
        StandState state;
        state.faceOption = "kept";
        EXPECT_EQ(file->GetData(c.cloth, c.face, state), kGFail);
        EXPECT_EQ(state.faceOption, "kept");
        EXPECT_FALSE(state.body);
    }
}

// Unlike an incomplete combination, these gaps still give kGOk. A missing frame keeps its place in
// the list with an empty picture, so the frames after it keep their indices.
TEST_F(GLibStxFileTest, ALayerThatGivesLessAddsNothingOfWhatItLacks) {
    const struct {
        const char* name;
        int32_t face;  // 1: one still frame; 2: three blink frames
        std::function<void(StxBuilder&)> damage;
        std::function<void(const StandState&)> check;
    } cases[] = {
        {"body layer not described", 1, [](StxBuilder& s) { ASSERT_EQ(s.info->RemoveNode("LayerInfo/b0"), kGOk); },
         [](const StandState& st) {
             EXPECT_FALSE(st.body);
             EXPECT_TRUE(st.frames.empty());
         }},
        {"face without file", 1, [](StxBuilder& s) { ASSERT_EQ(s.info->RemoveData("LayerInfo/f1/0/filename"), kGOk); },
         [](const StandState& st) { EXPECT_EQ(Pixel(st.body.Get(), 6, 3), 0xFF0000u); }},
        {"face file not a picture", 1, [](StxBuilder& s) { s.entries[1].second.assign(64, 7); },  // f1.png
         [](const StandState& st) { EXPECT_EQ(Pixel(st.body.Get(), 6, 3), 0xFF0000u); }},
        {"frame layer not described", 2, [](StxBuilder& s) { ASSERT_EQ(s.info->RemoveNode("LayerInfo/e1"), kGOk); },
         [](const StandState& st) {
             ASSERT_EQ(st.frames.size(), 3u);
             EXPECT_FALSE(st.frames[1].picture);
             EXPECT_EQ(Pixel(st.frames[2].picture.Get(), 1, 1), 0x000050u);
         }},
        {"frame without rectangle", 2, [](StxBuilder& s) { ASSERT_EQ(s.info->RemoveData("LayerInfo/e1/0/rect"), kGOk); },
         [](const StandState& st) {
             ASSERT_EQ(st.frames.size(), 3u);
             EXPECT_FALSE(st.frames[1].picture);
         }},
        {"frame without area", 2,
         [](StxBuilder& s) { StxBuilder::SetRect(s.info->GetNode("LayerInfo/e1/0"), {10, 5, 10, 15}); },
         [](const StandState& st) {
             ASSERT_EQ(st.frames.size(), 3u);
             EXPECT_FALSE(st.frames[1].picture);
         }},
        {"huge rectangle", 2,
         [](StxBuilder& s) { StxBuilder::SetRect(s.info->GetNode("LayerInfo/e0/0"), {-2000000000, 0, 2000000000, 9}); },
         [](const StandState& st) {
             ASSERT_EQ(st.frames.size(), 3u);
             EXPECT_FALSE(st.frames[0].picture);
             EXPECT_TRUE(st.frames[1].picture);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StxBuilder stx = TwoFaceStand();
        c.damage(stx);
        ref_ptr<GLibStxFile> file = Load(stx);
        StandState state;
        ASSERT_EQ(file->GetData("day", c.face, state), kGOk);
        c.check(state);
    }
}

// The first three rectangles are inverted or too large and must be logged. A whole layer that is
// merely empty is an accepted way to keep the stand's rectangle, so it logs nothing.
TEST_F(GLibStxFileTest, ARectangleTheStandCannotBeDrawnWithIsNamedInOneLogLine) {
    const struct {
        const char* name;
        const char* node;
        GRect rect;
        const char* line;  // null: nothing logged
    } cases[] = {
        {"inverted face frame", "LayerInfo/e0/0", {20, 5, 10, 15}, "the rectangle of LayerInfo/e0/0 (20,5,10,15)"},
        {"body out of range", "LayerInfo/b0/0", {0, 0, 40, 1 << 30}, "the rectangle of LayerInfo/b0/0 (0,0,40,1073741824)"},
        {"inverted whole layer", "LayerInfo/%set/0", {40, 0, 0, 30}, "the rectangle of LayerInfo/%set/0 (40,0,0,30)"},
        {"empty whole layer keeps the stand's", "LayerInfo/%set/0", {7, 0, 7, 30}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StxBuilder stx = TwoFaceStand();
        StxBuilder::SetRect(stx.info->GetOrCreateNode(c.node), c.rect);
        // Logging is switched on before Load, and the capture spans both Load and GetData, so a
        // line from either call is seen.
        GetSystemLog().echo = true;
        SetDebugChannelOpen(true);
        testing::internal::CaptureStderr();
        ref_ptr<GLibStxFile> file = Load(stx);
        StandState state;
        (void)file->GetData("day", 2, state);
        const std::string log = testing::internal::GetCapturedStderr();
        // Both switches are reset before the checks, since the continue below would otherwise
        // carry them into the next case.
        GetSystemLog().echo = false;
        SetDebugChannelOpen(false);
        if (!c.line) {
            EXPECT_EQ(log, "");
            continue;
        }
        const std::string line = std::string("stand: a stand file: ") + c.line + " is out of range, inverted or empty";
        // Position 0 means nothing was logged before the line. The search from position 1 skips
        // its own "stand:" and would find a second one.
        EXPECT_EQ(log.find(line), 0u) << log;
        EXPECT_EQ(log.find("stand:", 1), std::string::npos) << log;
    }
}

// A number under "option" reads as an empty text, the same answer as for a layer that does not
// exist.
TEST_F(GLibStxFileTest, LayerOptionsAreReadOnlyFromTextItems) {
    StxBuilder stx = TwoFaceStand();
    ASSERT_EQ(stx.info->GetLongData("LayerInfo/e1/0/option")->SetValue(3), kGOk);
    ref_ptr<GLibStxFile> file = Load(stx);
    EXPECT_EQ(file->GetLayerOption("e0"), "eye");
    EXPECT_EQ(file->GetLayerOption("e1"), "");
    EXPECT_EQ(file->GetLayerOption("none"), "");
}

}  // namespace
