#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ref_ptr.h"
#include "ui/lists/avg_list.h"
#include "imaging/ig_bg.h"
#include "scenario/ig_sc_player.h"
#include "screens/save/avg_save_data_enum_job.h"
#include "screens/save/avg_save_data_info.h"

// One page of the save and load screen: two columns of save slots over the page's saves,
// each slot appearing as its save is read. Items are keyed by the entry's place, so a key
// always names an entry of this list.
class AVGSaveDataList : public AvgList {
public:
    static constexpr int32_t kSlotsPerPage = 8;

    // Every save of that kind ("history", "autosave"), newest first.
    AVGSaveDataList(IGScPlayer* player, const char* kind);
    // The numbered slots of page `page`: one per file name, numbered page * kSlotsPerPage + 1 on.
    AVGSaveDataList(IGScPlayer* player, const std::vector<std::string>& fileNames, int32_t page);

    // In save mode every slot can be chosen; in load mode only slots with a readable save.
    void SetSaveMode(bool saveMode) { saveMode_ = saveMode; }

    // Moves the items that the global "saveload/data_index" lists to the end, in its order.
    void RestoreOrder();
    // Selects and shows the save written last, once it has been read.
    void SelectNewest();
    // The entry of the selected (confirmed) item; null without one.
    AVGSaveDataInfo* GetSelectedEntry();
    AVGSaveDataInfo* GetConfirmedEntry();

    ref_ptr<GLibBasicListItem> CreateItem(int32_t id, IGBg* picture, const GSize* cellSize) override;
    void Process() override;

private:
    void SetUp();
    // Turns the entries read so far into items, and rereads and rebuilds those saved anew.
    void Refresh();
    AVGSaveDataInfo* EntryOf(bool confirmed);

    IGScPlayer* player_;
    ref_ptr<IGBg> itemPicture_;
    bool saveMode_ = true;
    ref_ptr<AVGSaveDataEnumJob> job_;
    int32_t itemCount_ = 0;
};
