/*
 * Runs the choice window in the application, with a menu node going in and the chosen id coming
 * out under "result/id" of the same node. A test builds the node with Menu, lets Open attach the
 * window and wait for its fade, sends clicks or keys, and reads the result after WaitDecided. The
 * item helpers read the window that Open made last, so they are of use only after it. The fade
 * test alone leaves the window out of the job tree and drives it by hand.
 */
#include "game/windows/avg_menu_window.h"

#include "foundation/mem_stream.h"
#include "game/windows/tesh_menu_parts.h"
#include "scenario/recording_director.h"
#include "windows_fixture.h"

namespace {

using namespace windows_test;

// A request procedure that runs the test's body while the player serves it.
class ProbeRequest : public GLibUnknown<GLibScRequestProc> {
public:
    explicit ProbeRequest(std::function<void()> body) : body_(std::move(body)) {}
    // Ignores its arguments and lets the story go on after the body has run.
    GLIB_SC_SEQ_RESULT Invoke(const char*, const char*, IGScPlayer*) override {
        body_();
        return GLIB_SC_SEQ_CONTINUE;
    }

private:
    // The body may hold references to a test's local variables, so it must not be invoked after
    // the test has left their scope.
    std::function<void()> body_;
};

struct Choice {
    // Serves both as the index into the order array and as the value reported when the item is
    // chosen.
    int32_t id;
    const char* text;  // UTF-8
    // 0 leaves the item out, 1 shows it, and 2 shows it disabled.
    int32_t show;
    bool isDefault;
};

class MenuWindowTest : public WindowsFixture {
protected:
    // A menu node as the player prepares it, the items in the given order.
    static ref_ptr<IGCDBNode> Menu(const std::vector<Choice>& choices) {
        ref_ptr<IGCDBNode> menu(new GLibCDBNode());
        IGCDBDataLongArray* order = menu->GetLongArrayData("menu_info/order");
        for (size_t i = 0; i < choices.size(); ++i) {
            const Choice& c = choices[i];
            // The array is indexed by id and holds the place, not the other way round: for the ids
            // 7, 3, 5, 9 the entries 7, 3, 5 and 9 become 0, 1, 2 and 3.
            EXPECT_EQ(order->SetAt(c.id, int32_t(i)), kGOk);
            const std::string item = "menu_item/" + std::to_string(c.id) + "/";
            EXPECT_EQ(menu->GetStringData((item + "text").c_str())->SetString(Sjis(c.text).c_str()), kGOk);
            EXPECT_EQ(menu->GetLongData((item + "show").c_str())->SetValue(c.show), kGOk);
            EXPECT_EQ(menu->GetLongData((item + "default").c_str())->SetValue(c.isDefault ? 1 : 0), kGOk);
        }
        return menu;
    }
    // Sets the menu, attaches the window and opens it, as the director does.
    void Open(IGCDBNode* menu) {
        window = ref_ptr<AVG_MenuWindow>(new AVG_MenuWindow(player.Get()));
        ASSERT_EQ(window->SetMenu(menu), kGOk);
        ASSERT_EQ(root()->AddChild(window.Get(), 110), kGOk);
        ASSERT_EQ(window->SetCommand("open"), kGOk);
        // The fade in takes 500 ms; the limit makes a window that never finishes fail the later
        // checks and not hang the test.
        const uint32_t until = Now() + 2000;
        while (window->IsBusy() && Now() < until) Step();
        // The items open to input in the next frame, and take the focus when composed so.
        Step(3);
    }
    void Close() {
        ASSERT_EQ(window->SetCommand("close"), kGOk);
        // The limit is longer than in Open because the fade out takes 1500 ms.
        const uint32_t until = Now() + 3000;
        while (window->IsBusy() && Now() < until) Step();
    }
    // Here and in the next helpers k is the place among the shown items, not the id, and must be
    // less than their number.
    TeshMenuParts* Parts(size_t k) {
        return static_cast<TeshMenuParts*>(window->GetItems()[k].button->GetParts());
    }
    GLibBasicButton* Button(size_t k) { return window->GetItems()[k].button.Get(); }
    // The centre of an item on the screen.
    GPoint Centre(size_t k) {
        // The button's own position is taken as its place on the screen, with no parent's added.
        const GVector3 pos = Button(k)->GetPos();
        const GSize size = Button(k)->GetSize();
        return {int32_t(pos.x) + size.width / 2, int32_t(pos.y) + size.height / 2};
    }
    bool WaitDecided() {
        // Gives the decision up to a second to arrive, then reports how it stands, so that the
        // caller's assertion fails if none came.
        const uint32_t until = Now() + 1000;
        while (!window->IsDecided() && Now() < until) Step();
        return window->IsDecided();
    }

