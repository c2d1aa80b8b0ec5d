#pragma once
#include <string>

#include "foundation/cdb_node.h"

// The information text that "brovel-pgx make --info" turns into a picture's information
// node. One statement a line; blank lines and lines starting with '#' are skipped; fields
// are separated by blanks or tabs:
//
//   cell WIDTH HEIGHT COUNT
//       the pattern strip: "PgxInfo/width", "PgxInfo/height" and "PgxInfo/num"
//   layer NAME LEFT TOP RIGHT BOTTOM [OPTION...]
//       the next entry of the layer NAME: "LayerInfo/NAME/<n>" with "rect" (four
//       integers) and "option" (the rest of the line, trimmed; empty when absent).
//       Entries of one layer are numbered 0, 1, ... in the order of their lines.
//
// Numbers are decimal 32-bit integers. Text is taken byte for byte (Shift-JIS). For
// example, a button strip of three 120 × 40 states with a stretchable middle:
//
//   cell 120 40 3
//   layer %zoom 8 8 112 32 false;true
//
// Fills root; false with "line N: what" in error at the first bad line.
bool ParsePgxInfoText(const std::string& text, IGCDBNode* root, std::string& error);
