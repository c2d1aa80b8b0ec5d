#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "ui/parts/pattern_button.h"
#include "imaging/ig_bg.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/widgets/glib_basic_button.h"
#include "scene/widgets/glib_basic_slider.h"
#include "screens/save/avg_save_data_list.h"

// One page of the save and load screen: its button, its slot list and, on the history
// and automatic pages of the load screen, the list's scroll bar and buttons.
struct SaveLoadPage {
    // Pages 0-4 hold the numbered slots, 5 the history saves and 6 the automatic saves.
    static constexpr int32_t kNumberedPages = 5;
    static constexpr int32_t kLoadPages = 7;
    static constexpr int32_t kSlotsPerPage = AVGSaveDataList::kSlotsPerPage;

    ref_ptr<PatternButton> button;
    ref_ptr<AVGSaveDataList> list;
    ref_ptr<GLibBasicSlider> scrollBar;
    ref_ptr<GLibBasicButton> scrollUp;
    ref_ptr<GLibBasicButton> scrollDown;

    // Builds page `page` under the screen's background as the screen picture places it,
    // everything but the button hidden; save mode lets every slot be chosen.
    SaveLoadPage(GLibSprite* background, IGBg* screenPicture, int32_t page, bool saveMode, IGScPlayer* player);

    // Shows or hides the list and its scroll controls; a shown page's button stays on and
    // locked, so that it cannot be pressed again, and its list is reordered and selects
    // its newest save.
    void Show(bool shown);
};
