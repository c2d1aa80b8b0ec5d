// The list's items, display order, layout and item states.
#include "scene/widgets/glib_basic_list.h"

#include <algorithm>

#include "imaging/clamp_int32.h"

namespace {

// Room set aside for the order up front to spare reallocation; it is no limit, and longer lists
// simply grow.
constexpr size_t kReservedOrder = 1024;

}  // namespace

// The qualified call hands the base class this list's own link record; the override would only
// copy into that record and set keyNavigation_.
GLibBasicList::GLibBasicList(const GSize* cellSize, int32_t columns)
    : columns_(std::max(columns, 1)), cell_(cellSize ? *cellSize : GSize{0, 0}) {
    order_.reserve(kReservedOrder);
    (void)GLibUISprite::SetFocusLinks(&outerLinks_);  // infallible
}

GLibBasicList::~GLibBasicList() = default;

GLibBasicList::ItemRecord* GLibBasicList::Find(int32_t id) {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

GResult GLibBasicList::SetFocusLinks(const FocusLinks* links) {
    keyNavigation_ = links != nullptr;
    if (links) outerLinks_ = *links;
    return kGOk;
}

const char* GLibBasicList::GetTip(int32_t) {
    // RemoveAll can leave selected_ naming no item; Find then gives null and the list's own tip is
    // used. The returned text belongs to the stored string, so it lasts only until that tip
    // changes or its item is removed.
    const ItemRecord* item = Find(selected_);
    if (item && !item->tip.empty()) return item->tip.c_str();
    return tip_.empty() ? nullptr : tip_.c_str();
}

GResult GLibBasicList::SetTip(const char* text) {
    tip_ = text ? text : "";
    return kGOk;
}

GResult GLibBasicList::SetLayout(const GSize& cellSize, int32_t columns) {
    cell_ = cellSize;
    // ContentHeight and UpdateItemStates divide by the columns, so 0 must not get in.
    columns_ = std::max(columns, 1);
    layoutDirty_ = true;
    return kGOk;
}

GResult GLibBasicList::SetFilter(GLibBasicListFilter* filter) {
    if (filter) {
        filter_ = ref_ptr<GLibBasicListFilter>(filter);
        // The order is rebuilt at the next UpdateItemStates; until then counts and indices follow
        // the old one.
        orderDirty_ = true;
    } else if (filter_) {
        filter_.Release();
        // Every item again, in ascending id order.
        order_.clear();
        for (auto& [id, record] : items_) order_.push_back(&record);
    }
    layoutDirty_ = true;
    return kGOk;
}

void GLibBasicList::PutItem(int32_t id, IGBg* picture, bool replace) {
    ItemRecord* record = Find(id);
    if (!record) {
        // order_ points into items_. A std::map leaves its other nodes in place on insertion and
        // erasure, so a pointer stays good until its own record is erased.
        record = &items_[id];
        record->id = id;
        record->picture = ref_ptr<IGBg>(picture);
        order_.push_back(record);
    } else if (!replace) {
        // Taken out first so that the record stands in the order once.
        std::erase(order_, record);
        order_.push_back(record);
    } else {
        record->picture = ref_ptr<IGBg>(picture);
        // Made anew from the new picture at the next layout.
        if (record->sprite && record->sprite->HasParent()) (void)record->sprite->Detach();  // infallible
        record->sprite.Release();
    }
    // Without a filter the dirty order is ignored and the order of adding stands.
    layoutDirty_ = orderDirty_ = true;
}

GResult GLibBasicList::AddItem(int32_t id, IGBg* picture) {
    PutItem(id, picture, false);
    return kGOk;
}

GResult GLibBasicList::SetItem(int32_t id, IGBg* picture) {
    PutItem(id, picture, true);
    return kGOk;
}

GResult GLibBasicList::MoveItem(int32_t id, uint32_t index) {
    ItemRecord* record = Find(id);
    if (!record) return kGOk;
    // The index counts the list without the item: moving A to 2 in A B C D gives B C A D. An index
    // above the remaining count appends.
    std::erase(order_, record);
    order_.insert(order_.begin() + std::min<size_t>(index, order_.size()), record);
    layoutDirty_ = true;
    return kGOk;
}

GResult GLibBasicList::RemoveItem(int32_t id) {
    ItemRecord* record = Find(id);
    if (!record) return kGOk;
    // The pointer has to leave order_ before items_.erase destroys the record it names.
    std::erase(order_, record);
    if (record->sprite && record->sprite->HasParent()) (void)record->sprite->Detach();  // infallible
    if (selected_ == id) selected_ = -1;
    if (confirmed_ == id) confirmed_ = -1;
    items_.erase(id);
    layoutDirty_ = orderDirty_ = true;
    return kGOk;
}

GResult GLibBasicList::RemoveAll() {
    for (auto& [id, record] : items_) {
        if (record.sprite && record.sprite->HasParent()) (void)record.sprite->Detach();  // infallible
    }
    order_.clear();
    items_.clear();
    layoutDirty_ = true;
    return kGOk;
}

uint32_t GLibBasicList::GetCount() { return uint32_t(order_.size()); }

uint32_t GLibBasicList::GetIndex(int32_t id) {
    const auto it = std::find_if(order_.begin(), order_.end(), [id](const ItemRecord* r) { return r->id == id; });
    // A miss stops at end(), whose distance is the count; SelectedIndex and SwapItems test for
    // that value.
    return uint32_t(it - order_.begin());
}

IGBg* GLibBasicList::GetItemPicture(int32_t id) {
    const ItemRecord* record = Find(id);
    return record ? record->picture.Get() : nullptr;
}

int32_t GLibBasicList::GetId(uint32_t index) { return index < order_.size() ? order_[index]->id : -1; }

bool GLibBasicList::HasItem(int32_t id) { return Find(id) != nullptr; }

GResult GLibBasicList::SetItemEnable(int32_t id, bool enable) {
    ItemRecord* record = Find(id);
    if (!record) return kGFail;
    record->enabled = enable;
    layoutDirty_ = true;
    return kGOk;
}

bool GLibBasicList::IsItemEnabled(int32_t id) {
    const ItemRecord* record = Find(id);
    return record && record->enabled;
}

bool GLibBasicList::GetSelect(int32_t* out) {
    if (!HasItem(selected_)) return false;
    if (out) *out = selected_;
    return true;
}

bool GLibBasicList::GetConfirm(int32_t* out) {
    if (!HasItem(confirmed_)) return false;
    if (out) *out = confirmed_;
    return true;
}

GResult GLibBasicList::SetSelect(int32_t id) {
    selected_ = HasItem(id) ? id : -1;
    layoutDirty_ = true;
    return kGOk;
}

GResult GLibBasicList::SetConfirm(int32_t id) {
    confirmed_ = HasItem(id) ? id : -1;
    layoutDirty_ = true;
    return kGOk;
}

GResult GLibBasicList::SetReorderable(bool reorderable) {
    reorderable_ = reorderable;
    return kGOk;
}

bool GLibBasicList::IsReorderable() { return reorderable_; }

GResult GLibBasicList::SetItemTip(int32_t id, const char* text) {
    if (id == -1) return SetTip(text);
    ItemRecord* record = Find(id);
    if (!record) return kGFail;
    record->tip = text ? text : "";
    return kGOk;
}

const char* GLibBasicList::GetItemTip(int32_t id) {
    // An unset tip is an empty text here, whereas GetTip turns it into null.
    if (id == -1) return tip_.c_str();
    const ItemRecord* record = Find(id);
    return record ? record->tip.c_str() : nullptr;
}

GResult GLibBasicList::SwapItemsAt(uint32_t i, uint32_t j) {
    // On an empty order size() - 1 would wrap round to the largest size_t.
    if (order_.empty()) return kGOk;
    const size_t last = order_.size() - 1;
    std::swap(order_[std::min<size_t>(i, last)], order_[std::min<size_t>(j, last)]);
    layoutDirty_ = true;
    return kGOk;
}

GResult GLibBasicList::SwapItems(int32_t a, int32_t b) {
    const uint32_t i = GetIndex(a), j = GetIndex(b);
    if (i >= GetCount() || j >= GetCount()) return kGOk;
    return SwapItemsAt(i, j);
}

std::vector<int32_t> GLibBasicList::OrderIds() const {
    std::vector<int32_t> ids;
    ids.reserve(order_.size());
    for (const ItemRecord* record : order_) ids.push_back(record->id);
    return ids;
}

void GLibBasicList::SetOrder(const std::vector<int32_t>& ids) {
    std::vector<ItemRecord*> order;
    order.reserve(std::max(order_.size(), kReservedOrder));
    // Given the order 1 2 3 4 and ids 3, 9, 1 with no item 9, the result is 3 1 2 4. An id must
    // not occur twice in ids, as its record would then be listed twice.
    for (int32_t id : ids) {
        if (ItemRecord* record = Find(id)) order.push_back(record);
    }
    for (ItemRecord* record : order_) {
        if (std::find(order.begin(), order.end(), record) == order.end()) order.push_back(record);
    }
    order_.swap(order);
    layoutDirty_ = true;
}

// Needs filter_ to be set; UpdateItemStates checks that before the call. The map is walked by
// ascending id and the sort is stable, so items the filter ranks equal stay in id order.
void GLibBasicList::RebuildFilteredOrder() {
    order_.clear();
    for (auto& [id, record] : items_) {
        if (!filter_->Exclude(id)) {
            order_.push_back(&record);
        } else if (record.sprite) {
            // UpdateItemStates places just the ordered items, so the sprite of an excluded one has
            // to be hidden here.
            record.sprite->SetVisible(false);
        }
    }
    GLibBasicListFilter* filter = filter_.Get();
    std::stable_sort(order_.begin(), order_.end(),
                     [filter](const ItemRecord* a, const ItemRecord* b) { return filter->Less(a->id, b->id); });
    orderDirty_ = false;
}

// Widened first because columns times cell width can exceed 32 bits.
int64_t GLibBasicList::ContentWidth() const { return int64_t(columns_) * cell_.width; }

int64_t GLibBasicList::ContentHeight() const {
    // Rounds up so that a partly filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows, and no items give 0.
    const int64_t rows = (int64_t(order_.size()) + columns_ - 1) / columns_;
    return rows * cell_.height;
}

int64_t GLibBasicList::IndexAt(const GPoint& content) const {
    if (content.x < 0 || content.y < 0 || content.x >= ContentWidth() || content.y >= ContentHeight()) return -1;
    // Inside the content both cell sizes are above 0.
    const int64_t k = int64_t(content.y / cell_.height) * columns_ + content.x / cell_.width;
    // The last row may end in empty cells: with 5 items, index 5 is inside the content but on no
    // item.
    return k < int64_t(order_.size()) ? k : -1;
}

int64_t GLibBasicList::SelectedIndex() {
    const uint32_t index = GetIndex(selected_);
    return index < GetCount() ? int64_t(index) : -1;
}

const char* GLibBasicList::ItemPartState(const ItemRecord& item, bool listDisabled, bool listFocused) const {
    const bool selected = item.id == selected_, confirmed = item.id == confirmed_;
    // The order of the tests is the priority: a disabled item shows no confirmation, a disabled
    // list still does, and confirmed outranks selected.
    if (!item.enabled) return selected ? "disable|select" : "disable";
    if (listDisabled) return confirmed ? "confirm|disable" : selected ? "disable|select" : "disable";
    if (confirmed) return listFocused ? "focus|confirm" : "confirm";
    if (selected) return listFocused ? "focus|select" : "select";
    return "";
}

void GLibBasicList::UpdateItemStates(bool disabled) {
    // Has to come before the loop, which derives each cell from the item's position in order_.
    if (filter_ && orderDirty_) RebuildFilteredOrder();
    const GSize size = GetSize();
    const bool focused = HasFocus();
    const GRect clip{0, 0, size.width, size.height};
    ItemRecord* selected = nullptr;
    for (size_t i = 0; i < order_.size(); ++i) {
        ItemRecord& record = *order_[i];
        // Made on first need, so an item whose sprite was released by SetItem gets a new one here,
        // in view or not.
        if (!record.sprite) record.sprite = CreateItemParts(record.id, &cell_);
        // Index 7 in 3 columns of 100 by 50 cells is column 1, row 2, which gives (100, 100).
        record.x = ClampToInt32(int64_t(i) % columns_ * cell_.width);
        record.y = ClampToInt32(int64_t(i) / columns_ * cell_.height);
        if (record.id == selected_) selected = &record;
        GLibSpriteParts* sprite = record.sprite.Get();
        // An item without a sprite still has its cell set and can be the selection scrolled to; it
        // just shows nothing.
        if (!sprite) continue;
        // The comparisons are strict, so a cell that merely touches an edge is out of view: with
        // scroll_.y at 100, a cell reaching from 50 to 100 is detached.
        const bool inView = int64_t(record.x) + cell_.width > scroll_.x && record.x < int64_t(scroll_.x) + size.width &&
                            int64_t(record.y) + cell_.height > scroll_.y && record.y < int64_t(scroll_.y) + size.height;
        if (inView) {
            (void)AddChild(sprite, 0);  // infallible
            sprite->SetVisible(true);
            sprite->SetClipRect(&clip);
            sprite->SetPos(float(int64_t(record.x) - scroll_.x), float(int64_t(record.y) - scroll_.y));
            (void)sprite->SetState(ItemPartState(record, disabled, focused));  // infallible
        } else {
            if (sprite->HasParent()) (void)sprite->Detach();  // infallible
            sprite->SetVisible(false);
        }
    }
    // Runs after the loop because it needs the item's fresh cell position. The comparison with
    // lastSelected_ limits it to a new selection or an explicit request; otherwise each update
    // would pull back a view that was scrolled away from the selected item.
    if (selected && (selected_ != lastSelected_ || scrollIntoView_)) KeepSelectionInView(*selected);
    lastSelected_ = selected_;
    scrollIntoView_ = false;
}

ref_ptr<GLibBasicListItem> GLibBasicList::CreateItem(int32_t, IGBg* picture, const GSize* cellSize) {
    ref_ptr<GLibBasicListItem> item(new BasicListDefaultParts);
    if (cellSize) item->SetSize(cellSize->width, cellSize->height);
    item->SetPicture(picture);
    return item;
}

ref_ptr<GLibSpriteParts> GLibBasicList::CreateItemParts(int32_t id, const GSize* cellSize) {
    const ItemRecord* record = Find(id);
    // CreateItem is virtual, so a list that overrides it changes the cell's sprite and, through
    // CreateItemSprite, the dragged image too. An id with no item gets a null picture.
    return CreateItem(id, record ? record->picture.Get() : nullptr, cellSize);
}

ref_ptr<GLibSprite> GLibBasicList::CreateItemSprite(int32_t id, const GSize* cellSize) {
    return CreateItemParts(id, cellSize);
}
