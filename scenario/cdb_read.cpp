/*
 * Looks up an item by path and turns a null node, a missing item or a null string pointer into the
 * empty text or 0.
 */
#include "scenario/cdb_read.h"

#include "foundation/cdb_data.h"

std::string FindCDBString(IGCDBNode* node, const char* path) {
    if (!node) return {};
    IGCDBData* data = node->FindData(path);
    if (!data || data->GetType() != kCDBString) return {};
    const char* text = static_cast<IGCDBDataString*>(data)->GetString();
    return text ? text : "";
}

int32_t FindCDBLong(IGCDBNode* node, const char* path) {
    if (!node) return 0;
    IGCDBDataLong* item = IGCDBNode::FindLongData(node, path);
    return item ? item->GetValue() : 0;
}
