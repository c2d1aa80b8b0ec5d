#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "imaging/ig_bg.h"
#include "scene/widgets/glib_basic_list_filter.h"
#include "scene/widgets/glib_basic_list_item.h"
#include "scene/widgets/glib_basic_slider.h"
#include "scene/widgets/glib_ui_button.h"
#include "scene/widgets/glib_ui_sprite.h"
#include "scene/widgets/list_grid.h"

// A scrolling grid of items. Each item has an id, a picture and an item sprite made from
// it (CreateItem); items are laid out left to right, top to bottom in cells of one size,
// in display order (the order of adding, or the filter's). The player moves a selection
// with the mouse or the keys, confirms an item with a click or the decide action, and in a
// reorderable list without filter moves items with Ctrl and the direction keys or by
// dragging them. Owners poll GetSelect and GetConfirm after the frame and clear a
// confirmation with SetConfirm(-1): a confirmed list ignores the mouse, keys and wheel.
//
// The list scrolls by its scroll position (the content point at its top-left corner),
// eased over the scroll animation time, and keeps the selected item inside a margin of
// its edges. The wheel scrolls by rows; scroll buttons and scroll bars that the owner
// places may be attached.
//
// Key navigation (on by default, off after SetFocusLinks(nullptr)): the direction keys
// move the selection inside the grid and, at an edge, the focus leaves the list by the
// list's own links. Page Up and Page Down move by the rows that fit, Home and End go to
// the first and last item. A list that holds the focus once without key navigation stays
// worked with the mouse only.
class GLibBasicList : public GLibUISprite {
public:
    // The cell size (null: 0 x 0) and the columns, at least 1.
    GLibBasicList(const GSize* cellSize, int32_t columns);
    ~GLibBasicList() override;

    void OnAttach() override;
    void Terminate() override;
    // The links the focus leaves the list by at the grid's edges; null turns key
    // navigation off (the record keeps its words).
    [[nodiscard]] GResult SetFocusLinks(const FocusLinks* links) override;
    // The selected item's tip, else the list's own, else null; the level is not used.
    const char* GetTip(int32_t level) override;
    // The list's own tip.
    [[nodiscard]] GResult SetTip(const char* text) override;
    void OnInput(int32_t flags, IGMouse* mouse, IGInput* input) override;

    // Items.
    [[nodiscard]] virtual GResult SetLayout(const GSize& cellSize, int32_t columns);
    [[nodiscard]] virtual GResult SetFilter(GLibBasicListFilter* filter);
    // Appends the item; an existing id only moves to the end.
    [[nodiscard]] virtual GResult AddItem(int32_t id, IGBg* picture);
    // Appends the item; an existing id keeps its place, takes the picture and has its
    // item sprite made anew.
    [[nodiscard]] virtual GResult SetItem(int32_t id, IGBg* picture);
    // To that display index (held to the count); a missing id does nothing.
    [[nodiscard]] virtual GResult MoveItem(int32_t id, uint32_t index);
    [[nodiscard]] virtual GResult RemoveItem(int32_t id);
    // The selection and the confirmation keep their ids, which name no item until an
    // item with that id is added again.
    [[nodiscard]] virtual GResult RemoveAll();
    // Items in the display order.
    virtual uint32_t GetCount();
    // The display index; the count when the id is not displayed.
    virtual uint32_t GetIndex(int32_t id);
    virtual IGBg* GetItemPicture(int32_t id);
    // -1 when the index is not below the count.
    virtual int32_t GetId(uint32_t index);
    virtual bool HasItem(int32_t id);
    // kGFail for a missing id.
    [[nodiscard]] virtual GResult SetItemEnable(int32_t id, bool enable);
    virtual bool IsItemEnabled(int32_t id);
    // False when no item is selected (confirmed); else true, with the id in out when given.
    virtual bool GetSelect(int32_t* out);
    virtual bool GetConfirm(int32_t* out);
    // A missing id (-1 included) selects (confirms) nothing.
    [[nodiscard]] virtual GResult SetSelect(int32_t id);
    [[nodiscard]] virtual GResult SetConfirm(int32_t id);
    [[nodiscard]] virtual GResult SetReorderable(bool reorderable);
    virtual bool IsReorderable();
    // Id -1 is the list's own tip; null stores an empty text. kGFail for a missing id.
    [[nodiscard]] virtual GResult SetItemTip(int32_t id, const char* text);
    // Id -1 gives the list's own tip; null for a missing id.
    virtual const char* GetItemTip(int32_t id);
    // Indices past the end are taken as the last; nothing happens in an empty list.
    [[nodiscard]] virtual GResult SwapItemsAt(uint32_t i, uint32_t j);
    // Nothing happens when either id is not displayed.
    [[nodiscard]] virtual GResult SwapItems(int32_t a, int32_t b);

