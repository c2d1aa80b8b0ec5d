#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "ui/numbers/number_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_slider.h"
#include "scene/widgets/glib_ui_button.h"
#include "screens/gallery/memory_thumb_list.h"
#include "screens/gallery/memory_window.h"

// The layout that the gallery's picture and scene windows share: a grid of thumbnails four
// by four cells in the menu picture's "%list" area, a vertical scroll bar with two
// buttons, and the completion percentage beside its picture.
class MemoryGridWindow : public MemoryWindow {
public:
    // The item the player confirmed; false when none is. The confirmation lasts one pass
    // of the gallery's loop: the window drops it in the next frame.
    bool GetConfirmed(int32_t* id) { return list_ && list_->GetConfirm(id); }
    MemoryThumbList* GetList() { return list_.Get(); }
    int32_t GetPercent() const { return percent_; }

protected:
    // Idle only keeps a confirmation made while a command runs, to be dropped when idle.
    explicit MemoryGridWindow(bool dropConfirmationWhenIdleOnly) : idleOnly_(dropConfirmationWhenIdleOnly) {}

    // The grid and its scroll controls, as children of the window.
    void BuildGrid();
    // The percentage of the items done and the completion picture.
    void ShowCompletion(uint32_t done, uint32_t total);

    void OnIdle() override;
    void AfterAnimate() override;

private:
    void DropConfirmation();

    bool idleOnly_;
    ref_ptr<MemoryThumbList> list_;
    ref_ptr<GLibBasicSlider> scrollBar_;
    ref_ptr<GLibUIButton> upButton_;
    ref_ptr<GLibUIButton> downButton_;
    ref_ptr<NumberSprite> percentage_;
    ref_ptr<GLibSpriteBg> completion_;
    int32_t percent_ = 0;
};