    ref_ptr<AVG_MenuWindow> window;
};

TEST_F(MenuWindowTest, ShownItemsStackInTheMiddleAndTheirNumbersFollowTheirPlaces) {
    Play([&] {
        ref_ptr<IGCDBNode> menu = Menu({{7, "灯台へ行く", 1, false},
                                        {3, "隠れた道", 0, false},
                                        {5, "港へ行く", 1, false},
                                        {9, "帰る", 2, false}});
        Open(menu.Get());
        ASSERT_EQ(window->GetItems().size(), 3u);
        const int32_t ids[] = {7, 5, 9};
        // The shown items lie 60 pixels apart around 210, the place a single item gets: 210 - 60,
        // 210 and 210 + 60. The hidden one leaves no gap.
        const int32_t ys[] = {150, 210, 270};
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(window->GetItems()[k].id, ids[k]);
            EXPECT_EQ(Button(k)->GetSize().width, kChoicePlate.width);
            EXPECT_EQ(Button(k)->GetPos().x, 150);
            EXPECT_EQ(Button(k)->GetPos().y, ys[k]);
            EXPECT_EQ(Button(k)->GetAlpha(), 255);
            const GRect number = SourceRect(Parts(k)->GetNumber()->GetImageSprite());
            // The number counts shown items, so id 9 takes number 3 although it is fourth in the
            // order.
            EXPECT_EQ(number.left, kNumberPlate * int32_t(k + 1));
        }
        // The disabled item shows its cell and cannot be chosen.
        EXPECT_EQ(Parts(2)->GetPlateCell(), TeshMenuParts::kDisabled);
        EXPECT_EQ(Parts(0)->GetPlateCell(), TeshMenuParts::kOff);
        ClickAt(Centre(2).x, Centre(2).y);
        // Time for a wrongly accepted click to show itself, as a decision need not come in the
        // same frame.
        StepFor(100);
        EXPECT_FALSE(window->IsDecided());
    });
}

TEST_F(MenuWindowTest, OneItemSitsAboveTheCentreLine) {
    Play([&] {
        ref_ptr<IGCDBNode> menu = Menu({{1, "はい", 1, false}});
        Open(menu.Get());
        ASSERT_EQ(window->GetItems().size(), 1u);
        EXPECT_EQ(Button(0)->GetPos().y, 210);
    });
}

TEST_F(MenuWindowTest, ALongTextWidensThePlateByItsExcess) {
    Play([&] {
        // 30 characters of 16 pixels: 480, 80 past the least width of 400.
        ref_ptr<IGCDBNode> menu = Menu({{1, "ああああああああああああああああああああああああああああああ", 1, false}});
        Open(menu.Get());
        EXPECT_EQ(Button(0)->GetSize().width, kChoicePlate.width + 80);
        // The plate stays centred on 400, so the 80 extra pixels spread as 40 to each side.
        EXPECT_EQ(Button(0)->GetPos().x, 400 - (kChoicePlate.width + 80) / 2);
    });
}

