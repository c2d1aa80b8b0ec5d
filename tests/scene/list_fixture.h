#pragma once
// A list that records what it makes and reports, for the list tests.
#include <map>
#include <string>
#include <vector>

#include "scene/widgets/glib_basic_button.h"
#include "scene/widgets/glib_basic_list.h"
#include "widget_fixture.h"

namespace widget_test {

class RecordingList : public GLibBasicList {
public:
    RecordingList(const GSize& cell, int32_t columns) : GLibBasicList(&cell, columns), cell(cell), columns(columns) {}

    ref_ptr<GLibBasicListItem> CreateItem(int32_t id, IGBg* picture, const GSize* cell) override {
        ref_ptr<GLibBasicListItem> item = GLibBasicList::CreateItem(id, picture, cell);
        (makingDrag_ ? drags : made)[id] = item;
        ++makes[id];
        return item;
    }
    ref_ptr<GLibSprite> CreateItemSprite(int32_t id, const GSize* cell) override {
        makingDrag_ = true;
        ref_ptr<GLibSprite> sprite = GLibBasicList::CreateItemSprite(id, cell);
        makingDrag_ = false;
        return sprite;
    }
    void OnConfirm(int32_t id) override { Log("confirm", id); }
    void OnSelectChange(int32_t id) override { Log("select", id); }
    void OnItemMoved(int32_t id) override { Log("moved", id); }
    void OnConfirmDisabled(int32_t id) override { Log("disabled", id); }

    // The part state the item's sprite was last given.
    std::string State(int32_t id) {
        std::string names;
        GLibSpriteParts* item = made.at(id).Get();
        for (int32_t i = 0; i < item->GetStateCount(); ++i) names += std::string(i ? "|" : "") + item->GetStateName(i);
        return names;
    }
    std::vector<int32_t> Order() {
        std::vector<int32_t> ids;
        for (uint32_t i = 0; i < GetCount(); ++i) ids.push_back(GetId(i));
        return ids;
    }
    // The scroll position as the last layout placed the items: a shown item's cell less
    // its place.
    GPoint Placed() {
        for (uint32_t i = 0; i < GetCount(); ++i) {
            GLibSprite* item = made.at(GetId(i)).Get();
            if (!item->IsVisible()) continue;
            const GVector3 pos = item->GetPos();
            return {int32_t(i % columns) * cell.width - int32_t(pos.x), int32_t(i / columns) * cell.height - int32_t(pos.y)};
        }
        return {-1, -1};
    }
    void Log(const char* what, int32_t id) { log.push_back(std::string(what) + " " + std::to_string(id)); }

    const GSize cell;
    const int32_t columns;
    std::map<int32_t, ref_ptr<GLibBasicListItem>> made;
    std::map<int32_t, ref_ptr<GLibBasicListItem>> drags;
    std::map<int32_t, int> makes;
    std::vector<std::string> log;

private:
    bool makingDrag_ = false;
};

// A list at (100, 100) of cells 30 x 20 in three columns, with white 10 x 10 pictures.
class ListTest : public WidgetTest {
public:
    static constexpr GSize kCell{30, 20};

    ref_ptr<RecordingList> MakeList(int32_t items, int32_t width = 90, int32_t height = 60) {
        ref_ptr<RecordingList> list = Attach(new RecordingList(kCell, 3), 100, 100);
        list->SetSize(width, height);
        for (int32_t id = 0; id < items; ++id) EXPECT_EQ(list->AddItem(id, picture.Get()), kGOk);
        return list;
    }
    // The screen point in the middle of a display index's cell, with the list unscrolled.
    static GPoint CellCentre(int32_t index) {
        return {100 + index % 3 * kCell.width + kCell.width / 2, 100 + index / 3 * kCell.height + kCell.height / 2};
    }
    void MoveToCell(int32_t index) {
        const GPoint p = CellCentre(index);
        MoveTo(p.x, p.y);
    }

    ref_ptr<IGBg> picture = Solid(10, 10, 0xFFFFFF);
};

}  // namespace widget_test
