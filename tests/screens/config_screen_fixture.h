#pragma once
// The configuration screen in the headless application: its pictures (with the layer
// rectangles of the demo game's), a player whose global data lives in the test's folder,
// and a script of steps that the frame probe runs one after another inside the screen's
// own frame loop.
#include <functional>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/cdb_node.h"
#include "ui/dialogs/avg_common_yes_no.h"
#include "ui/text_presets.h"
#include "scenario/glib_scenario.h"
#include "scene/transitions/scene_fades.h"
#include "screens/config/avg_cfg_list.h"
#include "screens/config/avg_cfg_slider.h"
#include "screens/config/avg_config_page.h"
#include "tests/game/game_ui_fixture.h"

namespace config_screen_test {

using game_ui_test::PictureRecipe;

inline const std::vector<PictureRecipe>& ConfigPictures() {
    static const std::vector<PictureRecipe> pictures = {
        {"pic/parts/config/cfg_window.pgx", 800, 600, 0xFF102040,
         {{"%cancel", {660, 540, 780, 580}},
          {"%default", {20, 540, 140, 580}},
          {"%ok", {520, 540, 640, 580}},
          {"%page", {80, 20, 200, 60}},
          {"%page", {220, 20, 340, 60}},
          {"%page", {360, 20, 480, 60}},
          {"%text", {80, 76, 718, 524}}}},
        {"parts/config/cfg_pagebtn.pgx", 360, 40, 0xFF405080,
         {{"%parts", {0, 0, 120, 40}}, {"%parts", {120, 0, 240, 40}}, {"%parts", {240, 0, 360, 40}}}},
        {"pic/parts/config/cfg_slider_bar.pgx", 480, 16, 0xFF2080FF, {{"%sld_area", {0, 0, 240, 16}}}, 2},
        {"parts/config/cfg_slider_base.pgx", 240, 16, 0xFF303030, {{"%parts", {0, 0, 240, 16}}}},
        {"parts/config/cfg_pick.pgx", 60, 16, 0xFFE0E0E0, {{"%parts", {0, 0, 60, 16}}}, 5},
        // The glyph pictures of the text styles.
        {"parts/gaiji/heart12.pgx", 12, 12, 0xFFFF6080, {}},
        {"parts/gaiji/heart16.pgx", 16, 16, 0xFFFF6080, {}},
        {"parts/config/cfg_textbtn.pgx", 360, 24, 0xFF506070,
         {{"%parts", {0, 0, 360, 24}}, {"%zoom", {10, 0, 50, 24}}}, 6},
    };
    return pictures;
}

// Steps run in order, one a frame, each until it answers true.
class Script {
public:
    using Step = std::function<bool()>;
    Script& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    void Run() {
        if (next_ < steps_.size() && steps_[next_]()) ++next_;
    }
    bool Done() const { return next_ == steps_.size(); }
    size_t Next() const { return next_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

class ConfigScreenTest : public game_ui_test::GameUiTest {
public:
    // A player (of that class) over the test folder's global save file; the configuration
    // gets its defaults. The classes come first: the services the player finds now are kept
    // for good.
    template <class Player = GLibScenario>
    static ref_ptr<GLibScenario> MakePlayer() {
        RegisterBrovelClasses(GetInterfaceMng());
        ref_ptr<IGCDBNode> system(new GLibCDBNode());
        EXPECT_EQ(system->GetStringData("app/name")->SetString("brovel test"), kGOk);
        EXPECT_EQ(system->GetStringData("global_savedata/filename")->SetString("global.sav"), kGOk);
        ref_ptr<GLibScenario> player(new Player());
        EXPECT_EQ(player->Init(system.Get(), false), kGOk);
        return player;
    }

    // The screen's pictures, and the text styles that start-up registers.
    void PrepareConfigPictures() {
        for (const PictureRecipe& recipe : ConfigPictures()) PutPicture(recipe.name, Picture(recipe).Get());
        ASSERT_EQ(RegisterTextPresets(), kGOk);
    }

    // The screen's window sprite while it is shown.
    GLibSpriteBg* Screen() {
        for (GLibSpriteBg* sprite : ChildrenOf<GLibSpriteBg>(Root()))
            if (sprite->GetKey() == 1000) return sprite;
        return nullptr;
    }
    template <class Page = AvgConfigPage>
    Page* ShownPage() {
        GLibSpriteBg* screen = Screen();
        return screen ? FindChild<Page>(screen) : nullptr;
    }
    // Default, OK, Cancel, then the three tabs.
    std::vector<GLibBasicButton*> Buttons() {
        GLibSpriteBg* screen = Screen();
        return screen ? ChildrenOf<GLibBasicButton>(screen) : std::vector<GLibBasicButton*>{};
    }
    // The page is shown and the screen is still.
    template <class Page = AvgConfigPage>
    bool Settled() {
        return ShownPage<Page>() && !IsSceneFading();
    }
    // The part of the page's row: a row is its caption, then its list or slider.
    template <class Part>
    Part* RowPart(int row) {
        AvgConfigPage* page = ShownPage();
        return page ? dynamic_cast<Part*>(page->GetPart(size_t(row) * 2 + 1)) : nullptr;
    }
    // Clicks a point on the screen once.
    Script::Step Click(std::function<GPoint()> where) {
        return [this, where] {
            const GPoint at = where();
            ClickAt(at.x, at.y);
            return true;
        };
    }
    // Opens the row's drop-down and picks the choice.
    void Choose(Script& script, int row, int32_t choice) {
        script.Then(Click([this, row] { return CentreOf(RowPart<AvgCfgList>(row)); }))
            .Then([this, row, choice] {
                AvgCfgList* list = RowPart<AvgCfgList>(row);
                if (list->GetDropDown() != AvgCfgList::kOpen) return false;
                list->GetMenu()->SetSelected(choice);
                return true;
            })
            .Then([this, row] { return RowPart<AvgCfgList>(row)->GetDropDown() == AvgCfgList::kClosed; });
    }
    // Clicks the row's slider at its left end: its lowest value.
    void SlideToMinimum(Script& script, int row) {
        script.Then(Click([this, row] {
            GLibSprite* slider = RowPart<AvgCfgSlider>(row)->GetSlider();
            return GPoint{int32_t(slider->GetWorld()->x) + 1, CentreOf(slider).y};
        }));
    }

    // A yes/no question has begun to open.
    Script::Step WaitQuestion() {
        return [this] {
            AvgCommonYesNo* dialog = FindChild<AvgCommonYesNo>(Root());
            return dialog && dialog->GetCommand() == "open";
        };
    }
    // Answers the opened yes/no question once it waits, with the keys: No holds the focus first.
    Script::Step Answer(bool yes) {
        return [this, yes] {
            AvgCommonYesNo* dialog = FindChild<AvgCommonYesNo>(Root());
            if (!dialog || !dialog->GetCommand().empty() || dialog->GetAnswer() != AvgCommonYesNo::kUndecided)
                return false;
            uint32_t at = h.Now();
            if (yes) {
                h.Key(win::VK_LEFT, true, at);
                h.Key(win::VK_LEFT, false, at += 20);
                at += 20;
            }
            h.Key(win::VK_RETURN, true, at);
            h.Key(win::VK_RETURN, false, at + 20);
            return true;
        };
    }

    static std::string Text(IGCDBNode* global, const char* key) {
        auto* data = dynamic_cast<IGCDBDataString*>(global->FindData(key));
        return data && data->GetString() ? data->GetString() : "";
    }
    static int32_t Number(IGCDBNode* global, const char* key) {
        auto* data = dynamic_cast<IGCDBDataLong*>(global->FindData(key));
        return data ? data->GetValue() : 0;
    }
};

}  // namespace config_screen_test