TEST_F(MenuWindowTest, ATextIsShownAsWrittenNeverAsAFormat) {
    Play([&] {
        ref_ptr<IGCDBNode> menu = Menu({{1, "50%s%d%n", 1, false}});
        Open(menu.Get());
        // The text has eight characters and must give eight glyphs; if it were used as a format,
        // the specifiers would be replaced and the count would change.
        EXPECT_EQ(Parts(0)->GetText()->GetGlyphs().size(), 8u);
    });
}

TEST_F(MenuWindowTest, FadesInAndOutByTheClock) {
    // Each row gives its command again, so the time counts from there. The fade is not linear:
    // half-way in, the alpha is 255 x 3/4 = 191.25, cut to 191, and half-way out it is 255 / 4 =
    // 63.75, cut to 63.
    const struct {
        const char* command;
        int32_t elapsed;
        uint8_t alpha;
        bool visible;
        bool busy;
    } cases[] = {
        {"open", 0, 0, true, true},      {"open", 250, 191, true, true}, {"open", 499, 254, true, true},
        {"open", 500, 255, true, false}, {"close", 0, 255, true, true},  {"close", 750, 63, true, true},
        {"close", 1500, 0, false, false},
    };
    Play([&] {
        ref_ptr<IGCDBNode> menu = Menu({{1, "はい", 1, false}, {2, "いいえ", 1, false}});
        // This window is not added to the root job and no frame is stepped, so only the Animate
        // calls below move its clock.
        window = ref_ptr<AVG_MenuWindow>(new AVG_MenuWindow(player.Get()));
        ASSERT_EQ(window->SetMenu(menu.Get()), kGOk);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << " at " << c.elapsed);
            ASSERT_EQ(window->SetCommand(c.command), kGOk);
            window->Animate(c.elapsed);
            EXPECT_EQ(Button(0)->GetAlpha(), c.alpha);
            EXPECT_EQ(Button(1)->IsVisible(), c.visible);
            EXPECT_EQ(window->IsBusy(), c.busy);
            // Holds for the rows that end a fade too: the lock goes only with the next Animate,
            // once no command is left.
            EXPECT_TRUE(Button(0)->IsInputLocked());
        }
        window->Animate(0);  // idle: open to input
        EXPECT_FALSE(Button(0)->IsInputLocked());
    });
}

TEST_F(MenuWindowTest, KeysMoveFromTheDefaultItemAndDecide) {
    Play([&] {
        ref_ptr<IGCDBNode> menu = Menu({{4, "一", 1, false}, {6, "二", 1, true}, {8, "三", 1, true}});
        Open(menu.Get());
        // Items 6 and 8 are both marked as default; the one placed first gets the focus.
        EXPECT_TRUE(Button(1)->HasFocus());  // the first default item
        EXPECT_EQ(Parts(1)->GetPlateCell(), TeshMenuParts::kOffFocus);
        Tap(win::VK_DOWN);
        EXPECT_TRUE(Button(2)->HasFocus());
        EXPECT_FALSE(window->IsDecided());
        Tap(win::VK_RETURN);
        ASSERT_TRUE(WaitDecided());
        // The result is the item's id, 8, and not its place, 2.
        EXPECT_EQ(FindCDBLong(menu.Get(), "result/id"), 8);
        Close();
        EXPECT_FALSE(Button(2)->IsVisible());
        // Closing must leave the result in the node, since the caller may read it only after the
        // window has faded out.
        EXPECT_EQ(FindCDBLong(menu.Get(), "result/id"), 8);
    });
}

TEST_F(MenuWindowTest, AClickDecides) {
    Play([&] {
        ref_ptr<IGCDBNode> menu = Menu({{4, "一", 1, false}, {6, "二", 1, false}});
        Open(menu.Get());
        EXPECT_FALSE(Button(0)->HasFocus());  // no default item
        ClickAt(Centre(1).x, Centre(1).y);
        ASSERT_TRUE(WaitDecided());
        EXPECT_EQ(FindCDBLong(menu.Get(), "result/id"), 6);
    });
}

