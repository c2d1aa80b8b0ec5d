#include "director/stands/glib_stand_mng.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stand_fixture.h"

namespace {

using namespace stand_test;

// A layer that records what the manager gives it.
class RecordingLayer : public GLibScLayer {
public:
    [[nodiscard]] GResult SetContent(GLibSprite* sprite, int32_t fadeMs) override {
        content = sprite;
        fade = fadeMs;
        return kGOk;
    }
    [[nodiscard]] GResult SetPlacement(const PlaneInfo* at) override {
        placement = *at;
        return kGOk;
    }

    GLibSprite* content = nullptr;
    int32_t fade = -1;
    PlaneInfo placement;
};

class GLibStandMngTest : public StandFixture {
protected:
    GLibStandMngTest() {
        mng = Attach(new GLibStandMng([this] {
            ref_ptr<GLibScLayer> layer(new RecordingLayer);
            made.push_back(layer);
            return layer;
        }));
        page = NewInfo();
    }
    IGCDBNode* StandNode(const char* name, int32_t slot = 0) {
        IGCDBNode* node = page->GetOrCreateNode(("plane/stand/" + std::to_string(slot)).c_str());
        EXPECT_EQ(node->GetStringData("name")->SetString(name), kGOk);
        EXPECT_EQ(node->GetStringData("cloth")->SetString("day"), kGOk);
        return node;
    }
    // A stand of the name in the slot, as a page shows it, with its moves started.
    RecordingLayer* Show(const char* name, int32_t slot) {
        mng->SetStand(content.Get(), slot, 100, StandNode(name, slot));
        return static_cast<RecordingLayer*>(mng->FindStandLayer(slot));
    }
    static GPoint Pos(GLibScLayer* layer) { return {int32_t(layer->GetPos().x), int32_t(layer->GetPos().y)}; }
    // Frames until the moves end (at most a few seconds of the game's clock).
    void RunMoves() {
        for (int i = 0; i < 100 && mng->IsMoving(); ++i) Step(50);
    }

