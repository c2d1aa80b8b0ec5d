// The configuration screen's sliders and lists on their own, bound to keys of a
// configuration node.
#include <functional>
#include <string>

#include "platform/virtual_keys.h"
#include "ui/parts/interface_picture.h"
#include "ui/parts/pattern_button.h"
#include "screens/config/avg_cfg_slider2.h"
#include "tests/screens/config_screen_fixture.h"

namespace config_screen_test {
namespace {

constexpr const char* kKey = "/config/volume/se";
constexpr const char* kListKey = "/config/screen/text_speed";

class ConfigPartsTest : public ConfigScreenTest {
public:
    ConfigPartsTest() : root(new GLibCDBNode()) {}

    // A volume slider with a sample button, bound to the key, placed on the screen.
    ref_ptr<AvgCfgSlider2> MakeSlider() {
        PrepareConfigPictures();
        ref_ptr<IGBg> buttons = LoadInterfacePicture("pic/parts/common/cmn_buttons.pgx");
        ref_ptr<GLibBasicButton> sample(new PatternButton(buttons.Get(), 6, kButtonMomentary, true));
        ref_ptr<AvgCfgSlider2> slider(new AvgCfgSlider2(sample.Get(), "se"));
        slider->GetSlider()->SetRangeX(-10, 0, 1);
        slider->BindKey(root.Get(), kKey);
        slider->SetButtonPos(260, 0);
        slider->SetPos(100, 200);
        EXPECT_EQ(Root()->AddChild(slider.Get(), 10), kGOk);
        Step(2);
        return slider;
    }

    // A list of three speeds ("normal" the default) on a page of the screen's size, bound
    // while the key holds the value.
    ref_ptr<AvgConfigPage> MakeListPage(const char* bound = "normal") {
        PrepareConfigPictures();
        EXPECT_EQ(root->GetStringData(kListKey)->SetString(bound), kGOk);
        ref_ptr<AvgConfigPage> page(new AvgConfigPage(root.Get(), {0, {270, 32}, 13, {300, 28}, 15, {240, 0}}));
        page->SetGrid(ConfigGrid{29, 14, 22, 32});
        const int32_t list = page->AddList(kListKey, "speed");
        page->AddListItem(list, "fast", "high", false);
        page->AddListItem(list, "normal", "normal", true);
        page->AddListItem(list, "slow", "low", false);
        page->SetSize(638, 448);
        page->SetPos(80, 76);
        page->LayoutParts();
        EXPECT_EQ(Root()->AddChild(page.Get(), 10), kGOk);
        Step(2);
        return page;
    }