    // Scrolling. Positions are held to the content: from 0 to the content size less the
    // list's size (0 when the content is smaller). An animated move eases out over the
    // scroll time unless the largest animated distance is set and exceeded on an axis.
    [[nodiscard]] virtual GResult ScrollBy(int32_t dx, int32_t dy, bool animate);
    [[nodiscard]] virtual GResult ScrollTo(const GPoint& point, bool animate);
    // Brings the item's centre to the list's centre; a missing id does nothing.
    [[nodiscard]] virtual GResult ScrollToItem(int32_t id, bool animate);
    // Milliseconds (negative taken as 0) and the largest animated distance (0: any).
    [[nodiscard]] virtual GResult SetScrollAnimation(int32_t time, int32_t largestDistance);
    virtual int32_t GetScrollTime() { return scrollTime_; }
    virtual int32_t GetScrollMaxDistance() { return maxDistance_; }
    // How far inside the edges the selected item is kept.
    [[nodiscard]] virtual GResult SetScrollMargin(int32_t margin);
    virtual int32_t GetScrollMargin() { return margin_; }
    [[nodiscard]] virtual GResult SetScrollAxes(bool horizontal, bool vertical);
    // Key navigation wraps at the grid's edges.
    [[nodiscard]] virtual GResult SetWrap(bool wrap);
    virtual bool GetWrap() { return wrap_; }
    // A scroll bar: the slider's range follows the content and its value the scroll
    // position; moving it scrolls. The list does not place it. It becomes mouse only.
    // kGFail for null.
    [[nodiscard]] virtual GResult SetScrollBar(GLibBasicSlider* slider, bool vertical);
    // A scroll button: each change of its on state scrolls by columns cells across and by
    // rows cells plus pages list heights down (negative values go back). Give it a mode
    // whose on state changes at every firing (toggle or momentary). It becomes mouse only.
    // kGFail for null.
    [[nodiscard]] virtual GResult SetScrollButtons(GLibUIButton* button, int32_t rows, int32_t pages, int32_t columns);
    [[nodiscard]] virtual GResult ClearScrollControls();
    // Rows the wheel scrolls by.
    [[nodiscard]] virtual GResult SetWheelStep(int32_t rows);
    virtual int32_t GetWheelStep() { return wheelStep_; }

    // Item sprites. CreateItem makes a BasicListDefaultParts of the cell size showing the
    // picture; derived lists make their own. The other two make one for an item with its
    // own picture: for its cell, and the image that follows the mouse while it is dragged.
    virtual ref_ptr<GLibBasicListItem> CreateItem(int32_t id, IGBg* picture, const GSize* cellSize);
    virtual ref_ptr<GLibSpriteParts> CreateItemParts(int32_t id, const GSize* cellSize);
    virtual ref_ptr<GLibSprite> CreateItemSprite(int32_t id, const GSize* cellSize);

    // Hooks, empty here.
    virtual void OnConfirm(int32_t /*id*/) {}
    // The selection moved (also to -1, none).
    virtual void OnSelectChange(int32_t /*id*/) {}
    // The player moved the selected item.
    virtual void OnItemMoved(int32_t /*id*/) {}
    // Decide or a click on a disabled item.
    virtual void OnConfirmDisabled(int32_t /*id*/) {}
    // Rebuilds the order through the filter, places the item sprites of the cells in view
    // (attached, clipped to the list) with their part states, detaches the others, and
    // scrolls a newly selected item into view.
    virtual void UpdateItemStates(bool disabled);

private:
    enum class Mode { kIdle, kPressed, kDragging };