    ref_ptr<GLibStandMng> mng;
    ref_ptr<IGCDBNode> page;
    ref_ptr<GLibSprite> content{new GLibSprite};
    std::vector<ref_ptr<GLibScLayer>> made;
};

TEST_F(GLibStandMngTest, FadeModesAreChosenByExactNameOrByPagesWithAndWithoutStands) {
    const struct {
        const char* name;
        int32_t result;
        int32_t mode;
    } cases[] = {{"scene", 0, 1}, {"history", 0, 2}, {"Scene", 1, 2}, {"stmove", 0, 0}, {"", 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(mng->SetFadeMode(c.name) == 0, c.result == 0) << c.name;
        EXPECT_EQ(mng->GetFadeMode(), c.mode) << c.name;
    }
    ref_ptr<IGCDBNode> empty = NewInfo();
    StandNode("a");
    mng->ChooseFadeMode(page.Get(), page.Get());
    EXPECT_EQ(mng->GetFadeMode(), kStandFadeSlide);
    mng->ChooseFadeMode(nullptr, page.Get());
    EXPECT_EQ(mng->GetFadeMode(), kStandFadeScene);
    mng->ResetFadeMode();
    mng->ChooseFadeMode(empty.Get(), nullptr);
    EXPECT_EQ(mng->GetFadeMode(), kStandFadeSlide);
}

TEST_F(GLibStandMngTest, ALoneNewStandFadesInWhereItStands) {
    RecordingLayer* layer = Show("a", 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_EQ(layer->content, content.Get());
    EXPECT_EQ(layer->GetParent(), root.Get());
    mng->StartMoves();
    Step();  // the move starts
    Step(350);
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_NEAR(layer->GetAlpha(), 127, 1);
    EXPECT_EQ(Pos(layer), (GPoint{0, 0}));
    Step(350);
    EXPECT_FALSE(mng->IsMoving());
    EXPECT_EQ(layer->GetAlpha(), 255);
}

TEST_F(GLibStandMngTest, ASecondStandSlidesInFromTheSideWhileTheFirstMakesRoom) {
    mng->SetMoveWaitLevel(1);
    RecordingLayer* first = Show("a", 0);
    mng->StartMoves();
    RunMoves();
    EXPECT_EQ(mng->GetMoveWaitLevel(), 0);
    RecordingLayer* second = Show("b", 1);
    mng->StartMoves();
    Step();
    Step(350);
    EXPECT_GT(Pos(second).x, 200);
    EXPECT_LT(Pos(second).x, 500);
    EXPECT_LT(Pos(first).x, 0);
    EXPECT_GT(Pos(first).x, -200);
    RunMoves();
    EXPECT_EQ(Pos(first), (GPoint{-200, 0}));
    EXPECT_EQ(Pos(second), (GPoint{200, 0}));
    EXPECT_EQ(second->GetAlpha(), 255);

    // "a" leaves: it slides out to its side and goes, its content let go.
    mng->BeginStaging();
    mng->StageStand(1, StandNode("b", 1));
    EXPECT_FALSE(mng->IsStagingChanged());
    mng->ReleaseUnused();
    mng->StartMoves();
    RunMoves();
    EXPECT_EQ(mng->GetStandSlot("a"), -1);
    EXPECT_EQ(first->content, nullptr);
    EXPECT_EQ(Pos(first), (GPoint{-500, 0}));
    EXPECT_EQ(first->GetAlpha(), 0);
    EXPECT_EQ(Pos(second), (GPoint{0, 0}));
}

TEST_F(GLibStandMngTest, InTheSceneModeANewStandShowsAtOnceWithAOnePointMove) {
    mng->SetFadeMode("scene");
    RecordingLayer* layer = Show("a", 0);
    EXPECT_TRUE(layer->IsVisible());
    mng->StartMoves();
    EXPECT_EQ(layer->GetAlpha(), 255);
    EXPECT_TRUE(mng->IsMoving());
    Step();
    Step();
    EXPECT_FALSE(mng->IsMoving());
}

TEST_F(GLibStandMngTest, APieceWithoutACommaIsAPointAtTheOriginWithoutTimeAndOnlyAMoveForNoStandIsRefused) {
    const struct {
        const char* name;
        const char* points;
        GResult result;
    } cases[] = {
        {"a", "0,0|10|20,20", kGOk}, {"a", "0,0|", kGOk}, {"a", "0,0|10,10", kGOk},
        {"nobody", "0,0|10,10", kGFail}, {"a", "", kGOk},   {"a", "10|20", kGOk},
    };
    for (const auto& c : cases) {
        mng->Reset();
        Show("a", 0);
        EXPECT_EQ(mng->MoveStand(c.name, c.points, "100", 2, kStandMove), c.result) << c.points;
        EXPECT_EQ(mng->IsMoving(), c.result == kGOk) << c.points;
    }

    // Three pieces, the middle one without a comma: three points, the middle at 0, 0, so
    // the first segment bends toward the origin; the middle point's segment takes no
    // time, so the move jumps to its end once the first segment is done.
    RecordingLayer* a = Show("a", 0);
    ASSERT_EQ(mng->MoveStand("a", "100,0|x|300,0", "100", 2, kStandMove), kGOk);
    Step();  // the move starts
    int32_t least = 1000;
    for (int i = 0; i < 5; ++i) {
        Step(20);
        least = std::min(least, Pos(a).x);
    }
    EXPECT_LT(least, 100);
    EXPECT_TRUE(mng->IsMoving());
    EXPECT_LT(Pos(a).x, 200);  // half-way along the whole path
    Step(20);
    EXPECT_FALSE(mng->IsMoving());
    EXPECT_EQ(Pos(a), (GPoint{300, 0}));

    // Texts that give no position at all run too, replacing the move under way: an empty
    // text is one point at 0, 0, and "10|20" two such points whose segment takes no time:
    // both end in their first frame.
    for (const char* points : {"", "10|20"}) {
        SCOPED_TRACE(points);
        ASSERT_EQ(mng->MoveStand("a", "40,0|100,0", "300", 2, kStandMove), kGOk);
        ASSERT_EQ(mng->MoveStand("a", points, "300", 2, kStandMove), kGOk);
        Step();  // the move starts
        Step();
        EXPECT_FALSE(mng->IsMoving());
        EXPECT_EQ(Pos(a), (GPoint{0, 0}));
        EXPECT_EQ(a->GetAlpha(), 255);
        ASSERT_EQ(mng->MoveStand("a", "40,0", "0", 2, kStandMove), kGOk);
        RunMoves();
    }
}

TEST_F(GLibStandMngTest, FinishingMovesEndsOnlyThoseUpToTheLevel) {
    RecordingLayer* a = Show("a", 0);
    RecordingLayer* b = Show("b", 1);
    ASSERT_EQ(mng->MoveStand("a", "0,0|100,0", "1000", 1, kStandMove), kGOk);
    ASSERT_EQ(mng->MoveStand("b", "0,0|0,100|50,50", "1000", 2, kStandMove), kGOk);
    Step();
    mng->FinishMoves(1);
    EXPECT_EQ(Pos(a), (GPoint{100, 0}));
    Step();
    EXPECT_EQ(mng->GetMoveWaitLevel(), 0);
    EXPECT_TRUE(mng->IsMoving());
    Step(1000);
    EXPECT_TRUE(mng->IsMoving());  // on into the second segment; the curve only nears (0, 100)
    EXPECT_GT(Pos(b).y, 50);
    RunMoves();
    EXPECT_EQ(Pos(b), (GPoint{50, 50}));
}

TEST_F(GLibStandMngTest, InTheHistoryModeEveryMoveEndsInTheFirstFrame) {
    mng->SetFadeMode("history");
    RecordingLayer* a = Show("a", 0);
    RecordingLayer* b = Show("b", 1);
    mng->StartMoves();
    ASSERT_EQ(mng->MoveStand("b", "0,0|30,0|60,9", "500", 2, kStandMove), kGOk);
    Step();
    EXPECT_FALSE(mng->IsMoving());
    EXPECT_EQ(Pos(a), (GPoint{-200, 0}));
    EXPECT_EQ(Pos(b), (GPoint{60, 9}));

    mng->BeginStaging();
    mng->StageStand(0, StandNode("a", 0));
    EXPECT_TRUE(mng->IsStagingChanged());  // "b" is no longer shown
    mng->ReleaseUnused();
    mng->StartMoves();
    Step();
    EXPECT_FALSE(mng->IsMoving());
    EXPECT_EQ(mng->GetStandSlot("b"), -1);
    EXPECT_EQ(mng->GetStandSlot("a"), 0);
}

}  // namespace
