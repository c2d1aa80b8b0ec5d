#pragma once
#include <string>

#include "scenario/ig_sc_player.h"
#include "screens/config/avg_config_page.h"

// The screen and text page: a change of the font, its size or the window's opacity
// restyles a running game's message window at once.
class AvgConfigPage_Screen : public AvgConfigPage {
public:
    AvgConfigPage_Screen(IGScPlayer* player, const Layout& layout)
        : AvgConfigPage(player ? player->GetGlobalCDB() : nullptr, layout), player_(player) {}

    std::string CheckChanges(bool* anyOpen) override;
    void ResetToDefaults() override;

private:
    // Only while a game runs with the game's message window.
    void RestyleTextWindow();

    IGScPlayer* player_;
};
