// The select drum and the select screen in the headless application.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "game/select/select_drum.h"
#include "game/select/select_screen.h"
#include "runtime/frame_waits.h"
#include "tests/game/screen_fixture.h"
#include "tests/support/frame_limit.h"

namespace {

using screen_test::ScreenTest;

// Tries the select drum on its own and then the whole select screen, at 20 ms a frame. RestingDrum
// puts a drum under the root job and steps frames until its sweep in is over; from there a test
// can turn it and read its front panel and pick button directly. RunSelectScreen keeps control
// until the screen has closed, so the last test sends its input from a frame hook and reads the
// choice from the %jump% flag afterwards.
constexpr uint32_t kFrameMs = 20;
// The arrows' places in the layout and the pick frame's hole, where the panel's corner meets it.
constexpr GRect kLeftArrow{36, 262, 84, 338};
// The left arrow mirrored on the 800 wide screen: 800 - 84 = 716 and 800 - 36 = 764. Both are 48
// by 76, the size of one cell of their strips.
constexpr GRect kRightArrow{716, 262, 764, 338};
// 400 by 300, the size of a panel, which leaves a border of 12 on every side of the 424 by 324
// pick frame.
constexpr GRect kThumbHole{12, 12, 412, 312};

// The pictures are left for each test to ask for, because one test needs the drum without them.
class SelectTest : public ScreenTest {
protected:
    // The select screen's pictures: panels of one colour each, arrows and a pick frame
    // of four cells, the layout with the arrows' layers.
    void SelectPictures() {
        ref_ptr<IGCDBNode> layout = NewInfo();
        scene_test::AddLayerEntry(layout.Get(), "%left", 0, kLeftArrow, "");
        scene_test::AddLayerEntry(layout.Get(), "%right", 0, kRightArrow, "");
        // Only the layer rectangles attached to this picture matter, so its size and colour are
        // arbitrary.
        ref_ptr<IGBg> layoutPicture = Solid(8, 8, 0xFF000000);
        scene_test::AttachInfo(layoutPicture.Get(), layout.Get());
        PutPicture("pic/parts/select/layout.pgx", layoutPicture.Get());
        PutPicture("pic/bg/bg029a.pgx", Solid(800, 600, 0xFF404040).Get());
        PutPicture("pic/parts/select/left.pgx", Strip(48, 76, {0xFF800000, 0xFF900000, 0xFFA00000, 0xFFB00000}).Get());
        PutPicture("pic/parts/select/right.pgx", Strip(48, 76, {0xFF008000, 0xFF009000, 0xFF00A000, 0xFF00B000}).Get());
        ref_ptr<IGCDBNode> thumb = NewInfo();
        scene_test::AddLayerEntry(thumb.Get(), "%thumb", 0, kThumbHole, "");
        PutPicture("pic/parts/select/thumb.pgx",
                Strip(424, 324, {0xFFFFFF00, 0xFFFFFF10, 0xFFFFFF20, 0xFFFFFF30}, thumb.Get()).Get());
        const char* panels[] = {
            "pic/parts/select/thumb_web1a.pgx",     "pic/parts/select/thumb_web1b.pgx",
            "|arc3.g2/parts/select/thumb_web2a.pgx", "|arc2.g2/parts/select/thumb_web2b.pgx",
            "|arc3.g2/parts/select/thumb_web3a.pgx", "|arc3.g2/parts/select/thumb_web3b.pgx",
        };
        // Colours follow the order of the list: the first panel gets 0xFF000010, the blue that the
        // first test looks for on the screen at the front.
        for (uint32_t i = 0; i < 6; ++i) PutPicture(panels[i], Solid(400, 300, 0xFF000010 * (i + 1)).Get());
    }

