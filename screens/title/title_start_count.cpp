/*
 * Keeps the start count in one item of the player's global data, looked up afresh on each call.
 * When the player, its global data or the item is missing, a read gives 0 and a write does
 * nothing.
 */
#include "screens/title/title_start_count.h"

#include "foundation/cdb_data.h"
#include "scenario/ig_sc_player.h"

namespace {
constexpr char kCountItem[] = "Brovel/Kidou";

IGCDBDataLong* CountItem(IGScPlayer* player) {
    IGCDBNode* global = player ? player->GetGlobalCDB() : nullptr;
    return global ? global->GetLongData(kCountItem) : nullptr;
}
}  // namespace

int32_t ReadTitleStartCount(IGScPlayer* player) {
    IGCDBDataLong* item = CountItem(player);
    return item ? item->GetValue() : 0;
}

void WriteTitleStartCount(IGScPlayer* player, int32_t count) {
    if (IGCDBDataLong* item = CountItem(player)) (void)item->SetValue(count);  // infallible
}
