#pragma once
// The opening and the title on the demo game's pictures and sounds, with a scenario player
// for the counts they read and write.
#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "scenario/ig_sc_player.h"
#include "scenario/scenario_streams.h"
#include "tests/game/demo_app_fixture.h"

namespace title_test {

using demo_app::App;

class TitleTest : public demo_app::DemoAppTest {
protected:
    // Runs the body with the game's folders set and a player made, with the story's sheets
    // open when asked.
    void PlayWithPlayer(const std::function<void(App&)>& body, bool openSheets = false) {
        Play([&](App& app) {
            for (const char* group : {"pic", "voice", "music", "se"})
                SetStreamFolder(group, (std::string(group) + ".g2").c_str());
            SetStreamFolder("parts", "pic.g2/parts/");
            ref_ptr<IGCDBNode> settings(new GLibCDBNode());
            ASSERT_EQ(CreateInstance(kClassGLibScenario, player), kGOk);
            ASSERT_EQ(player->Init(settings.Get(), openSheets), kGOk);
            body(app);
            ASSERT_EQ(player->Uninit(), kGOk);
        });
    }
    IGCDBDataLong* GlobalLong(const char* path) { return player->GetGlobalCDB()->GetLongData(path); }

    // The presented frame's pixel, without its alpha.
    uint32_t PixelAt(int32_t x, int32_t y) { return h.platform.windows.lastPresenter->At(x, y) & 0xFFFFFF; }

    ref_ptr<IGScPlayer> player;
};

}  // namespace title_test