    // The drum under the root job, built and come to rest.
    ref_ptr<SelectDrum> RestingDrum() {
        ref_ptr<SelectDrum> drum(new SelectDrum);
        EXPECT_EQ(Root()->AddChild(drum.Get(), 100), kGOk);
        drum->Build();
        // The sweep in takes no turn.
        drum->Turn(+1);
        // That the turn was not kept for later either shows in the first test, where the front is
        // still 0 once the drum rests.
        EXPECT_EQ(drum->GetPhase(), SelectDrum::kEntering);
        brovel_test::StepUntil("the drum never came to rest after sweeping in",
                               [&] { return drum->GetPhase() == SelectDrum::kResting; }, PumpFrame);
        // One more frame after the drum reports rest, before the caller looks at it or sends it
        // anything.
        Step();
        return drum;
    }
};

TEST_F(SelectTest, TheDrumSweepsInAndRestsWithThePickFrameOverTheFrontPanel) {
    PlayScreen(kFrameMs, [&] {
        SelectPictures();
        // Taken before the drum exists, so that the whole sweep falls into the measured time.
        const uint32_t start = h.Now();
        ref_ptr<SelectDrum> drum = RestingDrum();
        EXPECT_GE(h.Now() - start, uint32_t(SelectDrum::kSweepMs));
        EXPECT_EQ(drum->GetFront(), 0);
        const GVector3 front = drum->GetPanels()[0]->GetPos();
        // Centred across the screen: (800 - 400) / 2 = 200. With the top at 222 the middle of the
        // panel is at 400, 372, where the pixel is read and where the last test clicks.
        EXPECT_EQ(front.x, 200.0f);
        EXPECT_EQ(front.y, 222.0f);
        GLibBasicButton* pick = drum->GetPickButton();
        EXPECT_TRUE(pick->IsEnabled());
        EXPECT_TRUE(pick->IsVisible());
        // The frame stands off by the corner of its hole, at 188, 210, so that the hole lies
        // exactly over the panel.
        EXPECT_EQ(pick->GetPos().x, 200.0f - kThumbHole.left);
        EXPECT_EQ(pick->GetPos().y, 222.0f - kThumbHole.top);
        // The front panel shows at full size and strength inside the frame.
        EXPECT_EQ(ScreenAt(400, 372), 0x000010u);
        app_->Quit(0);
    });
}

TEST_F(SelectTest, ADrumWithoutItsPicturesStillSweepsInAndRestsAndTheMissingLayerIsLogged) {
    PlayScreen(kFrameMs, [&] {
        ref_ptr<SelectDrum> drum = RestingDrum();
        // Without the %thumb rectangle there is no hole to allow for, and the frame takes the
        // panel's own corner instead of 188, 210.
        EXPECT_EQ(drum->GetPickButton()->GetPos().x, 200.0f);
        EXPECT_EQ(drum->GetPickButton()->GetPos().y, 222.0f);
        app_->Quit(0);
    });
    std::ifstream log(GetSystemLog().GetFileName());
    // The extra brackets round the first iterator keep the line from being read as the declaration
    // of a function.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no layer rectangle %thumb 0"), std::string::npos) << text;
}

TEST_F(SelectTest, TurnsGatherAndCancelWhileTheDrumTurns) {
    const struct {
        const char* what;
        std::vector<int32_t> turns;
        // Counted round the six panels from 0: one right gives 5, and five lefts also give 5. A
        // sixth left, if it were taken, would come full circle to 0.
        int32_t front;
    } cases[] = {
        {"one left brings the next panel", {+1}, 1},
        {"one right brings the last panel", {-1}, 5},
        {"five quick lefts move five panels", {+1, +1, +1, +1, +1}, 5},
        {"a sixth left in the same turn is ignored", {+1, +1, +1, +1, +1, +1}, 5},
        {"a left and a right cancel out", {+1, -1}, 0},
    };
    PlayScreen(kFrameMs, [&] {
        SelectPictures();
        for (const auto& c : cases) {
            ref_ptr<SelectDrum> drum = RestingDrum();
            // No frame runs between these calls, so they all fall into one turn.
            for (int32_t turn : c.turns) drum->Turn(turn);
            const uint32_t start = h.Now();
            Step();
            // The pick frame cannot be chosen while the drum turns.
            EXPECT_FALSE(drum->GetPickButton()->IsEnabled()) << c.what;
            // Presses the frame in spite of its being disabled; -1 means that nothing was picked.
            // It is released again so that it is not still on when the drum comes to rest.
            drum->GetPickButton()->SetOn(true);
            EXPECT_EQ(drum->GetPicked(), -1) << c.what;
            drum->GetPickButton()->SetOn(false);
            brovel_test::StepUntil(std::string(c.what) + ": the drum never came to rest",
                                   [&] { return drum->GetPhase() == SelectDrum::kResting; }, PumpFrame);
            // Holds for the left and right that cancel out too: the drum takes the full time of a
            // turn and ends where it began.
            EXPECT_GE(h.Now() - start, uint32_t(SelectDrum::kTurnMs)) << c.what;
            EXPECT_EQ(drum->GetFront(), c.front) << c.what;
            // Takes the drum from the root job, so that the next case has only its own there.
            ASSERT_EQ(drum->Detach(), kGOk);
        }
        app_->Quit(0);
    });
}

TEST_F(SelectTest, TheSelectScreenStoresThePickedPanelByMouseWheelOrKeys) {
    // Gives 60, 300 for the left arrow and 740, 300 for the right one.
    const auto centre = [](const GRect& r) { return GPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const GPoint left = centre(kLeftArrow), right = centre(kRightArrow), panel{400, 372};
    using Action = std::function<void(SelectTest&)>;
    // An action sends nothing when it is made; the frame hook calls it with the fixture when its
    // turn comes.
    const Action clickLeft = [&](SelectTest& t) { t.ClickAt(left.x, left.y); };
    const Action clickRight = [&](SelectTest& t) { t.ClickAt(right.x, right.y); };
    const Action clickPanel = [&](SelectTest& t) { t.ClickAt(panel.x, panel.y); };
    const auto key = [](uint8_t vk) { return Action([vk](SelectTest& t) { t.Key(vk); }); };
    const auto wheel = [](int32_t notches) { return Action([notches](SelectTest& t) { t.h.Wheel(notches, t.h.Now()); }); };
    const struct {
        const char* what;
        std::vector<Action> steps;
        // The index of the front panel when it is picked. Two rights give 6 - 2 = 4; in the last
        // row Enter on the left arrow brings 1, the wheel turned down makes it 2, and the frame is
        // then chosen with Enter.
        int32_t jump;
        bool stopsAutoPlay = false;
    } cases[] = {
        {"the front panel clicked at once", {clickPanel}, 0},
        {"P, then the front panel", {key('P'), clickPanel}, 0, true},
        {"the left arrow, then the panel", {clickLeft, clickPanel}, 1},
        {"the right arrow twice, then the panel", {clickRight, clickRight, clickPanel}, 4},
        {"the wheel turned down, then the panel", {wheel(-1), clickPanel}, 1},
        {"the wheel turned up, then the panel", {wheel(1), clickPanel}, 5},
        {"keys: down to the frame and Enter", {key(win::VK_DOWN), key(win::VK_RETURN)}, 0},
        {"keys: the left arrow pressed, then the frame", {key(win::VK_DOWN), key(win::VK_LEFT), key(win::VK_RETURN),
                                                          wheel(-1), key(win::VK_DOWN), key(win::VK_RETURN)}, 2},
    };
    PlayScreen(kFrameMs, [&] {
        SelectPictures();
        for (const auto& c : cases) {
            // No case expects -2, so a screen that closed without storing its choice is noticed.
            ASSERT_EQ(player->SetFlag("%jump%", -2), kGOk);
            // Auto-play runs into the choice; only P stops it.
            IGCDBDataLong* autoPlay = player->GetSystemCDB()->GetLongData("avg/auto_play/state");
            ASSERT_EQ(autoPlay->SetValue(1), kGOk);
            // Each step when the drum rests with its frame offered, a few frames after the
            // step before, so that its input has been taken.
            size_t next = 0;
            int32_t quiet = 0;
            bool requestsWhileOpen = false;
            // The message is made by a function so that it names the step reached by then. The
            // limit is 30000 / 20 = 1500 frames.
            const FrameLimit limit(
                [&] { return std::string(c.what) + ": the screen never closed after step " + std::to_string(next); },
                30000 / kFrameMs);
            EveryFrame(limit, [&] {
                // Asked for afresh each frame, because the drum belongs to the screen and is not
                // there before it opens or after it closes.
                const std::vector<SelectDrum*> drums = ChildrenOf<SelectDrum>(Root());
                const bool offered = !drums.empty() && drums[0]->GetPhase() == SelectDrum::kResting &&
                                     drums[0]->GetPickButton()->IsEnabled();
                // quiet counts only frames in which the frame is offered, so a step goes out on
                // the fifth of them. After the last step the hook just waits for the screen to
                // close, and c.steps is not read past its end.
                if (!offered || ++quiet < 5 || next == c.steps.size()) return;
                // Looked at just before each input, and one enabled moment is enough to fail the
                // case.
                requestsWhileOpen = requestsWhileOpen || player->AreRequestsEnabled();
                c.steps[next++](*this);
                quiet = 0;
            });
            EXPECT_TRUE(RunSelectScreen(*player));
            EXPECT_EQ(player->GetFlag("%jump%"), c.jump) << c.what;
            EXPECT_FALSE(requestsWhileOpen) << c.what;
            EXPECT_TRUE(player->AreRequestsEnabled()) << c.what;
            EXPECT_EQ(autoPlay->GetValue(), c.stopsAutoPlay ? 0 : 1) << c.what;
            ASSERT_EQ(autoPlay->SetValue(0), kGOk);
            // The hook refers to variables of this pass of the loop, so it must go before they do.
            EveryFrame(nullptr);
            // Buttons take the focus from a mouse that moves onto them.
            h.MoveMouse(0, 0);
            Step();
            EXPECT_TRUE(ChildrenOf<GLibSprite>(Root()).empty()) << c.what;
        }
        app_->Quit(0);
    });
}

}  // namespace
