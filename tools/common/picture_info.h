#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"

// Writes the two branches of a picture's information node that the screens read: the
// pattern strip ("PgxInfo") and the numbered entries of named layers ("LayerInfo").

// "PgxInfo/width", "PgxInfo/height" and "PgxInfo/num".
void SetPatternCells(IGCDBNode* root, int32_t width, int32_t height, int32_t count);

// Appends the layer's next entry ("LayerInfo/NAME/<n>", n counting from 0) with its
// "rect" (left, top, right, bottom) and "option". The name must be a valid key name.
void AddLayerEntry(IGCDBNode* root, const std::string& name, const int32_t rect[4], const std::string& option);
