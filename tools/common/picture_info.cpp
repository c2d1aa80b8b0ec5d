/*
 * Stores picture facts as values under fixed key paths of a node tree.
 */
#include "tools/common/picture_info.h"

// Setting the cells again replaces the three values, whereas AddLayerEntry adds an entry on each
// call.
void SetPatternCells(IGCDBNode* root, int32_t width, int32_t height, int32_t count) {
    (void)root->GetLongData("PgxInfo/width")->SetValue(width);  // infallible
    (void)root->GetLongData("PgxInfo/height")->SetValue(height);  // infallible
    (void)root->GetLongData("PgxInfo/num")->SetValue(count);  // infallible
}

void AddLayerEntry(IGCDBNode* root, const std::string& name, const int32_t rect[4], const std::string& option) {
    IGCDBNode* layer = root->GetOrCreateNode("LayerInfo")->GetOrCreateNode(name.c_str());
    // Takes the lowest free number: after "0" and "1" comes "2", but with only "0" and "2" present
    // it is "1".
    int32_t index = 0;
    while (layer->FindChild(std::to_string(index).c_str())) ++index;
    IGCDBNode* entry = layer->CreateChild(std::to_string(index).c_str());
    IGCDBDataLongArray* stored = entry->GetLongArrayData("rect");
    for (int32_t i = 0; i < 4; ++i) (void)stored->SetAt(rect[i], i);  // infallible
    (void)entry->GetStringData("option")->SetString(option.c_str());  // infallible
}