TEST_F(MenuWindowTest, ItemsIgnoreInputWhileThePlayerServesARequest) {
    Play([&] {
        ref_ptr<IGCDBNode> menu = Menu({{1, "はい", 1, true}, {2, "いいえ", 1, false}});
        Open(menu.Get());
        ASSERT_TRUE(Button(0)->HasFocus());
        EXPECT_FALSE(Button(0)->IsInputLocked());

        // A one-page story whose page serves a request, as the system menu is opened over
        // a choice; the key pressed meanwhile is the system menu's.
        const std::string sheet = "%line%,%seq%,%text%\r\n1,@start,\r\n2,,page\r\n";
        ref_ptr<GLibMemStream> stream(new GLibMemStream());
        stream->Write(sheet.data(), uint32_t(sheet.size()));
        // Back to the start, so that the player reads the sheet from its first byte.
        stream->Seek(0);
        ASSERT_EQ(player->AppendFile(stream.Get(), "s"), kGOk);
        bool lockedMeanwhile = false;
        // The first item has the focus, so this Enter would choose it if the items were not
        // locked. The lock is noted here because it holds only while the request is being served.
        ref_ptr<ProbeRequest> probe(new ProbeRequest([&] {
            Tap(win::VK_RETURN);
            lockedMeanwhile = Button(0)->IsInputLocked();
        }));
        ASSERT_EQ(player->RegisterRequestProc("system", probe.Get()), kGOk);
        ASSERT_EQ(player->PostRequest("system", ""), kGOk);
        ref_ptr<RecordingDirector> director(new RecordingDirector());
        // Serves the posted request from within the page and then ends the run, so that Run
        // returns after this single page.
        director->onShowPage = [&](RecordingDirector&) {
            player->DispatchRequest();
            return GLIB_SC_SEQ_EXIT;
        };
        ASSERT_EQ(player->Restart("start"), kGOk);
        ASSERT_EQ(player->Run(director.Get()), kGOk);
        // The flag starts as false, so this also proves that the request reached the probe.
        EXPECT_TRUE(lockedMeanwhile);
        StepFor(100);
        EXPECT_FALSE(window->IsDecided());
        // Once the run is over the items take input again, and the Enter pressed meanwhile has not
        // been kept for them.
        EXPECT_FALSE(Button(0)->IsInputLocked());
    });
}

TEST_F(MenuWindowTest, NoOrderBuildsNothingAndNeverDecides) {
    Play([&] {
        ref_ptr<IGCDBNode> menu(new GLibCDBNode());
        Open(menu.Get());
        EXPECT_TRUE(window->GetItems().empty());
        StepFor(100);
        EXPECT_FALSE(window->IsDecided());
        // A null menu is accepted as well and leaves the window without items.
        ASSERT_EQ(window->SetMenu(nullptr), kGOk);
        EXPECT_TRUE(window->GetItems().empty());
    });
}

TEST_F(MenuWindowTest, MissingPicturesGiveItemsWithoutPlates) {
    Play(
        [&] {
            ref_ptr<IGCDBNode> menu = Menu({{1, "はい", 1, true}, {2, "いいえ", 1, false}});
            Open(menu.Get());
            ASSERT_EQ(window->GetItems().size(), 2u);
            // Without its picture the number sprite is null, so code that uses it has to check;
            // the item itself can still be focused and chosen.
            EXPECT_EQ(Parts(0)->GetNumber(), nullptr);
            Tap(win::VK_RETURN);
            ASSERT_TRUE(WaitDecided());
            EXPECT_EQ(FindCDBLong(menu.Get(), "result/id"), 1);
        },
        false);
    EXPECT_FALSE(h.boxes.empty());  // the missing pictures were reported
}

}  // namespace