    ref_ptr<IGCDBNode> root;
};

TEST_F(ConfigPartsTest, ASliderFollowsItsKeyAndLeavesAValueOutsideItsRangeAlone) {
    Play([&] {
        ref_ptr<AvgCfgSlider2> slider = MakeSlider();
        const struct {
            int32_t key, shown;
        } cases[] = {{-5, -5}, {-10, -10}, {7, 0}, {-30, -10}, {0, 0}};
        for (const auto& c : cases) {
            ASSERT_EQ(root->GetLongData(kKey)->SetValue(c.key), kGOk);
            Step();
            EXPECT_EQ(slider->GetSlider()->GetIntValueX(), c.shown) << c.key;
            EXPECT_EQ(Number(root.Get(), kKey), c.key);
        }
        ASSERT_EQ(slider->Detach(), kGOk);
    });
}

TEST_F(ConfigPartsTest, ASampleSliderReportsItsChangeOnlyWhenItsButtonIsPressed) {
    Play([&] {
        ref_ptr<AvgCfgSlider2> slider = MakeSlider();
        int reports = 0;
        EveryFrame([&] { reports += !slider->GetChangedName().empty(); });
        // A click on the left end of the bar moves the thumb there and writes the key.
        const GLibDrawState* bar = slider->GetSlider()->GetWorld();
        ClickAt(int32_t(bar->x) + 1, CentreOf(slider->GetSlider()).y);
        Step(10);
        EXPECT_EQ(Number(root.Get(), kKey), -10);
        EXPECT_EQ(reports, 0);
        const GPoint button = CentreOf(slider->GetSampleButton());
        ClickAt(button.x, button.y);
        Step(10);
        EXPECT_EQ(reports, 1);
        ASSERT_EQ(slider->Detach(), kGOk);
    });
}

// The drop-down vanishes in the frame after the menu has its answer, at full opacity,
// with the choice already in the key; a cancel writes nothing, so the key keeps what it
// held when the menu opened, even where that is not the value the list was bound with.
TEST_F(ConfigPartsTest, ADropDownClosesAtOnceOnAChoiceOrACancel) {
    const struct {
        const char* how;
        std::function<void(ConfigPartsTest&, AvgCommonMenu&)> answer;
        const char* written;
    } cases[] = {
        {"picked by the program", [](ConfigPartsTest&, AvgCommonMenu& menu) { menu.SetSelected(0); }, "high"},
        {"a click on a choice",
         [](ConfigPartsTest& t, AvgCommonMenu& menu) {
             const GPoint at = CentreOf(ChildrenOf<GLibBasicButton>(&menu).front());
             t.ClickAt(at.x, at.y);
         },
         "high"},
        {"Escape", [](ConfigPartsTest& t, AvgCommonMenu&) { t.Key(win::VK_ESCAPE); }, "low"},
        {"the right button",
         [](ConfigPartsTest& t, AvgCommonMenu& menu) {
             const GPoint at = CentreOf(&menu);
             t.ClickAt(at.x, at.y, platform::InputEvent::kRight);
         },
         "low"},
        {"a click outside", [](ConfigPartsTest& t, AvgCommonMenu&) { t.ClickAt(5, 5); }, "low"},
    };
    Play([&] {
        ref_ptr<AvgConfigPage> page = MakeListPage();
        auto* list = dynamic_cast<AvgCfgList*>(page->GetPart(0));
        ASSERT_NE(list, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.how);
            // Changed by someone else after the list was bound.
            ASSERT_EQ(root->GetStringData(kListKey)->SetString("low"), kGOk);
            list->GetButton()->Trigger();
            for (int i = 0; i < 60 && list->GetDropDown() != AvgCfgList::kOpen; ++i) Step();
            ASSERT_EQ(list->GetDropDown(), AvgCfgList::kOpen);
            ref_ptr<AvgCommonMenu> menu(list->GetMenu());
            int frame = 0, answered = -1, gone = -1, reports = 0;
            uint8_t lastAlpha = menu->GetAlpha();
            std::string keyWhenGone;
            EveryFrame([&] {
                ++frame;
                reports += !list->GetChangedName().empty();
                if (answered < 0 && (menu->IsCancelled() || menu->GetSelected() != AvgCommonMenu::kNone))
                    answered = frame;
                if (gone >= 0) return;
                if (menu->HasParent()) {
                    lastAlpha = menu->GetAlpha();
                } else {
                    gone = frame;
                    keyWhenGone = Text(root.Get(), kListKey);
                }
            });
            c.answer(*this, *menu);
            Step(20);
            ASSERT_GE(answered, 0);
            EXPECT_GE(gone, answered);
            EXPECT_LE(gone - answered, 1);
            EXPECT_EQ(lastAlpha, 255);
            EXPECT_EQ(keyWhenGone, c.written);
            EXPECT_EQ(reports, 1);
            EXPECT_EQ(list->GetDropDown(), AvgCfgList::kClosed);
            EXPECT_EQ(list->GetMenu(), nullptr);
        }
        ASSERT_EQ(page->Detach(), kGOk);
    });
}

// Revert writes back what the key held when the part was bound, whatever wrote it since.
TEST_F(ConfigPartsTest, RevertWritesBackTheValueOfTheBinding) {
    Play([&] {
        ref_ptr<AvgConfigPage> page = MakeListPage("low");
        AvgCfgParts* list = page->GetPart(0);
        ASSERT_EQ(root->GetLongData(kKey)->SetValue(-2), kGOk);
        ref_ptr<AvgCfgSlider2> slider = MakeSlider();
        slider->SetDefaultValue(-5);
        list->SetDefault();
        slider->SetDefault();
        Step();
        ASSERT_EQ(Text(root.Get(), kListKey), "normal");
        ASSERT_EQ(Number(root.Get(), kKey), -5);
        list->Revert();
        slider->Revert();
        EXPECT_EQ(Text(root.Get(), kListKey), "low");
        EXPECT_EQ(Number(root.Get(), kKey), -2);
        // The parts follow the written keys as they follow any other change.
        Step();
        EXPECT_EQ(dynamic_cast<AvgCfgList*>(list)->GetCurrentIndex(), 2);
        EXPECT_EQ(slider->GetSlider()->GetIntValueX(), -2);
        ASSERT_EQ(slider->Detach(), kGOk);
        ASSERT_EQ(page->Detach(), kGOk);
    });
}

}  // namespace
}  // namespace config_screen_test