    struct ItemRecord {
        int32_t id = 0;
        bool enabled = true;
        ref_ptr<IGBg> picture;
        ref_ptr<GLibSpriteParts> sprite;
        int32_t x = 0;  // the cell's top-left in content coordinates
        int32_t y = 0;
        std::string tip;
    };
    struct ScrollButton {
        ref_ptr<GLibUIButton> button;
        int32_t rows;
        int32_t pages;
        int32_t columns;
    };
    struct ScrollBar {
        ref_ptr<GLibBasicSlider> slider;
        bool vertical;
        bool changedBefore;  // its value changed in the previous frame
    };
    // The mouse in the list's coordinates and in content coordinates.
    struct Pointer {
        GPoint local;
        GPoint content;
    };

    ItemRecord* Find(int32_t id);
    // AddItem and SetItem: append, and with replace give an existing item the picture.
    void PutItem(int32_t id, IGBg* picture, bool replace);
    void RebuildFilteredOrder();
    // The order from ids (those that still exist), then every other item as it stood.
    void SetOrder(const std::vector<int32_t>& ids);
    std::vector<int32_t> OrderIds() const;
    int64_t ContentWidth() const;
    int64_t ContentHeight() const;
    // The display index of the cell under a content point; -1 off the items.
    int64_t IndexAt(const GPoint& content) const;
    // The selection's display index, or -1 when no displayed item is selected.
    int64_t SelectedIndex();
    // The selected item becomes confirmed, or reports that it is disabled.
    void ConfirmSelected();
    const char* ItemPartState(const ItemRecord& item, bool listDisabled, bool listFocused) const;

    // Input, by mode.
    void FollowIdleMouse(IGMouse* mouse, const Pointer& pointer);
    void FollowKeys(IGInput* input);
    void FollowPress(IGMouse* mouse, const Pointer& pointer);
    void FollowDrag(IGMouse* mouse, const Pointer& pointer);
    void BeginDrag(IGMouse* mouse);
    void EndPress();
    // Drops the dragged item: keep holds its new place, otherwise the order before the drag.
    void EndDrag(bool keep);

    // Scrolling.
    void KeepSelectionInView(const ItemRecord& item);
    void ServeWheel(int32_t flags, IGInput* input);
    void ServeScrollControls();
    void Animate();

    Mode mode_ = Mode::kIdle;
    std::string tip_;
    bool orderDirty_ = false;
    ref_ptr<GLibBasicListFilter> filter_;
    bool layoutDirty_ = false;
    int32_t lastFlags_ = 0;
    std::map<int32_t, ItemRecord> items_;
    std::vector<ItemRecord*> order_;
    int32_t columns_ = 1;
    GSize cell_;
    GPoint scroll_;
    GPoint target_;
    GPoint start_;
    int32_t scrollTime_ = 230;
    int32_t maxDistance_ = 0;
    int32_t margin_ = 20;
    int32_t wheelStep_ = 3;
    // State 1 while the scroll animation runs.
    GLibTimeCounter scrollWatch_;
    bool reorderable_ = false;
    bool wrap_ = false;
    int32_t confirmed_ = -1;
    int32_t selected_ = -1;
    int32_t lastSelected_ = -1;
    std::vector<ScrollButton> scrollButtons_;
    std::vector<ScrollBar> scrollBars_;
    GPoint pressPoint_;
    std::vector<int32_t> savedOrder_;
    ref_ptr<GLibSprite> drag_;
    bool hadFocus_ = false;
    bool keyNavigation_ = true;
    FocusLinks outerLinks_;
    bool scrollIntoView_ = true;
    bool scrollX_ = true;
    bool scrollY_ = true;
};
