// The configuration screen's sliders on their own, bound to keys of a configuration node.
#include "ui/parts/interface_picture.h"
#include "ui/parts/pattern_button.h"
#include "screens/config/avg_cfg_slider2.h"
#include "tests/screens/config_screen_fixture.h"

namespace config_screen_test {
namespace {

constexpr const char* kKey = "/config/volume/se";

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

}  // namespace
}  // namespace config_screen_test
