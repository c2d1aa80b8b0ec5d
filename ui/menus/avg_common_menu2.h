#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "ui/menus/avg_common_menu.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_list.h"
#include "scene/widgets/glib_basic_list_item.h"
#include "scene/widgets/glib_basic_slider.h"

// The scrolling form of the pop-up menu: a fixed number of rows of a list, with a
// vertical slider beside them when the choices do not fit. The list's items draw the
// cursor; there is no blinking.
class AvgCommonMenu2 : public AvgCommonMenu {
public:
    // The list keys its items by their place in the menu, never by the caller's ids.
    class MenuList : public GLibBasicList {
    public:
        MenuList() : GLibBasicList(nullptr, 1) {}
        ref_ptr<GLibBasicListItem> CreateItem(int32_t index, IGBg* picture, const GSize* cellSize) override;
    };

    // One row: the text image on the cursor picture, which shows while the row is
    // focused, selected or confirmed.
    class MenuListItem : public GLibBasicListItem {
    public:
        MenuListItem();
        void SetPicture(IGBg* picture) override;
        void Process() override;

    private:
        ref_ptr<GLibSpriteBg> text_;
        int32_t textX_ = 0;
        ref_ptr<GLibSpriteBg> cursor_;
    };

    // The slider's bar reaches this far above and below the list.
    static constexpr int32_t kSliderOverhang = 20;

    explicit AvgCommonMenu2(int32_t rows) : rows_(rows) {}

    void SetSelected(int32_t id) override;
    void Layout() override;
    MenuList* GetList() { return list_.Get(); }
    // Present only when the choices do not fit.
    GLibBasicSlider* GetSlider() { return slider_.Get(); }

protected:
    void OnIdleFrame() override;
    // The list's items draw the cursor.
    void FollowItems() override {}

private:
    void MakeSlider(int32_t visibleHeight);

    int32_t rows_;
    ref_ptr<MenuList> list_;
    ref_ptr<GLibBasicSlider> slider_;
};
