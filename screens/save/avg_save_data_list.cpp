/*
 * Turns the entries its job has read into list items. Each Process call runs Refresh, which adds
 * the entries that have no item yet and rereads those marked dirty. An item's id is its entry's
 * index, so CreateItem and EntryOf find the entry through the job. Because items follow the
 * loading, RestoreOrder and SelectNewest reach only what has been read when they are called.
 */
#include "screens/save/avg_save_data_list.h"

#include "foundation/cdb_data.h"
#include "ui/parts/interface_picture.h"
#include "imaging/glib_bg_info.h"
#include "scenario/save_folder.h"
#include "screens/save/avg_save_data_sprite.h"

namespace {

constexpr const char* kItemPicture = "pic/parts/save/data.pgx";
constexpr const char* kScreenPicture = "pic/parts/save/save.pgx";
constexpr int32_t kColumns = 2;
// A slot leaves this much of its cell free to the right and below.
constexpr int32_t kCellGapX = 8;
constexpr int32_t kCellGapY = 3;

std::vector<AVGSaveDataInfo> NumberedEntries(const std::vector<std::string>& fileNames, int32_t page) {
    std::vector<AVGSaveDataInfo> entries;
    for (const std::string& name : fileNames) {
        AVGSaveDataInfo entry;
        entry.path = name;
        // The size is taken before the push, so it counts the earlier entries: page 2 with eight
        // names gives slots 17 to 24.
        entry.number = page * AVGSaveDataList::kSlotsPerPage + int32_t(entries.size()) + 1;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

AVGSaveDataList::AVGSaveDataList(IGScPlayer* player, const char* kind)
    : AvgList(nullptr, 1), player_(player), job_(new AVGSaveDataEnumJob(player, kind)) {
    SetUp();
}

AVGSaveDataList::AVGSaveDataList(IGScPlayer* player, const std::vector<std::string>& fileNames, int32_t page)
    : AvgList(nullptr, 1), player_(player), job_(new AVGSaveDataEnumJob(player, NumberedEntries(fileNames, page))) {
    SetUp();
}

void AVGSaveDataList::SetUp() {
    itemPicture_ = LoadInterfacePicture(kItemPicture);
    GRect grid;
    ref_ptr<IGBg> screen = LoadInterfacePicture(kScreenPicture);
    // Without the screen picture or its %grid layer, the list is only as large as the slot
    // picture.
    if (!screen || GFailed(GetBgLayerRect(screen.Get(), "%grid", 0, &grid))) grid = PictureRect(itemPicture_.Get());
    (void)SetLayout(GSize{grid.Width(), grid.Height()}, kColumns);  // infallible
    (void)SetSelectParts(nullptr, nullptr, nullptr);  // infallible
    (void)AddChild(job_.Get(), 0);  // infallible
    Refresh();
}

void AVGSaveDataList::Refresh() {
    std::vector<AVGSaveDataInfo>& entries = job_->Entries();
    for (int32_t i = 0; i < job_->GetLoadedCount(); ++i) {
        AVGSaveDataInfo& entry = entries[size_t(i)];
        // Loaded entries below itemCount_ already have their items: with itemCount_ 3 and 5
        // loaded, entries 3 and 4 are built and 0 to 2 are left alone unless dirty. The enabled
        // state is set only when an entry gets past this line, so SetSaveMode has to come before
        // the first Process to reach every slot.
        if (i < itemCount_ && !entry.dirty) continue;
        if (entry.dirty) {
            job_->LoadEntryInfo(i);
            entry.dirty = false;
        }
        (void)SetItem(entry.index, nullptr);  // infallible
        (void)SetItemEnable(entry.index, saveMode_ || entry.valid);  // infallible
        if (i >= itemCount_) ++itemCount_;
    }
}

void AVGSaveDataList::Process() {
    AvgList::Process();
    Refresh();
}

ref_ptr<GLibBasicListItem> AVGSaveDataList::CreateItem(int32_t id, IGBg*, const GSize* cellSize) {
    const AVGSaveDataInfo* entry = job_->Entry(id);
    if (!entry) return {};
    ref_ptr<GLibBasicListItem> item(new AVGSaveDataSprite(itemPicture_.Get(), *entry));
    // A cell of 400 by 100 gives a slot of 392 by 97.
    if (cellSize) item->SetSize(cellSize->width - kCellGapX, cellSize->height - kCellGapY);
    return item;
}

void AVGSaveDataList::RestoreOrder() {
    IGCDBNode* global = player_ ? player_->GetGlobalCDB() : nullptr;
    IGCDBData* data = global ? global->FindData("saveload/data_index") : nullptr;
    if (!data || data->GetType() != kCDBLongArray) return;
    auto* order = static_cast<IGCDBDataLongArray*>(data);
    for (uint32_t i = 0; i < order->GetCount(); ++i) {
        const int32_t id = order->GetAt(int32_t(i));
        if (HasItem(id)) (void)AddItem(id, nullptr);  // infallible
    }
}

void AVGSaveDataList::SelectNewest() {
    const int32_t newest = job_->GetNewestIndex();
    // The newest index is 0 for an empty list too, and an entry has no item until it is read; both
    // cases end here.
    if (!HasItem(newest)) return;
    (void)SetSelect(newest);  // infallible
    (void)ScrollToItem(newest, true);  // infallible
}

AVGSaveDataInfo* AVGSaveDataList::EntryOf(bool confirmed) {
    int32_t id = -1;
    if (!(confirmed ? GetConfirm(&id) : GetSelect(&id))) return nullptr;
    return job_->Entry(id);
}

AVGSaveDataInfo* AVGSaveDataList::GetSelectedEntry() { return EntryOf(false); }

AVGSaveDataInfo* AVGSaveDataList::GetConfirmedEntry() { return EntryOf(true); }
