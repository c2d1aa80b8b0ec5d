#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_button.h"
#include "screens/config/avg_config_page.h"
#include "screens/config/config_grid.h"

// The configuration screen: the window picture with its page tabs and the Default, OK and
// Cancel buttons, showing one page at a time. Run keeps a copy of the configuration on
// entry; OK keeps the changes and saves them, Cancel (Escape, the right button) puts the
// copy back, and so does leaving by the quit exception.
class AvgConfig {
public:
    explicit AvgConfig(IGScPlayer* player);
    virtual ~AvgConfig();

    void SetGrid(const ConfigGrid& grid);
    const ConfigGrid& GetGrid() const { return grid_; }
    // The page's index (the first free one); the tab may be null.
    int32_t AddPage(AvgConfigPage* page, GLibUIButton* tab);
    void Layout(int32_t pageWidth, int32_t pageHeight);
    // Runs the screen from that page until it is left; an index without a page returns at
    // once.
    void Run(int32_t pageIndex);

    AvgConfigPage* GetPage(int32_t index);
    GLibBasicButton* GetDefaultButton() { return default_.Get(); }
    GLibBasicButton* GetOkButton() { return ok_.Get(); }
    GLibBasicButton* GetCancelButton() { return cancel_.Get(); }
    GLibSpriteBg* GetScreen() { return screen_.Get(); }

private:
    enum class Leave { kStay, kKeep, kRestore };

    // Shows the wanted page with a short cross-fade.
    void SwitchTo(int32_t wanted);
    // One frame of the idle screen: what the buttons, the keys and the tabs ask for.
    Leave Poll(int32_t* wanted);
    void RunLoop(int32_t start);

    IGScPlayer* player_;
    std::map<int32_t, std::pair<ref_ptr<GLibUIButton>, ref_ptr<AvgConfigPage>>> pages_;
    ConfigGrid grid_;
    ref_ptr<GLibSpriteBg> screen_;
    ref_ptr<GLibBasicButton> default_;
    ref_ptr<GLibBasicButton> ok_;
    ref_ptr<GLibBasicButton> cancel_;
    int32_t current_ = -1;
};
